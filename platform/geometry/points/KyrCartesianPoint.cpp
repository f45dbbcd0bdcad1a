/*
 * Builds cartesian points from a container and a position; NewSameType passes no position, so its
 * result stands at the origin, not at this point's coordinates.
 */
#include "KyrCartesianPoint.h"

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"

KyrCartesianPoint::KyrCartesianPoint(KyrOrxContainer* container, const KyrMathPoint& position)
    : KyrPoint(container), position_(position) {}

KYR_GEOMETRY_DEFINE_META(KyrCartesianPoint, KyrPoint)

unsigned int KyrCartesianPoint::GetVolatileType() const {
  return KyrGeometricTypes::kCartesianPoint;
}

KyrOrxObject* KyrCartesianPoint::NewSameType(KyrOrxContainer* container) const {
  return new KyrCartesianPoint(container);
}

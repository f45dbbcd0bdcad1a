/*
 * Gives intersection curves their own type code, record type and way to make a blank instance;
 * everything else, the handling of members included, is left to the edge curve base.
 */
#include "KyrIntersectionCurve.h"

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrGeometryStream.h"

KyrIntersectionCurve::KyrIntersectionCurve(KyrOrxContainer* container) : KyrEdgeCurve(container) {}

KYR_GEOMETRY_DEFINE_META(KyrIntersectionCurve, KyrEdgeCurve)

unsigned int KyrIntersectionCurve::GetVolatileType() const {
  return KyrGeometricTypes::kIntersectionCurve;
}

KyrOrxObject* KyrIntersectionCurve::NewSameType(KyrOrxContainer* container) const {
  return new KyrIntersectionCurve(container);
}

int KyrIntersectionCurve::GetType() const { return KyrGeometryStream::kIntersectionCurveType; }

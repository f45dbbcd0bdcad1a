/*
 * Gives the edge curve its identity as a simple curve: construction goes straight to the base
 * class, and the overrides supply the type codes and a blank object of the same class.
 */
#include "KyrSimCurve.h"

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrGeometryStream.h"

KyrSimCurve::KyrSimCurve(KyrOrxContainer* container) : KyrEdgeCurve(container) {}

KYR_GEOMETRY_DEFINE_META(KyrSimCurve, KyrEdgeCurve)

unsigned int KyrSimCurve::GetVolatileType() const { return KyrGeometricTypes::kSimCurve; }

KyrOrxObject* KyrSimCurve::NewSameType(KyrOrxContainer* container) const {
  return new KyrSimCurve(container);
}

int KyrSimCurve::GetType() const { return KyrGeometryStream::kSimCurveType; }

/*
 * Hands the curve and parameter to the KyrPointOnSupport base, which keeps them; NewSameType gives
 * neither, so its result is blank.
 */
#include "KyrPointOnCurve.h"

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"

KyrPointOnCurve::KyrPointOnCurve(KyrOrxContainer* container, KyrCurve* curve,
                                 const KyrCrvParam& param)
    : KyrPointOnSupport(container, curve, param) {}

// The meta parent is KyrPoint; the template base in between is passed over.
KYR_GEOMETRY_DEFINE_META(KyrPointOnCurve, KyrPoint)

unsigned int KyrPointOnCurve::GetVolatileType() const { return KyrGeometricTypes::kPointOnCurve; }

KyrOrxObject* KyrPointOnCurve::NewSameType(KyrOrxContainer* container) const {
  return new KyrPointOnCurve(container);
}

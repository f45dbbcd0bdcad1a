/*
 * Places a point by evaluating a curve at a stored parameter on each request, so the position
 * follows the curve. The curve is taken through Hold at construction and given up through Hold
 * with null in the destructor and in Clear.
 */
#include "KyrPointOnCurve.h"

#include "KyrCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrOrxnull.h"

KyrPointOnCurve::KyrPointOnCurve(KyrOrxContainer* container, KyrCurve* curve,
                                 const KyrCrvParam& param)
    : KyrPoint(container), param_(param) {
  Hold(curve_, curve);
}

KyrPointOnCurve::~KyrPointOnCurve() { Hold<KyrCurve>(curve_, nullptr); }

KYR_GEOMETRY_DEFINE_META(KyrPointOnCurve, KyrPoint)

KyrMathPoint KyrPointOnCurve::GetMathPoint() const {
  // Without a curve the caller gets a null report and a default point, which is not a position on
  // anything.
  if (!curve_) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathPoint();
  }
  return curve_->EvalPoint(param_);
}

unsigned int KyrPointOnCurve::GetVolatileType() const { return KyrGeometricTypes::kPointOnCurve; }

KyrOrxObject* KyrPointOnCurve::NewSameType(KyrOrxContainer* container) const {
  return new KyrPointOnCurve(container);
}

void KyrPointOnCurve::Clear() {
  Hold<KyrCurve>(curve_, nullptr);
  KyrPoint::Clear();
}

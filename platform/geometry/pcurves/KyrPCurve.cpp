/*
 * Evaluates a p-curve in space by passing its (u, v) parameter to the surface, whose reference it
 * holds from construction until Clear or destruction.
 */
#include "KyrPCurve.h"

#include "KyrGeometryMetaDefine.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"

KyrPCurve::KyrPCurve(KyrOrxContainer* container, KyrSurface* surface) : KyrCurve(container) {
  Hold(surface_, surface);
}

KyrPCurve::~KyrPCurve() { Hold<KyrSurface>(surface_, nullptr); }

KYR_GEOMETRY_DEFINE_META(KyrPCurve, KyrCurve)

KyrMathPoint KyrPCurve::EvalPoint(const KyrCrvParam& param) const {
  if (!surface_) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathPoint();
  }
  return surface_->EvalPoint(EvalParam(param));
}

KyrMathVector KyrPCurve::EvalFirstDerivative(const KyrCrvParam& param) const {
  if (!surface_) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathVector();
  }
  KyrMathVector su;
  KyrMathVector sv;
  surface_->EvalFirstDerivatives(EvalParam(param), su, sv);
  double du = 0.0;
  double dv = 0.0;
  EvalParamFirstDerivative(param, du, dv);
  // Where du = 2 and dv = 0 the result is 2 Su, so the length depends on the p-curve's
  // parametrization.
  return su * du + sv * dv;
}

void KyrPCurve::Clear() {
  Hold<KyrSurface>(surface_, nullptr);
  KyrCurve::Clear();
}

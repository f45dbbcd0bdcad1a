/*
 * Computes the second derivative in space of a curve drawn in the (u, v) parameters of a surface,
 * from the parameter derivatives of the curve and the partial derivatives of the surface at the
 * same point.
 */
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSurface.h"

void KyrPCurve::EvalParamSecondDerivative(const KyrCrvParam&, double&, double&) const {
  KYR_NOT_YET_BUILT("KyrPCurve::EvalParamSecondDerivative");
}

// Chain rule of the surface along the (u, v) curve.
KyrMathVector KyrPCurve::EvalSecondDerivative(const KyrCrvParam& param) const {
  if (surface_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathVector();
  }
  const KyrSurParam uv = EvalParam(param);
  double du = 0.0, dv = 0.0, duu = 0.0, dvv = 0.0;
  EvalParamFirstDerivative(param, du, dv);
  EvalParamSecondDerivative(param, duu, dvv);
  KyrMathVector su, sv, suu, suv, svv;
  surface_->EvalFirstDerivatives(uv, su, sv);
  surface_->EvalSecondDerivatives(uv, suu, suv, svv);
  // The mixed term counts twice because suv stands for both orders of derivation. On a straight
  // (u, v) line duu and dvv are zero, which leaves the first three terms.
  return suu * (du * du) + suv * (2.0 * du * dv) + svv * (dv * dv) + su * duu + sv * dvv;
}

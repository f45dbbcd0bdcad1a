#include "KyrCrvNumericDerivative.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSurface.h"

// A p-curve that gives no second derivative of its own in (u, v): the derivative of its first
// derivative (KyrCrvNumericDerivative).
void KyrPCurve::EvalParamSecondDerivative(const KyrCrvParam& param, double& duu,
                                          double& dvv) const {
  KyrCrvLimits limits;
  GetLimits(limits);
  const KyrMathVector second = KyrCrvNumericDerivative(
      [this](const KyrCrvParam& at) {
        double du = 0.0, dv = 0.0;
        EvalParamFirstDerivative(at, du, dv);
        return KyrMathVector(du, dv, 0.0);
      },
      param.GetParam(), limits);
  duu = second.GetX();
  dvv = second.GetY();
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
  return suu * (du * du) + suv * (2.0 * du * dv) + svv * (dv * dv) + su * duu + sv * dvv;
}

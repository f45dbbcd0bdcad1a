// Second derivatives of the curves that give none of their own: the derivative of their first
// derivative (KyrCrvNumericDerivative).

#include "KyrCrvNumericDerivative.h"
#include "KyrCurve.h"

KyrMathVector KyrCurve::EvalSecondDerivative(const KyrCrvParam& param) const {
  KyrCrvLimits limits;
  GetLimits(limits);
  return KyrCrvNumericDerivative([this](const KyrCrvParam& at) { return EvalFirstDerivative(at); },
                                 param.GetParam(), limits);
}

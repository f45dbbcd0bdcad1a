// Third derivatives of curves: exact for lines, circles and p-lines on planes and on the
// elementary surfaces; the derivative of the second derivative for the others.

#include <cmath>

#include "KyrCircle.h"
#include "KyrCrvNumericDerivative.h"
#include "KyrCurve.h"
#include "KyrElementarySurface.h"
#include "KyrLine.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"

KyrMathVector KyrCurve::EvalThirdDerivative(const KyrCrvParam& param) const {
  KyrCrvLimits limits;
  GetLimits(limits);
  return KyrCrvNumericDerivative([this](const KyrCrvParam& at) { return EvalSecondDerivative(at); },
                                 param.GetParam(), limits);
}

KyrMathVector KyrLine::EvalThirdDerivative(const KyrCrvParam&) const { return KyrMathVector(); }

KyrMathVector KyrCircle::EvalThirdDerivative(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return (first_ * std::sin(t) - second_ * std::cos(t)) * radius_;
}

// The p-line runs at the constant speed (a, b) in (u, v): the chain rule keeps the surface's
// third derivatives only: a^3 Suuu + 3 a^2 b Suuv + 3 a b^2 Suvv + b^3 Svvv.
KyrMathVector KyrPLine::EvalThirdDerivative(const KyrCrvParam& param) const {
  const KyrSurface* surface = GetSurface();
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathVector();
  }
  if (dynamic_cast<const KyrPlane*>(surface)) return KyrMathVector();
  const auto* elementary = dynamic_cast<const KyrElementarySurface*>(surface);
  // A surface of another kind gives no third derivatives: the p-line's second derivative,
  // exact by the chain rule, is differentiated.
  if (!elementary) return KyrCurve::EvalThirdDerivative(param);
  double a = 0.0, b = 0.0;
  EvalParamFirstDerivative(param, a, b);
  KyrMathVector suuu, suuv, suvv, svvv;
  elementary->EvalThirdDerivatives(EvalParam(param), suuu, suuv, suvv, svvv);
  return suuu * (a * a * a) + suuv * (3.0 * a * a * b) + suvv * (3.0 * a * b * b) +
         svvv * (b * b * b);
}

// Third derivatives of curves: exact for lines and for p-lines on planes, refused otherwise.

#include "KyrCurve.h"
#include "KyrLine.h"
#include "KyrNotYetBuilt.h"
#include "KyrPLine.h"
#include "KyrPlane.h"

KyrMathVector KyrCurve::EvalThirdDerivative(const KyrCrvParam&) const {
  KYR_NOT_YET_BUILT("KyrCurve::EvalThirdDerivative");
}

KyrMathVector KyrLine::EvalThirdDerivative(const KyrCrvParam&) const { return KyrMathVector(); }

KyrMathVector KyrPLine::EvalThirdDerivative(const KyrCrvParam&) const {
  if (!dynamic_cast<const KyrPlane*>(GetSurface()))
    KYR_NOT_YET_BUILT("KyrPLine::EvalThirdDerivative (on a surface that is not a plane)");
  return KyrMathVector();
}

/*
 * Gives no second derivative: whatever the parameter, the call ends in the not-yet-built report.
 */
#include "KyrCurve.h"
#include "KyrNotYetBuilt.h"

KyrMathVector KyrCurve::EvalSecondDerivative(const KyrCrvParam&) const {
  KYR_NOT_YET_BUILT("KyrCurve::EvalSecondDerivative");
}

/*
 * Answers zero at any parameter because (u, v) is linear in t.
 */
#include "KyrPLine.h"

void KyrPLine::EvalParamSecondDerivative(const KyrCrvParam&, double& duu, double& dvv) const {
  duu = 0.0;
  dvv = 0.0;
}

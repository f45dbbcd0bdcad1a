/*
 * Answers zero because the first derivative of a line is constant.
 */
#include "KyrLine.h"

KyrMathVector KyrLine::EvalSecondDerivative(const KyrCrvParam&) const { return KyrMathVector(); }

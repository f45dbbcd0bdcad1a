/*
 * Evaluates circle points by combining the two in-plane directions, scaled by radius.
 */
#include "KyrMathCircle.h"

#include <cmath>

KyrMathPoint KyrMathCircle::EvalPoint(double angle) const {
  return centre_ + (first_ * std::cos(angle) + second_ * std::sin(angle)) * radius_;
}

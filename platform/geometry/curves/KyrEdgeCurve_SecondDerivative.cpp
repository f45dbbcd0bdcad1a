/*
 * Evaluates the second and third derivatives on the first member alone, at the parameter its map
 * gives, then applies the chain rule; without members it reports and returns a default vector.
 */
#include "KyrEdgeCurve.h"
#include "KyrOrxnull.h"

KyrMathVector KyrEdgeCurve::EvalSecondDerivative(const KyrCrvParam& param) const {
  if (members_.empty()) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathVector();
  }
  const Member& reference = members_.front();
  const double scale = reference.map.GetScale();
  return reference.curve->EvalSecondDerivative(reference.map.Apply(param)) * (scale * scale);
}

KyrMathVector KyrEdgeCurve::EvalThirdDerivative(const KyrCrvParam& param) const {
  if (members_.empty()) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathVector();
  }
  const Member& reference = members_.front();
  // The cube keeps the sign: scale -1 flips the vector, scale 2 multiplies it by 8.
  const double scale = reference.map.GetScale();
  return reference.curve->EvalThirdDerivative(reference.map.Apply(param)) * (scale * scale * scale);
}

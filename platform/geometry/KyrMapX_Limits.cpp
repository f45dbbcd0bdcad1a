/*
 * Converts parameter maps to and from transformations and maps limits through their two ends.
 */
#include "KyrMapX.h"

KyrMapX::KyrMapX(const KyrMathTransformation1D& transformation)
    : scale_(transformation.GetScale()), offset_(transformation.GetOffset()) {}

KyrMathTransformation1D KyrMapX::GetTransformation1D() const {
  return KyrMathTransformation1D(scale_, offset_);
}

// With scale -2 and offset 1, limits 0 to 3 give the ends 1 and -5.
KyrCrvLimits KyrMapX::Apply(const KyrCrvLimits& limits) const {
  return KyrCrvLimits(Apply(limits.GetLow()), Apply(limits.GetHigh()));
}

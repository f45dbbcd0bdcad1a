/*
 * Solves for, reads and inverts the scale and offset of a parameter map; a false answer comes
 * before the output is written.
 */
#include "KyrMathTransformation1D.h"

#include <cmath>

#include "KyrOrxnull.h"

bool KyrMathTransformation1D::FromPairs(double from1, double to1, double from2, double to2,
                                        KyrMathTransformation1D& map) {
  if (from1 == from2) return false;
  const double scale = (to2 - to1) / (from2 - from1);
  // This offset puts from1 on to1: sending 2 to 5 and 4 to 9 gives scale 2 and offset 1.
  map = KyrMathTransformation1D(scale, to1 - scale * from1);
  return true;
}

double KyrMathTransformation1D::GetCoef(int index) const {
  if (index == 0) return scale_;
  if (index == 1) return offset_;
  KyrOrxnull(__FILE__, __LINE__);
  return 0.0;
}

bool KyrMathTransformation1D::Inverse(KyrMathTransformation1D& inverse) const {
  if (scale_ == 0.0 || !std::isfinite(scale_) || !std::isfinite(offset_)) return false;
  inverse = KyrMathTransformation1D(1.0 / scale_, -offset_ / scale_);
  return true;
}

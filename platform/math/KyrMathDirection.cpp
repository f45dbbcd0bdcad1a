#include "KyrMathDirection.h"

#include "KyrOrxnull.h"

KyrMathDirection::KyrMathDirection(const KyrMathVector& v) { SetVector(v); }

KyrMathDirection::KyrMathDirection(double x, double y, double z) {
  SetVector(KyrMathVector(x, y, z));
}

// A null vector gives no direction: the result is the null vector, which every later use can
// test (IsNull), and the report lets tests catch the caller that let it through.
void KyrMathDirection::SetVector(const KyrMathVector& v) {
  unit_ = v;
  if (unit_.Normalize() == 0.0) {
    unit_ = KyrMathVector();
    KyrOrxnull(__FILE__, __LINE__);
  }
}

KyrMathDirection KyrMathDirection::operator-() const {
  KyrMathDirection opposite;
  opposite.unit_ = -unit_;
  return opposite;
}

/*
 * Measures the angle between two vectors as the atan2 of cross norm and dot product, and rests the
 * parallel and orthogonal tests on it.
 */
#include "KyrMathVectorAngles.h"

#include <cmath>

double KyrMathGetAngle(const KyrMathVector& a, const KyrMathVector& b) {
  const double cross = a.Cross(b).Norm();
  const double dot = a.Dot(b);
  if (cross == 0.0 && dot == 0.0) return 0.0;
  return std::atan2(cross, dot);
}

bool KyrMathIsParallel(const KyrMathVector& a, const KyrMathVector& b, double angle) {
  const double between = KyrMathGetAngle(a, b);
  return between <= angle || between >= 3.14159265358979323846 - angle;
}

bool KyrMathVector::IsOrthogonal(const KyrMathVector& other, double angle) const {
  // A null vector measures as angle 0, which a tolerance of pi/2 or more would otherwise accept.
  if (SquareNorm() == 0.0 || other.SquareNorm() == 0.0) return false;
  return std::fabs(KyrMathGetAngle(*this, other) - 3.14159265358979323846 / 2.0) <= angle;
}

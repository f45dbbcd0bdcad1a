#include "KyrGMTessformMathUtilities.h"

#include "KyrMathConstants.h"
#include "KyrMathVectorAngles.h"

bool KyrGMTessformMathUtilities::AreParallel(const KyrMathVector& a, const KyrMathVector& b,
                                             double tolerance) {
  const double angle = KyrMathGetAngle(a, b);
  return angle < tolerance || KyrPI - angle < tolerance;
}

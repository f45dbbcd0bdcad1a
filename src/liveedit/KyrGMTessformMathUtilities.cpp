#include "KyrGMTessformMathUtilities.h"

#include "KyrGetDefaultTolerance.h"
#include "KyrMathConstants.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVectorAngles.h"
#include "KyrTolerance.h"

bool KyrGMTessformMathUtilities::AreParallel(const KyrMathVector& a, const KyrMathVector& b,
                                             double tolerance) {
  const double angle = KyrMathGetAngle(a, b);
  return angle < tolerance || KyrPI - angle < tolerance;
}

bool KyrGMTessformMathUtilities::AreSamePoint(const KyrMathPoint& a, const KyrMathPoint& b,
                                              const void*, const double* tolerance) {
  const double bound = tolerance ? *tolerance : KyrGetDefaultTolerance().GetResolution();
  return (a - b).Norm() <= bound;
}

bool KyrGMTessformMathUtilities::AreConfusedMathPlane(const KyrMathPlane& a, const KyrMathPlane& b,
                                                      double tolerance) {
  return KyrMathIsParallel(a.GetNormal().GetVector(), b.GetNormal().GetVector()) &&
         b.DistanceTo(a.GetOrigin()) <= tolerance && a.DistanceTo(b.GetOrigin()) <= tolerance;
}

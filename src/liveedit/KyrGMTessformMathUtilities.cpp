#include "KyrGMTessformMathUtilities.h"

#include <algorithm>
#include <cmath>

#include "KyrError.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathConstants.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVectorAngles.h"
#include "KyrTolerance.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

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

bool KyrGMTessformMathUtilities::AreSameTransfo(const KyrMathTransformation& a,
                                                const KyrMathTransformation& b,
                                                const void* context, const double* tolerance) {
  if (!context && !tolerance) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const double bound = context ? KyrGetDefaultTolerance().GetResolution() * 10000.0 : *tolerance;
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  double ca[12], cb[12];
  a.GetCoef(ca);
  b.GetCoef(cb);
  for (int i = 0; i < 12; ++i)
    if (std::fabs(ca[i] - cb[i]) > std::max(std::fabs(ca[i]), std::fabs(cb[i])) * relative + bound)
      return false;
  return true;
}

bool KyrGMTessformMathUtilities::AreConfusedMathPlane(const KyrMathPlane& a, const KyrMathPlane& b,
                                                      double tolerance) {
  return KyrMathIsParallel(a.GetNormal().GetVector(), b.GetNormal().GetVector()) &&
         b.DistanceTo(a.GetOrigin()) <= tolerance && a.DistanceTo(b.GetOrigin()) <= tolerance;
}

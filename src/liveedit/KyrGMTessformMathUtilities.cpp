/*
 * Compares directions, points, transformations and planes under tolerances, and maps boxes through
 * a transformation. The functions share no state; where the caller gives no tolerance, the bound
 * comes from the default tolerance object.
 */
#include "KyrGMTessformMathUtilities.h"

#include <utility>

#include <algorithm>
#include <cmath>

#include "KyrError.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathBox.h"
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
  // The second test catches opposite directions: with a tolerance of 0.01, an angle of 3.14 leaves
  // about 0.0016 to pi and counts as parallel. An angle exactly at the tolerance does not.
  return angle < tolerance || KyrPI - angle < tolerance;
}

bool KyrGMTessformMathUtilities::AreSamePoint(const KyrMathPoint& a, const KyrMathPoint& b,
                                              const void*, const double* tolerance) {
  const double bound = tolerance ? *tolerance : KyrGetDefaultTolerance().GetResolution();
  // Inclusive, so with a tolerance of 0 identical points still match.
  return (a - b).Norm() <= bound;
}

bool KyrGMTessformMathUtilities::AreSameTransfo(const KyrMathTransformation& a,
                                                const KyrMathTransformation& b,
                                                const void* context, const double* tolerance) {
  // This has to come before the bound is chosen, since the tolerance is dereferenced when there is
  // no context. When both are given, the context wins and the tolerance is ignored.
  if (!context && !tolerance) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const double bound = context ? KyrGetDefaultTolerance().GetResolution() * 10000.0 : *tolerance;
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  double ca[12], cb[12];
  a.GetCoef(ca);
  b.GetCoef(cb);
  // The allowed gap grows with the larger coefficient, so big translations get more room, while
  // pairs near zero are judged almost by the bound alone.
  for (int i = 0; i < 12; ++i)
    if (std::fabs(ca[i] - cb[i]) > std::max(std::fabs(ca[i]), std::fabs(cb[i])) * relative + bound)
      return false;
  return true;
}

bool KyrGMTessformMathUtilities::AreConfusedMathPlane(const KyrMathPlane& a, const KyrMathPlane& b,
                                                      double tolerance) {
  // Distances are checked both ways because the normals may differ slightly within the parallel
  // test; a small tilt can put one origin close to a plane while the other is far.
  return KyrMathIsParallel(a.GetNormal().GetVector(), b.GetNormal().GetVector()) &&
         b.DistanceTo(a.GetOrigin()) <= tolerance && a.DistanceTo(b.GetOrigin()) <= tolerance;
}

void KyrGMTessformMathUtilities::TranslateMathBox(const KyrMathBox& box,
                                                  const KyrMathTransformation& transformation,
                                                  KyrMathBox& out, double tolerance) {
  const KyrMathPoint low = transformation * box.GetLow();
  const KyrMathPoint high = transformation * box.GetHigh();
  double lo[3] = {low.GetX(), low.GetY(), low.GetZ()};
  double hi[3] = {high.GetX(), high.GetY(), high.GetZ()};
  // A quarter turn about z maps corners (0,0,0) and (2,1,1) to (0,0,0) and (-1,2,1). With a small
  // tolerance only x is swapped, giving (-1,0,0) to (0,2,1).
  for (int axis = 0; axis < 3; ++axis)
    if (!(lo[axis] < hi[axis] - tolerance)) std::swap(lo[axis], hi[axis]);
  // Written last, after both corners were copied, so `out` may be the same object as `box`.
  out = KyrMathBox(KyrMathPoint(lo[0], lo[1], lo[2]), KyrMathPoint(hi[0], hi[1], hi[2]));
}

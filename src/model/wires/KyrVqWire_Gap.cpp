// The wire's gap criterion: two limits of one model vertex need a gap edge when their points lie
// apart in space by the tolerance or more.

#include "KyrPointOnEdgeCurve.h"
#include "KyrMathPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrVqWire.h"

namespace {

/// The coordinates of the point on edge curve of `limit` (live, with its point, else 0x2000d).
KyrMathPoint PointOf(KyrSubdBoundingVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  return limit->RetrievePOEC()->GetMathPoint();
}

}  // namespace

KyrSubdBoolean KyrVqWire::CreateGap(const KyrSoftwareConfiguration*, double& squaredTolerance,
                                    KyrSubdBoundingVertex* endLimit,
                                    KyrSubdBoundingVertex* startLimit) {
  const double squared = PointOf(endLimit).SquareDistanceTo(PointOf(startLimit));
  return squared < squaredTolerance ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

// The loop's gap criterion: two limits of one model vertex need a gap edge when they lie apart
// on the face's surface, in its parameters or in space, by the tolerance or more.

#include "KyrPointOnEdgeCurve.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathPoint.h"
#include "KyrPlane.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSurParam.h"
#include "KyrVqLoop.h"

namespace {

/// The coordinates of the point on edge curve of `limit` (live, with its point, else 0x2000d).
KyrMathPoint PointOf(KyrSubdBoundingVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  return limit->RetrievePOEC()->GetMathPoint();
}

/// The parameters of `point` on `plane`. A point that does not invert raises 0x2000d.
KyrSurParam ParamOf(const KyrPlane& plane, const KyrMathPoint& point) {
  KyrSurParam param;
  if (!plane.InvertPoint(point, param)) KyrSubdBlockThrowInternalError();
  return param;
}

}  // namespace

// A plane is open in both directions, so no limit lies on a seam and the closed-surface move of
// the limits never applies; the parameter tolerance of the other surfaces and their poles are
// not handled and refused as unsupported operands.
KyrSubdBoolean KyrVqLoop::CreateGap(const KyrSoftwareConfiguration*, double& squaredTolerance,
                                    KyrSubdBoundingVertex* endLimit,
                                    KyrSubdBoundingVertex* startLimit) {
  KyrSurface* surface = RetrieveSurface();
  if (!surface) KyrSubdBlockThrowInternalError();
  const auto* plane = dynamic_cast<const KyrPlane*>(surface);
  if (!plane)
    KYR_THROW(KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands,
                                   "KyrVqLoop::CreateGap"));
  const KyrMathPoint endPoint = PointOf(endLimit);
  const KyrMathPoint startPoint = PointOf(startLimit);
  const KyrSurParam endParam = ParamOf(*plane, endPoint);
  const KyrSurParam startParam = ParamOf(*plane, startPoint);
  const double du = endParam.GetU() - startParam.GetU();
  const double dv = endParam.GetV() - startParam.GetV();
  if (du * du + dv * dv >= squaredTolerance) return KyrSubdBooleanTrue;
  return endPoint.SquareDistanceTo(startPoint) < squaredTolerance ? KyrSubdBooleanFalse
                                                                  : KyrSubdBooleanTrue;
}

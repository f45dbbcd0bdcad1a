/*
 * Places a segment against a plane by signed distance, which varies linearly along it: both ends
 * within tolerance put the whole segment in the plane, otherwise the zero of that distance is the
 * crossing.
 */
#include "KyrGeoSegmentPlane.h"

#include <algorithm>
#include <cmath>

#include "KyrGeoPlaneFrame.h"
#include "KyrGeoStraightCurve.h"
#include "KyrWithinResolution.h"

KyrGeoSegmentPlane::KyrGeoSegmentPlane(const KyrGeoStraightCurve& segment, double low, double high,
                                       const KyrGeoPlaneFrame& plane, double tolerance) {
  if (KyrWithinResolution::IsWithin(std::fabs(plane.SignedDistance(segment.PointAt(low))),
                                    tolerance) &&
      KyrWithinResolution::IsWithin(std::fabs(plane.SignedDistance(segment.PointAt(high))),
                                    tolerance)) {
    kind_ = Kind::kInPlane;
    return;
  }
  rate_ = segment.GetVector().Dot(plane.GetNormal());
  if (rate_ == 0.0) return;
  const double t = -plane.SignedDistance(segment.GetOrigin()) / rate_;
  const double slack = KyrWithinResolution::Reach(tolerance) / segment.GetVector().Norm();
  if (t < low - slack || t > high + slack) return;
  kind_ = Kind::kCrossing;
  // carrierParam_ keeps the root on the unbounded line, while param_ is held to the segment: a
  // root a hair past high gives param_ = high.
  carrierParam_ = t;
  param_ = std::clamp(t, low, high);
}

#include "KyrGeoFilterUtils.h"

#include <cmath>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrMathBox.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrTolerance.h"

namespace {
// Whether the planes of `a` and `b` are parallel (sine of the normals' angle not above
// `minSine`) and farther apart than `distance`.
bool ParallelApart(const KyrGeoPlaneFrame& a, const KyrGeoPlaneFrame& b, double minSine,
                   double distance) {
  if (a.GetNormal().Cross(b.GetNormal()).Norm() > minSine) return false;
  return std::fabs(a.SignedDistance(b.GetOrigin())) > distance;
}
}  // namespace

bool KyrGeoFilterUtils::IsIntersectionPossible(KyrSoftwareConfiguration*, KyrCell* cell1,
                                               KyrCell* cell2, double gap, int) {
  auto* face1 = dynamic_cast<KyrFace*>(cell1);
  auto* face2 = dynamic_cast<KyrFace*>(cell2);
  if (!face1 || !face2) return true;
  const auto* plane1 = dynamic_cast<const KyrPlane*>(face1->GetSurface());
  const auto* plane2 = dynamic_cast<const KyrPlane*>(face2->GetSurface());
  if (!plane1 || !plane2) return true;
  const KyrTolerance& tolerance = plane1->GetTolerance();
  const double resolution = tolerance.GetResolution();
  return !ParallelApart(KyrGeoPlaneFrame(*plane1), KyrGeoPlaneFrame(*plane2),
                        resolution / tolerance.GetInfiniteLength(), resolution + std::fabs(gap));
}

int KyrGeoFilterUtils::IsCanonicalIntersecting(KyrSoftwareConfiguration*,
                                               const KyrSurface* surface1,
                                               const KyrSurLimits& limits1, const KyrMathBox& box1,
                                               const KyrSurface* surface2,
                                               const KyrSurLimits& limits2, const KyrMathBox& box2,
                                               const KyrMathBox& searchBox, double resolution) {
  if (!box1.IsEmpty() && !box2.IsEmpty() && !box1.Intersects(box2, resolution)) return 0;
  const auto* plane1 = dynamic_cast<const KyrPlane*>(surface1);
  const auto* plane2 = dynamic_cast<const KyrPlane*>(surface2);
  if (!plane1 || !plane2) return 1;
  const KyrTolerance& tolerance = plane1->GetTolerance();
  const double reach = tolerance.GetInfiniteLength();
  const KyrGeoPlaneFrame frame1(*plane1);
  const KyrGeoPlaneFrame frame2(*plane2);
  KyrMathPoint start;
  KyrMathVector direction;
  if (!KyrGeoPlaneFrame::CommonLine(frame1, frame2, resolution / reach, start, direction))
    return ParallelApart(frame1, frame2, resolution / reach, resolution) ? 0 : 1;
  double low = -reach;
  double high = reach;
  if (!limits1.IsEmpty() && !frame1.ClipLine(start, direction, limits1, resolution, low, high))
    return 0;
  if (!limits2.IsEmpty() && !frame2.ClipLine(start, direction, limits2, resolution, low, high))
    return 0;
  if (!KyrGeoPlaneFrame::ClipLineToBox(start, direction, searchBox, resolution, low, high))
    return 0;
  return 1;
}

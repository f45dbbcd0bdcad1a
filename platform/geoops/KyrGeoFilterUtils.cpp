/*
 * Sorts out pairs of operands that cannot meet, by plane geometry and by boxes, ahead of a real
 * intersection. Both functions give up a pair only on proof: a failed cast or a common line that
 * cannot be found keeps it.
 */
#include "KyrGeoFilterUtils.h"

#include <cmath>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrGeoPlanePair.h"
#include "KyrMathBox.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrTolerance.h"

bool KyrGeoFilterUtils::IsIntersectionPossible(KyrSoftwareConfiguration*, KyrCell* cell1,
                                               KyrCell* cell2, double gap, int) {
  auto* face1 = dynamic_cast<KyrFace*>(cell1);
  auto* face2 = dynamic_cast<KyrFace*>(cell2);
  // The cast of a null cell is null too, so null cells and cells that are not faces leave by the
  // same test.
  if (!face1 || !face2) return true;
  const auto* plane1 = dynamic_cast<const KyrPlane*>(face1->GetSurface());
  const auto* plane2 = dynamic_cast<const KyrPlane*>(face2->GetSurface());
  if (!plane1 || !plane2) return true;
  const double resolution = plane1->GetTolerance().GetResolution();
  // The sign of the gap does not matter: with a resolution of 0.001, gaps of 0.1 and -0.1 both
  // give a bound of 0.101.
  return !KyrGeoPlanePair(*plane1, KyrSurLimits(), *plane2, KyrSurLimits(), resolution)
              .IsTangentAndApart(resolution + std::fabs(gap));
}

int KyrGeoFilterUtils::IsCanonicalIntersecting(KyrSoftwareConfiguration*,
                                               const KyrSurface* surface1,
                                               const KyrSurLimits& limits1, const KyrMathBox& box1,
                                               const KyrSurface* surface2,
                                               const KyrSurLimits& limits2, const KyrMathBox& box2,
                                               const KyrMathBox& searchBox, double resolution) {
  const bool boxesApart = !box1.IsEmpty() && !box2.IsEmpty() && !box1.Intersects(box2, resolution);
  const auto* plane1 = dynamic_cast<const KyrPlane*>(surface1);
  const auto* plane2 = dynamic_cast<const KyrPlane*>(surface2);
  if (!plane1 || !plane2) return boxesApart ? 0 : 1;
  const KyrGeoPlanePair pair(*plane1, limits1, *plane2, limits2, resolution);
  // Has to stay ahead of the box test: tangent planes within the resolution must answer 1 even
  // when boxesApart is true.
  if (pair.IsTangent()) return pair.IsWithin(resolution) ? 1 : 0;
  if (boxesApart) return 0;
  const double reach = plane1->GetTolerance().GetInfiniteLength();
  const KyrGeoPlaneFrame& frame1 = pair.GetFrame(0);
  const KyrGeoPlaneFrame& frame2 = pair.GetFrame(1);
  KyrMathPoint start;
  KyrMathVector direction;
  if (!KyrGeoPlaneFrame::CommonLine(frame1, frame2, 0.0, start, direction)) return 1;
  // The three clips below are handed the same low and high, which start at the infinite length on
  // both sides of start; the first clip to answer false settles the pair as 0.
  double low = -reach;
  double high = reach;
  if (!frame1.ClipLine(start, direction, pair.GetLimits(0), resolution, low, high)) return 0;
  if (!frame2.ClipLine(start, direction, pair.GetLimits(1), resolution, low, high)) return 0;
  if (!KyrGeoPlaneFrame::ClipLineToBox(start, direction, searchBox, resolution, low, high))
    return 0;
  return 1;
}

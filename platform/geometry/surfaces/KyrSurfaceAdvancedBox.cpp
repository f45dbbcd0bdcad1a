// The advanced boxes of a surface over a rectangle of its parameters.

#include "KyrSurfaceAdvancedBox.h"

#include <algorithm>
#include <utility>

#include "KyrElementarySurface.h"
#include "KyrHostedSurface.h"
#include "KyrMathAdvancedBox.h"
#include "KyrMathBox.h"
#include "KyrMathOBB.h"
#include "KyrMathOBBCloud.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

namespace {

// Tries the plane, then the elementary surfaces, then the patches. The patch boxes are joined
// whole, not cut to the limits, so the result may be larger than the part asked for.
bool AxisAlignedBox(const KyrSurface& surface, const KyrSurLimits& limits, KyrMathBox& box) {
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  if (const auto* plane = dynamic_cast<const KyrPlane*>(&surface)) {
    KyrMathBox corners;
    // A plane maps the rectangle to a parallelogram, so its four corners bound it.
    for (double u : {lowU, highU})
      for (double v : {lowV, highV}) corners.AddInside(plane->EvalPoint(KyrSurParam(u, v)));
    box = corners;
    return true;
  }
  if (const auto* elementary = dynamic_cast<const KyrElementarySurface*>(&surface))
    return elementary->GetBoundingBox(limits, box);
  int countU = 0, countV = 0;
  surface.GetNumberOfPatches(countU, countV);
  KyrMathBox found;
  for (int i = 1; i <= countU; ++i)
    for (int j = 1; j <= countV; ++j) {
      KyrSurLimits patch;
      KyrMathBox patchBox;
      // Patches that only touch the limits count too: limits [0, 1] also take in a patch [1, 2].
      if (surface.GetPatchLimits(i, j, patch) && patch.IsIntersecting(limits) &&
          surface.GetPatchBox(i, j, patchBox))
        found.AddInside(patchBox);
    }
  if (found.IsEmpty()) return false;
  box = found;
  return true;
}

// The plane maps the rectangle onto a parallelogram: its corners, read along the plane's first
// direction, the normal of the two directions and the third axis that completes them, give the
// extents of the flat box that holds it exactly.
bool PlaneOrientedBox(const KyrPlane& plane, const KyrSurLimits& limits, KyrMathOBB& box) {
  KyrMathVector first = plane.GetFirstDirection();
  KyrMathVector normal = first.Cross(plane.GetSecondDirection());
  // A null first direction or parallel directions leave no frame to build on.
  if (first.Normalize() <= 0.0 || normal.Normalize() <= 0.0) return false;
  // Lies in the plane at a right angle to the first direction, which the plane's second direction
  // need not do.
  const KyrMathVector third = normal.Cross(first);
  const KyrMathVector axes[3] = {first, third, normal};
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  const KyrMathPoint origin = plane.EvalPoint(KyrSurParam(lowU, lowV));
  // Zero is a true starting value here: the corner (lowU, lowV) is the origin of the offsets.
  double low[3] = {0.0, 0.0, 0.0};
  double high[3] = {0.0, 0.0, 0.0};
  for (double u : {lowU, highU})
    for (double v : {lowV, highV}) {
      const KyrMathVector offset = plane.EvalPoint(KyrSurParam(u, v)) - origin;
      // The normal is skipped because the corners have no extent along it; its half extent is
      // given as 0 below.
      for (int k = 0; k < 2; ++k) {
        const double along = offset.Dot(axes[k]);
        low[k] = std::min(low[k], along);
        high[k] = std::max(high[k], along);
      }
    }
  KyrMathPoint centre = origin;
  // Moves from the corner to the middle of the extents. Corners at 0, 2, 0.5 and 2.5 along the
  // first axis give low 0 and high 2.5, so a shift of 1.25 and a half extent of 1.25.
  for (int k = 0; k < 2; ++k) centre = centre + axes[k] * (0.5 * (low[k] + high[k]));
  box = KyrMathOBB(centre, axes[0], axes[1], axes[2], 0.5 * (high[0] - low[0]),
                   0.5 * (high[1] - low[1]), 0.0);
  return true;
}

bool OrientedBox(const KyrSurface& surface, const KyrSurLimits& limits, KyrMathOBB& box) {
  if (const auto* plane = dynamic_cast<const KyrPlane*>(&surface))
    return PlaneOrientedBox(*plane, limits, box);
  KyrMathBox plain;
  if (!AxisAlignedBox(surface, limits, plain) || plain.IsEmpty()) return false;
  box = KyrMathOBB(plain);
  return true;
}

// Walks the block of patches between the one holding the low corner of the limits and the one
// holding the high corner, and boxes the part of each within the limits.
bool Cloud(const KyrSurface& surface, const KyrSurLimits& limits, KyrMathOBBCloud& cloud) {
  int lowU = 0, lowV = 0, highU = 0, highV = 0;
  surface.GetPatchOfParam(limits.GetLow(), lowU, lowV);
  surface.GetPatchOfParam(limits.GetHigh(), highU, highV);
  // The loops count upwards, so a pair of indices in falling order would visit no patch.
  if (lowU > highU) std::swap(lowU, highU);
  if (lowV > highV) std::swap(lowV, highV);
  KyrMathOBBCloud made;
  for (int i = lowU; i <= highU; ++i)
    for (int j = lowV; j <= highV; ++j) {
      KyrSurLimits part;
      if (!surface.GetPatchLimits(i, j, part)) return false;
      part.SetToIntersection(limits);
      // A patch that shares just an edge with the limits leaves a part of no extent, which is not
      // empty and still gets its box.
      if (part.IsEmpty()) continue;
      KyrMathOBB child;
      // One part without a box refuses the whole cloud, since a cloud lacking it would not enclose
      // the surface. The children gather in a local, so the caller's cloud stays as it was.
      if (!OrientedBox(surface, part, child)) return false;
      made.AddChild(child);
    }
  if (made.GetNbChildren() == 0) return false;
  cloud = std::move(made);
  return true;
}

}  // namespace

int KyrSurfaceAdvancedBox(const KyrSurface& given, const KyrSurLimits& limits,
                          KyrMathAdvancedBox& box) {
  // Must come before the boxes are made: empty limits give 0 for their extremities, and a plane
  // would answer the box of its point at (0, 0).
  if (limits.IsEmpty()) return -1;
  // A surface on a host (a rolling-ball fillet, a draft, an offset) has the points and the
  // parameters of its host: its boxes are the host's, exact for a plane or an elementary host.
  const KyrSurface& surface = *KyrSurfaceOnHost::ShapeOf(&given);
  // Each case fills a local and hands it to the box only on success, which keeps the box unchanged
  // whenever the answer is -1.
  switch (box.GetType()) {
    case KyrMathAdvancedBox::kAxisAlignedBox: {
      KyrMathBox plain;
      if (!AxisAlignedBox(surface, limits, plain)) return -1;
      box.SetBox(plain);
      return 0;
    }
    case KyrMathAdvancedBox::kOrientedBox: {
      KyrMathOBB oriented;
      if (!OrientedBox(surface, limits, oriented)) return -1;
      box.SetOrientedBox(oriented);
      return 0;
    }
    case KyrMathAdvancedBox::kOrientedBoxCloud: {
      KyrMathOBBCloud cloud;
      if (!Cloud(surface, limits, cloud)) return -1;
      box.SetCloud(cloud);
      return 0;
    }
    default:
      return -1;
  }
}

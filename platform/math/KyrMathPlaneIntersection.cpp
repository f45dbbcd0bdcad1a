/*
 * Decides both intersections from signed distances to the plane.
 */
#include "KyrMathPlaneIntersection.h"

#include <cmath>

#include "KyrMathBox.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"

bool KyrMathIsIntersecting(const KyrMathBox& box, const KyrMathPlane& plane, double tolerance) {
  if (box.IsEmpty()) return false;
  const KyrMathPoint& lo = box.GetLow();
  const KyrMathPoint& hi = box.GetHigh();
  double low = 0.0, high = 0.0;
  bool first = true;
  // Bits of `i` choose the corner: 5 takes high x, low y, high z. The distance is linear, so its
  // extremes over the box are at corners.
  for (int i = 0; i < 8; ++i) {
    const KyrMathPoint corner((i & 1) ? hi.GetX() : lo.GetX(), (i & 2) ? hi.GetY() : lo.GetY(),
                              (i & 4) ? hi.GetZ() : lo.GetZ());
    const double d = plane.SignedDistanceTo(corner);
    if (first || d < low) low = d;
    if (first || d > high) high = d;
    first = false;
  }
  return low <= tolerance && high >= -tolerance;
}

int KyrMathIntersect(const KyrMathPlane& plane, const KyrMathLine& line, double& s,
                     double tolerance) {
  s = 0.0;
  const double along = plane.GetNormal().Dot(line.GetDirection().GetVector());
  const double distance = plane.SignedDistanceTo(line.GetOrigin());
  // Handling the parallel case first keeps a near-zero `along` out of the division.
  if (std::fabs(along) <= tolerance) return std::fabs(distance) <= tolerance ? -1 : 0;
  // A distance of 4 with `along` -0.5 gives s = 8.
  s = -distance / along;
  return 1;
}

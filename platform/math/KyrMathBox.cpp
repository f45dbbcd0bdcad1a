/*
 * Implements growth, intersection, tolerance tests and a directional overlap test on an
 * axis-aligned box. The empty flag, not the corners, decides whether a box holds anything, so the
 * methods that read coordinates look at it first. Growth goes through the point form of AddInside,
 * which turns an empty box into one point and then widens it by minima and maxima. In a non-empty
 * box low therefore stays at or below high on each axis, and operations that would invert them
 * empty the box instead.
 */
#include "KyrMathBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "KyrError.h"
#include "KyrMathDirection.h"

KyrMathBox::KyrMathBox(const KyrMathPoint& corner1, const KyrMathPoint& corner2) {
  AddInside(corner1);
  AddInside(corner2);
}

void KyrMathBox::SetToEmpty() {
  low_ = KyrMathPoint();
  high_ = KyrMathPoint();
  empty_ = true;
}

void KyrMathBox::AddInside(const KyrMathPoint& point) {
  // A NaN coordinate would be kept by an empty box and lost by any other (the comparisons drop
  // it): the point is refused and the box left as it was.
  if (std::isnan(point.GetX()) || std::isnan(point.GetY()) || std::isnan(point.GetZ()))
    KYR_THROW(KyrError("NaNCoordinate", "KyrMathBox"));
  // The first point must replace both corners: the origin held by an empty box would otherwise be
  // pulled into the result.
  if (empty_) {
    low_ = point;
    high_ = point;
    empty_ = false;
    return;
  }
  low_.SetCoord(std::min(low_.GetX(), point.GetX()), std::min(low_.GetY(), point.GetY()),
                std::min(low_.GetZ(), point.GetZ()));
  high_.SetCoord(std::max(high_.GetX(), point.GetX()), std::max(high_.GetY(), point.GetY()),
                 std::max(high_.GetZ(), point.GetZ()));
}

void KyrMathBox::AddInside(const KyrMathBox& other) {
  // An empty box still has corners at the origin, and adding them would stretch this box to (0, 0,
  // 0).
  if (other.empty_) return;
  AddInside(other.low_);
  AddInside(other.high_);
}

void KyrMathBox::SetToIntersection(const KyrMathBox& other) {
  if (empty_) return;
  if (other.empty_) {
    SetToEmpty();
    return;
  }
  const KyrMathPoint low(std::max(low_.GetX(), other.low_.GetX()),
                         std::max(low_.GetY(), other.low_.GetY()),
                         std::max(low_.GetZ(), other.low_.GetZ()));
  const KyrMathPoint high(std::min(high_.GetX(), other.high_.GetX()),
                          std::min(high_.GetY(), other.high_.GetY()),
                          std::min(high_.GetZ(), other.high_.GetZ()));
  // The comparison is strict, so boxes that only touch keep a flat common part: [0, 1] and [1, 2]
  // on an axis give [1, 1], which is not empty.
  if (low.GetX() > high.GetX() || low.GetY() > high.GetY() || low.GetZ() > high.GetZ()) {
    SetToEmpty();
    return;
  }
  low_ = low;
  high_ = high;
}

bool KyrMathBox::Intersects(const KyrMathBox& other, double tolerance) const {
  if (empty_ || other.empty_) return false;
  // The tolerance widens this box only, so it counts once per gap: [0, 1] and [1.5, 2] meet from a
  // tolerance of 0.5 on.
  return low_.GetX() - tolerance <= other.high_.GetX() &&
         other.low_.GetX() <= high_.GetX() + tolerance &&
         low_.GetY() - tolerance <= other.high_.GetY() &&
         other.low_.GetY() <= high_.GetY() + tolerance &&
         low_.GetZ() - tolerance <= other.high_.GetZ() &&
         other.low_.GetZ() <= high_.GetZ() + tolerance;
}

bool KyrMathBox::IsContaining(const KyrMathPoint& point, double tolerance) const {
  if (empty_) return false;
  return low_.GetX() - tolerance <= point.GetX() && point.GetX() <= high_.GetX() + tolerance &&
         low_.GetY() - tolerance <= point.GetY() && point.GetY() <= high_.GetY() + tolerance &&
         low_.GetZ() - tolerance <= point.GetZ() && point.GetZ() <= high_.GetZ() + tolerance;
}

void KyrMathBox::Enlarge(double distance) {
  if (empty_) return;
  low_.SetCoord(low_.GetX() - distance, low_.GetY() - distance, low_.GetZ() - distance);
  high_.SetCoord(high_.GetX() + distance, high_.GetY() + distance, high_.GetZ() + distance);
  // A negative distance can make the corners cross. For [0, 2] on an axis, -1 leaves the single
  // value [1, 1], while -1.5 gives low 1.5 and high 0.5, so the box becomes empty.
  if (low_.GetX() > high_.GetX() || low_.GetY() > high_.GetY() || low_.GetZ() > high_.GetZ())
    SetToEmpty();
}

double KyrMathBox::Volume() const {
  if (empty_) return 0.0;
  // A flat or single-point box also gives 0, so a zero volume does not tell that the box is empty.
  return (high_.GetX() - low_.GetX()) * (high_.GetY() - low_.GetY()) * (high_.GetZ() - low_.GetZ());
}

bool KyrMathBox::IsInfinite(double infiniteLength) const {
  if (empty_) return false;
  return std::fabs(low_.GetX()) >= infiniteLength || std::fabs(low_.GetY()) >= infiniteLength ||
         std::fabs(low_.GetZ()) >= infiniteLength || std::fabs(high_.GetX()) >= infiniteLength ||
         std::fabs(high_.GetY()) >= infiniteLength || std::fabs(high_.GetZ()) >= infiniteLength;
}

bool KyrMathBox::operator==(const KyrMathBox& other) const {
  // Two empty boxes are equal without a look at their corners; an empty box never equals the
  // single point at the origin.
  if (empty_ || other.empty_) return empty_ == other.empty_;
  return low_ == other.low_ && high_ == other.high_;
}

// The boxes meet along `direction` when the box of the differences b - a (a in this box, b in
// `other`) meets the line through the origin along `direction`: a slab test on each axis.
bool KyrMathBox::IsIntersectingAlongDir(const KyrMathBox& other, const KyrMathDirection& direction,
                                        double tolerance) const {
  if (empty_ || other.empty_) return false;
  // Both boxes are enlarged, hence twice the tolerance. With x ranges [0, 1] and [3, 4] and a
  // tolerance of 0.5, the differences run from 3 - 1 - 1 = 1 to 4 - 0 + 1 = 5.
  const double low[3] = {other.low_.GetX() - high_.GetX() - 2 * tolerance,
                         other.low_.GetY() - high_.GetY() - 2 * tolerance,
                         other.low_.GetZ() - high_.GetZ() - 2 * tolerance};
  const double high[3] = {other.high_.GetX() - low_.GetX() + 2 * tolerance,
                          other.high_.GetY() - low_.GetY() + 2 * tolerance,
                          other.high_.GetZ() - low_.GetZ() + 2 * tolerance};
  const double d[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
  // The range starts unbounded both ways because a line is tested, not a ray: the other box may
  // lie on either side.
  double tMin = -std::numeric_limits<double>::infinity();
  double tMax = std::numeric_limits<double>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // A line that does not move along this axis keeps difference 0 there, so 0 must lie in the
    // slab; this also avoids dividing by zero.
    if (d[axis] == 0.0) {
      if (low[axis] > 0.0 || high[axis] < 0.0) return false;
      continue;
    }
    double t1 = low[axis] / d[axis];
    double t2 = high[axis] / d[axis];
    // A negative component reverses the order in which the slab's two faces are reached.
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  return true;
}

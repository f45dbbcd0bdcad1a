/*
 * Turns a plane into a 2x2 linear system once, at construction, and then answers parameter and
 * clipping questions from the stored products. Points and vectors go through ParamOfVector, which
 * solves that system, and PointAt is the way back. The clipping functions reduce a line to one
 * value and one constant rate per coordinate, in (u, v) or in x, y, z, and cut the caller's
 * interval one slab after another. That interval is both input and output, so it must hold a
 * starting range before the call.
 */
#include "KyrGeoPlaneFrame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyrMathBox.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrWithinResolution.h"

// Copies what it needs, so the frame does not follow later changes of the plane.
KyrGeoPlaneFrame::KyrGeoPlaneFrame(const KyrPlane& plane)
    : origin_(plane.GetOrigin()),
      first_(plane.GetFirstDirection()),
      second_(plane.GetSecondDirection()),
      normal_(plane.GetNormal()) {
  g11_ = first_.Dot(first_);
  g12_ = first_.Dot(second_);
  g22_ = second_.Dot(second_);
  // Equals the squared area spanned by the two directions, so it is zero when they are parallel;
  // ParamOfVector divides by it.
  det_ = g11_ * g22_ - g12_ * g12_;
  scaleU_ = first_.Norm();
  scaleV_ = second_.Norm();
}

void KyrGeoPlaneFrame::ParamOfVector(const KyrMathVector& vector, double& du, double& dv) const {
  const double a = vector.Dot(first_);
  const double b = vector.Dot(second_);
  // Cramer's rule on the dot products. With directions (2,0,0) and (1,1,0), the vector (3,1,0)
  // gives a = 6, b = 4 and a determinant of 4, hence du = (12 - 8) / 4 = 1 and dv = (16 - 12) / 4
  // = 1.
  du = (a * g22_ - b * g12_) / det_;
  dv = (b * g11_ - a * g12_) / det_;
}

KyrSurParam KyrGeoPlaneFrame::ParamOf(const KyrMathPoint& point) const {
  double du = 0.0, dv = 0.0;
  ParamOfVector(point - origin_, du, dv);
  return KyrSurParam(du, dv);
}

KyrMathPoint KyrGeoPlaneFrame::PointAt(const KyrSurParam& param) const {
  return origin_ + (first_ * param.GetU() + second_ * param.GetV());
}

namespace {
// Keeps of [low, high] the s with lower <= value + s * rate <= upper; a constant value outside
// the slab answers false and leaves the interval alone.
bool ClipSlab(double value, double rate, double lower, double upper, double& low, double& high) {
  // Handled apart because the divisions below need a rate other than zero.
  if (rate == 0.0) return value >= lower && value <= upper && low <= high;
  double s1 = (lower - value) / rate;
  double s2 = (upper - value) / rate;
  // A negative rate meets the upper bound first: value 5, rate -2 and slab [1, 3] give 2 and 1,
  // swapped to keep [1, 2].
  if (s1 > s2) std::swap(s1, s2);
  if (s1 > low) low = s1;
  if (s2 < high) high = s2;
  return low <= high;
}
}  // namespace

bool KyrGeoPlaneFrame::ClipLine(const KyrMathPoint& start, const KyrMathVector& direction,
                                const KyrSurLimits& limits, double tolerance, double& low,
                                double& high) const {
  if (limits.IsEmpty()) return false;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  const KyrSurParam origin = ParamOf(start);
  double du = 0.0, dv = 0.0;
  ParamOfVector(direction, du, dv);
  // The tolerance is a length, while the limits are in parameters, so it is divided by the length
  // of one unit of each.
  const double tolU = KyrWithinResolution::Reach(tolerance) / scaleU_;
  const double tolV = KyrWithinResolution::Reach(tolerance) / scaleV_;
  // Both slabs are clipped before the answers are combined, so v still narrows the interval when u
  // has failed.
  const bool inU = ClipSlab(origin.GetU(), du, lowU - tolU, highU + tolU, low, high);
  const bool inV = ClipSlab(origin.GetV(), dv, lowV - tolV, highV + tolV, low, high);
  return inU && inV && low <= high;
}

bool KyrGeoPlaneFrame::ClipLineAcross(const KyrMathPoint& start, const KyrMathVector& direction,
                                      const KyrSurLimits& limits, double along, double& low,
                                      double& high) const {
  if (limits.IsEmpty()) return false;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  const double span = std::hypot((highU - lowU) * scaleU_, (highV - lowV) * scaleV_);
  const KyrSurParam origin = ParamOf(start);
  double du = 0.0, dv = 0.0;
  ParamOfVector(direction, du, dv);
  // The product is the drift in space across the limits: 1e-6 per unit over a span of 100 is 1e-4,
  // so an `along` of 1e-3 leaves the u sides out. The short circuit then skips ClipSlab, and a
  // nearly zero rate cannot cut the interval at a meaningless place.
  const bool inU = KyrWithinResolution::IsWithin(std::fabs(du) * scaleU_ * span, along) ||
                   ClipSlab(origin.GetU(), du, lowU, highU, low, high);
  const bool inV = KyrWithinResolution::IsWithin(std::fabs(dv) * scaleV_ * span, along) ||
                   ClipSlab(origin.GetV(), dv, lowV, highV, low, high);
  return inU && inV && low <= high;
}

bool KyrGeoPlaneFrame::ClipLineToBoxAcross(const KyrMathPoint& start,
                                           const KyrMathVector& direction, const KyrMathBox& box,
                                           double along, double& low, double& high) {
  if (box.IsEmpty()) return low <= high;
  const KyrMathPoint& a = box.GetLow();
  const KyrMathPoint& b = box.GetHigh();
  const double span = a.DistanceTo(b);
  const double values[3] = {start.GetX(), start.GetY(), start.GetZ()};
  const double rates[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
  const double lower[3] = {a.GetX(), a.GetY(), a.GetZ()};
  const double upper[3] = {b.GetX(), b.GetY(), b.GetZ()};
  bool in = true;
  for (int i = 0; i < 3; ++i) {
    if (KyrWithinResolution::IsWithin(std::fabs(rates[i]) * span, along)) continue;
    in = ClipSlab(values[i], rates[i], lower[i], upper[i], low, high) && in;
  }
  return in && low <= high;
}

bool KyrGeoPlaneFrame::ClipLineToBox(const KyrMathPoint& start, const KyrMathVector& direction,
                                     const KyrMathBox& box, double tolerance, double& low,
                                     double& high) {
  if (box.IsEmpty()) return low <= high;
  const KyrMathPoint& a = box.GetLow();
  const KyrMathPoint& b = box.GetHigh();
  tolerance = KyrWithinResolution::Reach(tolerance);
  const bool inX = ClipSlab(start.GetX(), direction.GetX(), a.GetX() - tolerance,
                            b.GetX() + tolerance, low, high);
  const bool inY = ClipSlab(start.GetY(), direction.GetY(), a.GetY() - tolerance,
                            b.GetY() + tolerance, low, high);
  const bool inZ = ClipSlab(start.GetZ(), direction.GetZ(), a.GetZ() - tolerance,
                            b.GetZ() + tolerance, low, high);
  return inX && inY && inZ && low <= high;
}

bool KyrGeoPlaneFrame::CommonLine(const KyrGeoPlaneFrame& a, const KyrGeoPlaneFrame& b,
                                  double minSine, KyrMathPoint& start, KyrMathVector& direction) {
  const KyrMathVector& n1 = a.normal_;
  const KyrMathVector& n2 = b.normal_;
  const KyrMathVector cross = n1.Cross(n2);
  const double sine = cross.Norm();
  // Written as a negation so that a NaN sine is refused too.
  if (!(sine > minSine)) return false;
  const double d1 = n1.Dot(a.origin_ - KyrMathPoint());
  const double d2 = n2.Dot(b.origin_ - KyrMathPoint());
  // Each cross product lies in one plane's direction and carries the offset of the other. Normals
  // (0,0,1) and (1,0,0) with offsets 2 and 3 give (3,0,2). Having no component along the line,
  // this is the point nearest to the origin.
  start = KyrMathPoint() + (n2.Cross(cross) * d1 + cross.Cross(n1) * d2) * (1.0 / (sine * sine));
  direction = cross * (1.0 / sine);
  return true;
}

KyrSurParam KyrGeoPlaneFrame::ClampInto(const KyrSurParam& param, const KyrSurLimits& limits) {
  if (limits.IsEmpty()) return param;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  // Each parameter is clamped alone: (5, -1) in [0, 4] x [0, 3] becomes (4, 0).
  return KyrSurParam(std::clamp(param.GetU(), lowU, highU), std::clamp(param.GetV(), lowV, highV));
}

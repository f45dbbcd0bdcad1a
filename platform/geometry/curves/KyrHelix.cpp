/*
 * Builds a circular helix, evaluates it, bounds it and finds its nearest parameter to a point.
 * Create vets the input and derives the orthonormal frame that the constructor takes on trust and
 * that the closed-form derivatives rely on. GetBoundingBox solves for the coordinate extremes
 * directly, while InvertPoint picks several starts and has Refine improve each with EvalPoint and
 * the first two derivatives. Nothing here changes the fields after construction.
 */
#include "KyrHelix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"

namespace {
constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr int kNewtonSteps = 30;
}  // namespace

KyrHelix::KyrHelix(KyrOrxContainer* container, const KyrMathPoint& origin,
                   const KyrMathVector& first, const KyrMathVector& second, double radius,
                   double pitch, double turns)
    : KyrCurve(container),
      origin_(origin),
      first_(first),
      second_(second),
      axis_(first.Cross(second)),
      radius_(radius),
      pitch_(pitch),
      turns_(turns) {
  // This only removes rounding from the length; it does not repair directions that are not
  // orthogonal.
  axis_.Normalize();
}

KyrHelix::KyrHelix(KyrOrxContainer* container) : KyrCurve(container) {}

KYR_GEOMETRY_DEFINE_META(KyrHelix, KyrCurve)

KyrHelix* KyrHelix::Create(KyrGeoFactory* factory, const KyrMathPoint& origin,
                           const KyrMathVector& axis, const KyrMathVector& start, double radius,
                           double pitch, double turns) {
  if (!factory) return nullptr;
  for (double value : {origin.GetX(), origin.GetY(), origin.GetZ(), axis.GetX(), axis.GetY(),
                       axis.GetZ(), start.GetX(), start.GetY(), start.GetZ(), radius, pitch, turns})
    if (!std::isfinite(value)) return nullptr;
  // A pitch of 0 has to be refused here because InvertPoint divides by the pitch.
  if (!(axis.Norm() > 0.0) || !(radius > factory->GetResolution()) || pitch == 0.0 ||
      !(turns > 0.0))
    return nullptr;
  KyrMathVector a = axis;
  a.Normalize();
  // Subtracting the part along the axis leaves the square part: axis (0, 0, 2) and start (3, 0, 4)
  // give (3, 0, 0), so first is (1, 0, 0) and second (0, 1, 0).
  KyrMathVector first = start - a * start.Dot(a);
  // The bound is relative, so the length of start does not matter; a null start fails too, as 0 >
  // 0 is false.
  if (!(first.Norm() > 1e-12 * start.Norm())) return nullptr;
  first.Normalize();
  return new KyrHelix(factory, origin, first, a.Cross(first), radius, pitch, turns);
}

KyrMathPoint KyrHelix::EvalPoint(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return origin_ + (first_ * std::cos(t) + second_ * std::sin(t)) * radius_ +
         axis_ * (pitch_ * t / kTurn);
}

KyrMathVector KyrHelix::EvalFirstDerivative(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return (first_ * -std::sin(t) + second_ * std::cos(t)) * radius_ + axis_ * (pitch_ / kTurn);
}

KyrMathVector KyrHelix::EvalSecondDerivative(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  // The rise is linear in t and drops out, leaving a vector of length radius towards the axis.
  return (first_ * std::cos(t) + second_ * std::sin(t)) * -radius_;
}

KyrMathVector KyrHelix::EvalThirdDerivative(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return (first_ * std::sin(t) - second_ * std::cos(t)) * radius_;
}

void KyrHelix::GetLimits(KyrCrvLimits& limits) const {
  limits = KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(kTurn * turns_));
}

// Along each coordinate the helix runs c + r (a cos t + b sin t) + k t, whose derivative
// r (b cos t - a sin t) + k = r s cos(t + alpha) + k (s = |(a, b)|, alpha = atan2(a, b)) is 0 at
// t = -alpha +- acos(-k / (r s)) when that cosine is within [-1, 1]: those of each turn inside
// the limits join the two ends in the box.
bool KyrHelix::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  // Sorting the ends lets limits given in reverse yield the same box.
  const double low = std::min(limits.GetLow().GetParam(), limits.GetHigh().GetParam());
  const double high = std::max(limits.GetLow().GetParam(), limits.GetHigh().GetParam());
  KyrMathBox result(EvalPoint(KyrCrvParam(low)), EvalPoint(KyrCrvParam(high)));
  const double a[3] = {first_.GetX(), first_.GetY(), first_.GetZ()};
  const double b[3] = {second_.GetX(), second_.GetY(), second_.GetZ()};
  const double k[3] = {axis_.GetX() * pitch_ / kTurn, axis_.GetY() * pitch_ / kTurn,
                       axis_.GetZ() * pitch_ / kTurn};
  for (int c = 0; c < 3; ++c) {
    const double amplitude = radius_ * std::hypot(a[c], b[c]);
    // Without amplitude the coordinate is linear in t, so the two ends bound it; skipping also
    // avoids a division by 0.
    if (!(amplitude > 0.0)) continue;
    const double cosine = -k[c] / amplitude;
    // Here the rise outpaces the turning, so the coordinate is monotonic and has no inner extreme.
    if (cosine < -1.0 || cosine > 1.0) continue;
    const double alpha = std::atan2(a[c], b[c]);
    const double beta = std::acos(cosine);
    // The ceil moves each angle to its first occurrence at or after low: with low 0, -pi / 2
    // becomes 3 pi / 2.
    for (const double extreme : {beta - alpha, -beta - alpha})
      for (double t = extreme + std::ceil((low - extreme) / kTurn) * kTurn; t <= high; t += kTurn)
        result.AddInside(EvalPoint(KyrCrvParam(t)));
  }
  box = result;
  return true;
}

double KyrHelix::Refine(const KyrMathPoint& point, double t, double high) const {
  for (int step = 0; step < kNewtonSteps; ++step) {
    const KyrMathVector offset = EvalPoint(KyrCrvParam(t)) - point;
    const KyrMathVector d1 = EvalFirstDerivative(KyrCrvParam(t));
    const KyrMathVector d2 = EvalSecondDerivative(KyrCrvParam(t));
    // This is the derivative of offset.P'(t), the second derivative of half the squared distance.
    // Where it is not positive, a Newton step could head for a farthest point, so the current t is
    // kept.
    const double df = d1.Dot(d1) + offset.Dot(d2);
    if (!(df > 0.0)) break;
    const double next = std::clamp(t - offset.Dot(d1) / df, 0.0, high);
    const double moved = std::fabs(next - t);
    t = next;
    // The tolerance is absolute up to parameter 1 and relative beyond; a step held at an end moves
    // by 0 and stops here too.
    if (moved <= 1.0e-15 * std::max(1.0, std::fabs(t))) break;
  }
  return t;
}

KyrCrvParam KyrHelix::InvertPoint(const KyrMathPoint& point) const {
  const double high = kTurn * turns_;
  const KyrMathVector offset = point - origin_;
  const double angle = std::atan2(offset.Dot(second_), offset.Dot(first_));
  // The whole turn of the point's angle next to the parameter at the point's height, kept among
  // the turns whose parameter at that angle lies inside the limits.
  const double atHeight = kTurn * offset.Dot(axis_) / pitch_;
  // Whole-turn counts that keep the parameter inside the limits. For one turn and angle -pi / 2
  // both are 1, the parameter 3 pi / 2; for a quarter turn and angle pi they are 0 and -1, an
  // empty range that std::clamp must not be given.
  const double first = std::ceil(-angle / kTurn), last = std::floor((high - angle) / kTurn);
  // (A helix shorter than a turn may have no parameter at that angle: the ends then decide.)
  const double middle =
      first > last ? first : std::clamp(std::round((atHeight - angle) / kTurn), first, last);
  // Parameter 0 is the answer to beat, and on equal distances the earlier candidate stays.
  double best = 0.0;
  double bestDistance = EvalPoint(KyrCrvParam(0.0)).SquareDistanceTo(point);
  // The nearest point trades angle against height, so the neighbouring turns are tried as well;
  // starts outside the limits are clamped to an end.
  for (const double start : {angle + kTurn * (middle - 1), angle + kTurn * middle,
                             angle + kTurn * (middle + 1), 0.0, high}) {
    const double t = Refine(point, std::clamp(start, 0.0, high), high);
    const double distance = EvalPoint(KyrCrvParam(t)).SquareDistanceTo(point);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = t;
    }
  }
  return KyrCrvParam(best);
}

unsigned int KyrHelix::GetVolatileType() const { return KyrGeometricTypes::kHelix; }

// Only the container is passed on; the frame, radius, pitch and turns are the blank ones, not this
// helix's.
KyrOrxObject* KyrHelix::NewSameType(KyrOrxContainer* container) const {
  return new KyrHelix(container);
}

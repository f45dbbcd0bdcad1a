/*
 * Solves a line against a cylinder as a quadratic in the line's parameter, using the components
 * square to the axis. The constructor settles the kind once, and the object then hands back its
 * roots or meridian angle. The static helpers keep no state and deal with the surface limits,
 * which the constructor does not take. IsWithin compares angles as they come, with no shift by a
 * turn, so an angle needs the turn chosen by ParamWithin first.
 */
#include "KyrGeoLineCylinder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyrCylinder.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

namespace {
constexpr double kTurn = 2.0 * std::numbers::pi;
}  // namespace

// With d the carrier's origin and V its vector, both taken square to the axis (q and w), the
// carrier's squared distance to the axis at t is |q + t w|^2: it is the radius squared at the
// roots of w.w t^2 + 2 q.w t + q.q - R^2.
KyrGeoLineCylinder::KyrGeoLineCylinder(const KyrGeoStraightCurve& carrier, double low, double high,
                                       const KyrCylinder& cylinder, double resolution) {
  const KyrMathVector& axis = cylinder.GetThirdDirection();
  const KyrMathVector d = carrier.GetOrigin() - cylinder.GetOrigin();
  const KyrMathVector q = d - axis * d.Dot(axis);
  const KyrMathVector w = carrier.GetVector() - axis * carrier.GetVector().Dot(axis);
  const double radius = cylinder.GetRadius();
  const double ww = w.Dot(w);
  // A line exactly along the axis has ww = 0 and, for a resolution of zero or more, ends in this
  // branch, so the divisions by ww below have a non-zero divisor.
  if (std::sqrt(ww) * (high - low) <= resolution) {
    // Along the axis: the distance at the middle stands for the whole stretch.
    const KyrMathVector middle = q + w * (0.5 * (low + high));
    if (std::fabs(middle.Norm() - radius) > resolution) return;
    kind_ = Kind::kOnSurface;
    const double angle = std::atan2(middle.Dot(cylinder.GetSecondDirection()),
                                    middle.Dot(cylinder.GetFirstDirection()));
    angle_ = angle < 0.0 ? angle + kTurn : angle;
    return;
  }
  const double nearest = -q.Dot(w) / ww;
  const double distance = (q + w * nearest).Norm();
  if (distance > radius + resolution) return;
  kind_ = Kind::kPoints;
  // Half the chord in parameter units: radius 5, distance 3 and ww = 1 give 4, hence roots at
  // nearest - 4 and nearest + 4. The max keeps the square root real when the line passes just
  // outside the radius.
  const double half = std::sqrt(std::max(0.0, radius * radius - distance * distance) / ww);
  if (2.0 * half * carrier.GetVector().Norm() <= resolution || distance >= radius) {
    roots_.push_back({nearest, true});
    return;
  }
  roots_.push_back({nearest - half, false});
  roots_.push_back({nearest + half, false});
}

KyrSurParam KyrGeoLineCylinder::ParamWithin(const KyrCylinder& cylinder, const KyrMathPoint& point,
                                            const KyrSurLimits& limits, double slack) {
  KyrSurParam param;
  cylinder.InvertPoint(point, param);
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits.GetExtremities(uLow, vLow, uHigh, vHigh);
  const double angleSlack = slack / cylinder.GetRadius();
  double u = uLow + std::fmod(std::fmod(param.GetU() - uLow, kTurn) + kTurn, kTurn);
  // The line above puts u in [uLow, uLow + 2 pi), so a point a hair below uLow comes out almost a
  // turn too high. This brings it back, and the clamp then puts it on uLow; the height is returned
  // unclamped.
  if (u > uHigh + angleSlack && u - kTurn >= uLow - angleSlack) u -= kTurn;
  if (u < uLow - angleSlack || u > uHigh + angleSlack) return param;
  return KyrSurParam(std::clamp(u, uLow, uHigh), param.GetV());
}

bool KyrGeoLineCylinder::IsWithin(const KyrCylinder& cylinder, const KyrSurParam& param,
                                  const KyrSurLimits& limits, double slack) {
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits.GetExtremities(uLow, vLow, uHigh, vHigh);
  const double angleSlack = slack / cylinder.GetRadius();
  return param.GetU() >= uLow - angleSlack && param.GetU() <= uHigh + angleSlack &&
         param.GetV() >= vLow - slack && param.GetV() <= vHigh + slack;
}

bool KyrGeoLineCylinder::ClipToHeights(const KyrGeoStraightCurve& carrier,
                                       const KyrCylinder& cylinder, const KyrSurLimits& limits,
                                       double margin, double& low, double& high) {
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits.GetExtremities(uLow, vLow, uHigh, vHigh);
  const KyrMathVector& axis = cylinder.GetThirdDirection();
  const double height0 = (carrier.GetOrigin() - cylinder.GetOrigin()).Dot(axis);
  const double rate = carrier.GetVector().Dot(axis);
  if (rate == 0.0) return height0 >= vLow - margin && height0 <= vHigh + margin && low <= high;
  double t0 = (vLow - margin - height0) / rate, t1 = (vHigh + margin - height0) / rate;
  // A line descending along the axis reaches the upper height first: height0 = 2, rate = -1 and
  // heights 0 to 5 without margin give 2 and -3, swapped to [-3, 2].
  if (t0 > t1) std::swap(t0, t1);
  low = std::max(low, t0);
  high = std::min(high, t1);
  return low <= high;
}

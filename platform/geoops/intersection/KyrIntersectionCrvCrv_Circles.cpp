// The intersection of a circular curve with a straight one or with another circular one, in
// space (see the class comment).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "KyrCircularCurve.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoStraightCurve.h"
#include "KyrIntersectionCrvCrv.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// The circle a circular curve runs along: centre, unit normal (turning with the curve), radius,
// and the unit directions of its angles 0 and pi / 2.
struct Circle {
  KyrMathPoint centre;
  KyrMathVector normal, first, second;
  double radius = 0.0;
};

bool CircleOf(const KyrCurve& curve, const KyrCrvLimits& limits, Circle& circle) {
  if (!KyrGetCircleOfCurve(curve, circle.centre, circle.normal)) return false;
  const KyrMathPoint middle = curve.EvalPoint(
      KyrCrvParam(0.5 * (limits.GetLow().GetParam() + limits.GetHigh().GetParam())));
  circle.first = middle - circle.centre;
  circle.radius = circle.first.Norm();
  if (!(circle.radius > 0.0)) return false;
  circle.first = circle.first * (1.0 / circle.radius);
  circle.second = circle.normal.Cross(circle.first);
  return true;
}

double AngleOn(const Circle& circle, const KyrMathPoint& point) {
  const KyrMathVector offset = point - circle.centre;
  return std::atan2(offset.Dot(circle.second), offset.Dot(circle.first));
}

KyrMathPoint PointAt(const Circle& circle, double angle) {
  return circle.centre +
         (circle.first * std::cos(angle) + circle.second * std::sin(angle)) * circle.radius;
}

// The angles covered by the arc of `curve` within `limits`, about `circle`'s normal, as an
// interval [low, high] (low <= high) read at its ends and its middle.
void ArcAngles(const KyrCurve& curve, const KyrCrvLimits& limits, const Circle& circle, double& low,
               double& high) {
  const double a = limits.GetLow().GetParam(), b = limits.GetHigh().GetParam();
  const double start = AngleOn(circle, curve.EvalPoint(KyrCrvParam(a)));
  const double middle = AngleOn(circle, curve.EvalPoint(KyrCrvParam(0.5 * (a + b))));
  const double end = AngleOn(circle, curve.EvalPoint(KyrCrvParam(b)));
  // The sense from the tangent at the middle; the swept angle from the ends, a whole turn for
  // a closed arc.
  const double sense =
      curve.EvalFirstDerivative(KyrCrvParam(0.5 * (a + b)))
                  .Dot(circle.normal.Cross(curve.EvalPoint(KyrCrvParam(0.5 * (a + b))) -
                                           circle.centre)) >= 0.0
          ? 1.0
          : -1.0;
  double toMiddle = std::fmod(sense * (middle - start) + 2 * kTurn, kTurn);
  double toEnd = std::fmod(sense * (end - start) + 2 * kTurn, kTurn);
  if (toEnd <= toMiddle) toEnd += kTurn;
  low = sense > 0.0 ? start : start - toEnd;
  high = sense > 0.0 ? start + toEnd : start;
}

}  // namespace

// Candidate places are found on the carriers (the circle's plane and the line, the two circles'
// planes), then each is kept when it lies within the resolution of both curves between their
// limits, with the parameters of its nearest points there.
void KyrIntersectionCrvCrv::RunCircular() {
  const double resolution = GetFactory()->GetResolution();
  struct Place {
    KyrMathPoint at;
    bool tangent;
  };
  std::vector<Place> places;
  const bool circular[2] = {KyrIsCircularCurve(*curves_[0]), KyrIsCircularCurve(*curves_[1])};
  Circle circles[2];
  for (int i = 0; i < 2; ++i)
    if (circular[i] && !CircleOf(*curves_[i], limits_[i], circles[i])) return;

  if (circular[0] != circular[1]) {
    const int c = circular[0] ? 0 : 1;
    const Circle& circle = circles[c];
    KyrGeoStraightCurve carrier;
    KyrGeoStraightCurve::Of(curves_[1 - c], carrier);
    const double low = limits_[1 - c].GetLow().GetParam();
    const double high = limits_[1 - c].GetHigh().GetParam();
    const KyrMathVector& v = carrier.GetVector();
    const KyrMathVector o = carrier.GetOrigin() - circle.centre;
    const double heights[2] = {(o + v * low).Dot(circle.normal), (o + v * high).Dot(circle.normal)};
    if (std::fabs(heights[0]) <= resolution && std::fabs(heights[1]) <= resolution) {
      // In the circle's plane: |w + t u| = R with w, u the parts in the plane.
      const KyrMathVector w = o - circle.normal * o.Dot(circle.normal);
      const KyrMathVector u = v - circle.normal * v.Dot(circle.normal);
      const double a = u.Dot(u), b = w.Dot(u), cc = w.Dot(w) - circle.radius * circle.radius;
      if (!(a > 0.0)) return;
      const double discriminant = b * b - a * cc;
      const double half = discriminant > 0.0 ? std::sqrt(discriminant) / a : 0.0;
      if (discriminant > 0.0 && 2.0 * half * std::sqrt(a) > resolution) {
        for (const double t : {-b / a - half, -b / a + half})
          places.push_back({carrier.PointAt(t), false});
      } else {
        const double t = -b / a;
        if (std::fabs((w + u * t).Norm() - circle.radius) <= resolution)
          places.push_back({carrier.PointAt(t), true});
      }
    } else if (v.Dot(circle.normal) != 0.0) {
      const double t = -o.Dot(circle.normal) / v.Dot(circle.normal);
      places.push_back({carrier.PointAt(t), false});
    }
  } else {
    const double radius = std::max(circles[0].radius, circles[1].radius);
    const bool coplanar =
        circles[0].normal.Cross(circles[1].normal).Norm() * radius <= resolution &&
        std::fabs((circles[1].centre - circles[0].centre).Dot(circles[0].normal)) <= resolution;
    if (coplanar && circles[0].centre.DistanceTo(circles[1].centre) <= resolution &&
        std::fabs(circles[0].radius - circles[1].radius) <= resolution) {
      RunOneCircle(circles[0].centre, circles[0].normal, circles[0].first, circles[0].radius);
      return;
    }
    if (coplanar) {
      const KyrMathVector& normal = circles[0].normal;
      KyrMathVector join = circles[1].centre - circles[0].centre;
      join = join - normal * join.Dot(normal);
      const double d = join.Norm();
      if (d <= resolution) return;  // concentric of other radii
      const KyrMathVector e = join * (1.0 / d), n = normal.Cross(e);
      const double r1 = circles[0].radius, r2 = circles[1].radius;
      const double along = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
      const double h2 = r1 * r1 - along * along;
      if (h2 > 0.0 && 2.0 * std::sqrt(h2) > resolution) {
        const double h = std::sqrt(h2);
        for (const double side : {-h, h})
          places.push_back({circles[0].centre + e * along + n * side, false});
      } else if (std::min(std::fabs(d - (r1 + r2)), std::fabs(d - std::fabs(r1 - r2))) <=
                 resolution) {
        places.push_back({circles[0].centre + e * (along >= 0.0 ? r1 : -r1), true});
      }
    } else {
      // The first circle against the second's plane: a cos t + b sin t + c = 0.
      const Circle& one = circles[0];
      const Circle& other = circles[1];
      const double a = one.radius * one.first.Dot(other.normal);
      const double b = one.radius * one.second.Dot(other.normal);
      const double c = (one.centre - other.centre).Dot(other.normal);
      const double rho = std::hypot(a, b);
      if (rho > 0.0 && std::fabs(c) <= rho + resolution) {
        const double phi = std::atan2(b, a);
        const double half = std::acos(std::clamp(-c / rho, -1.0, 1.0));
        const bool touching = 2.0 * one.radius * std::sin(half) <= resolution;
        for (const double t :
             touching ? std::vector<double>{phi} : std::vector<double>{phi - half, phi + half})
          places.push_back({PointAt(one, t), touching});
      }
    }
  }
  // Each place on both curves within their limits, once.
  std::vector<KyrMathPoint> kept;
  for (const Place& place : places) {
    double params[2] = {0.0, 0.0};
    bool on = true;
    for (int i = 0; i < 2; ++i) {
      const double low = limits_[i].GetLow().GetParam(), high = limits_[i].GetHigh().GetParam();
      double distance = 0.0;
      if (circular[i]) {
        distance = KyrGeoMeasureTools::NearestOnArc(*curves_[i], low, high, place.at, params[i]);
      } else {
        KyrGeoStraightCurve carrier;
        KyrGeoStraightCurve::Of(curves_[i], carrier);
        distance = KyrGeoMeasureTools::NearestOnSegment(carrier, low, high, place.at, params[i]);
      }
      on = on && distance >= 0.0 && distance <= resolution;
    }
    if (!on) continue;
    bool twice = false;
    for (const KyrMathPoint& other : kept)
      twice = twice || other.DistanceTo(place.at) <= resolution;
    if (twice) continue;
    kept.push_back(place.at);
    points_.push_back(PointSolution{{KyrCrvParam(params[0]), KyrCrvParam(params[1])},
                                    place.tangent ? kPointTangent : kPointTransversal});
  }
  std::sort(points_.begin(), points_.end(), [](const PointSolution& p, const PointSolution& q) {
    return p.param[0].GetParam() < q.param[0].GetParam();
  });
}

// Two arcs of one circle: their angles about the circle's normal are compared at each turn;
// an overlap longer than the resolution is a curve solution (its ends' parameters read back on
// both curves), a shorter contact a tangent point.
void KyrIntersectionCrvCrv::RunOneCircle(const KyrMathPoint& centre, const KyrMathVector& normal,
                                         const KyrMathVector& first, double radius) {
  const double resolution = GetFactory()->GetResolution();
  Circle circle;
  circle.centre = centre;
  circle.normal = normal;
  circle.first = first;
  circle.second = normal.Cross(first);
  circle.radius = radius;
  double lows[2], highs[2];
  for (int i = 0; i < 2; ++i) ArcAngles(*curves_[i], limits_[i], circle, lows[i], highs[i]);
  const double slack = resolution / radius;
  auto paramsOf = [&](double angle, double params[2]) {
    const KyrMathPoint at = PointAt(circle, angle);
    for (int i = 0; i < 2; ++i)
      KyrGeoMeasureTools::NearestOnArc(*curves_[i], limits_[i].GetLow().GetParam(),
                                       limits_[i].GetHigh().GetParam(), at, params[i]);
  };
  struct Piece {
    double from, to;
  };
  std::vector<Piece> stretches, contacts;
  for (int turn = -2; turn <= 2; ++turn) {
    const double from = std::max(lows[0], lows[1] + turn * kTurn);
    const double to = std::min(highs[0], highs[1] + turn * kTurn);
    if (from > to + slack) continue;
    ((to - from) * radius > resolution ? stretches : contacts)
        .push_back({from, std::max(from, to)});
  }
  std::vector<KyrMathPoint> taken;
  for (const Piece& piece : stretches) {
    double start[2], end[2];
    paramsOf(piece.from, start);
    paramsOf(piece.to, end);
    const KyrMathVector along0 =
        curves_[0]->EvalFirstDerivative(KyrCrvParam(0.5 * (start[0] + end[0])));
    const KyrMathVector along1 =
        curves_[1]->EvalFirstDerivative(KyrCrvParam(0.5 * (start[1] + end[1])));
    if (start[0] > end[0]) {
      std::swap(start[0], end[0]);
      std::swap(start[1], end[1]);
    }
    curvesFound_.push_back(CurveSolution{{KyrCrvLimits(KyrCrvParam(start[0]), KyrCrvParam(end[0])),
                                          KyrCrvLimits(KyrCrvParam(std::min(start[1], end[1])),
                                                       KyrCrvParam(std::max(start[1], end[1])))},
                                         along0.Dot(along1) > 0.0});
    taken.push_back(PointAt(circle, piece.from));
    taken.push_back(PointAt(circle, piece.to));
  }
  for (const Piece& piece : contacts) {
    const double at = 0.5 * (piece.from + piece.to);
    const KyrMathPoint position = PointAt(circle, at);
    bool known = false;
    for (const KyrMathPoint& other : taken)
      known = known || other.DistanceTo(position) <= resolution;
    if (known) continue;
    taken.push_back(position);
    double params[2];
    paramsOf(at, params);
    points_.push_back(
        PointSolution{{KyrCrvParam(params[0]), KyrCrvParam(params[1])}, kPointTangent});
  }
  std::sort(points_.begin(), points_.end(), [](const PointSolution& p, const PointSolution& q) {
    return p.param[0].GetParam() < q.param[0].GetParam();
  });
}

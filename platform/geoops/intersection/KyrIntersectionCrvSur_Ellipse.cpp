// The intersection of an ellipse of space and a plane: its crossings, its touch, or its arcs
// when it lies in the plane (see the class comment).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "KyrCircularCurve.h"
#include "KyrEllipse.h"
#include "KyrGeoCircleArcs.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"

// With A = major first and B = minor second, the ellipse's signed distance to the plane is
// d0 + a cos t + b sin t = d0 + h cos(t - phi), a = A.N, b = B.N, h = hypot(a, b): it lies in
// the plane when |d0| + h is within the resolution, misses it when |d0| - h is above it, and
// otherwise meets it at phi +- acos(-d0 / h); the two roots make one tangent point where the
// chord between them is not longer than the resolution. The angles are taken in the turn that
// starts at the low limit; the ellipse runs at least its minor radius per radian.
void KyrIntersectionCrvSur::RunEllipse(const KyrEllipse& ellipse, const KyrGeoPlaneFrame& frame,
                                       double resolution) {
  const KyrMathVector& normal = frame.GetNormal();
  const KyrMathVector axisA = ellipse.GetFirstDirection() * ellipse.GetMajorRadius();
  const KyrMathVector axisB = ellipse.GetSecondDirection() * ellipse.GetMinorRadius();
  const double d0 = frame.SignedDistance(ellipse.GetCentre());
  const double a = axisA.Dot(normal);
  const double b = axisB.Dot(normal);
  const double amplitude = std::hypot(a, b);
  if (std::fabs(d0) + amplitude <= resolution) {
    RunEllipseInPlane(ellipse, frame, resolution);
    return;
  }
  if (std::fabs(d0) - amplitude > resolution) return;
  const double phi = std::atan2(b, a);
  // The angle of the point of the ellipse nearest to the plane from the centre's side.
  const double nearest = d0 > 0.0 ? phi + std::numbers::pi : phi;
  std::vector<std::pair<double, int>> found;
  const double ratio = amplitude > 0.0 ? -d0 / amplitude : 2.0;
  if (std::fabs(ratio) >= 1.0) {
    found.emplace_back(nearest, kPointTangent);
  } else {
    const double half = std::acos(ratio);
    const KyrMathPoint first = ellipse.EvalPoint(KyrCrvParam(phi - half));
    const KyrMathPoint second = ellipse.EvalPoint(KyrCrvParam(phi + half));
    if (first.DistanceTo(second) <= resolution) {
      found.emplace_back(nearest, kPointTangent);
    } else {
      found.emplace_back(phi - half, kPointTransversal);
      found.emplace_back(phi + half, kPointTransversal);
    }
  }
  const double low = crvLimits_.GetLow().GetParam();
  const double high = crvLimits_.GetHigh().GetParam();
  const double slack = resolution / ellipse.GetMinorRadius();
  const double turn = 2.0 * std::numbers::pi;
  std::vector<double> kept;
  for (auto [angle, type] : found) {
    double t = low + std::fmod(std::fmod(angle - low, turn) + turn, turn);
    if (t > high + slack && t - turn >= low - slack) t -= turn;
    if (t < low - slack || t > high + slack) continue;
    t = std::clamp(t, low, high);
    bool twice = false;
    for (double other : kept) twice = twice || std::fabs(other - t) <= slack;
    if (twice) continue;
    if (AddPoint(t, ellipse.EvalPoint(KyrCrvParam(t)), frame, resolution, type)) kept.push_back(t);
  }
  std::sort(points_.begin(), points_.end(), [](const PointSolution& p, const PointSolution& q) {
    return p.crvParam.GetParam() < q.crvParam.GetParam();
  });
}

// The ellipse lies in the plane: its arcs inside the surface limits and the search box are curve
// solutions, each with a p-circle of the plane along the images of its two half axes, which
// keeps the ellipse's angle as its parameter.
void KyrIntersectionCrvSur::RunEllipseInPlane(const KyrEllipse& ellipse,
                                              const KyrGeoPlaneFrame& frame, double resolution) {
  const KyrMathPoint& c = ellipse.GetCentre();
  const KyrMathVector axisA = ellipse.GetFirstDirection() * ellipse.GetMajorRadius();
  const KyrMathVector axisB = ellipse.GetSecondDirection() * ellipse.GetMinorRadius();
  const KyrSurParam centre = frame.ParamOf(c);
  double fu = 0.0, fv = 0.0, su = 0.0, sv = 0.0;
  frame.ParamOfVector(axisA, fu, fv);
  frame.ParamOfVector(axisB, su, sv);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  surLimits_.GetExtremities(lowU, lowV, highU, highV);
  std::vector<KyrGeoCircleBound> bounds{{centre.GetU(), fu, su, lowU, highU},
                                        {centre.GetV(), fv, sv, lowV, highV}};
  if (!searchBox_.IsEmpty()) {
    const KyrMathPoint& boxLow = searchBox_.GetLow();
    const KyrMathPoint& boxHigh = searchBox_.GetHigh();
    bounds.push_back({c.GetX(), axisA.GetX(), axisB.GetX(), boxLow.GetX(), boxHigh.GetX()});
    bounds.push_back({c.GetY(), axisA.GetY(), axisB.GetY(), boxLow.GetY(), boxHigh.GetY()});
    bounds.push_back({c.GetZ(), axisA.GetZ(), axisB.GetZ(), boxLow.GetZ(), boxHigh.GetZ()});
  }
  const double from = crvLimits_.GetLow().GetParam();
  const double to = crvLimits_.GetHigh().GetParam();
  for (const auto& [a, b] : KyrGeoCircleArcs(bounds, from, to)) {
    if ((b - a) * ellipse.GetMinorRadius() <= resolution) continue;
    CurveSolution solution{};
    solution.limits = KyrCrvLimits(KyrCrvParam(a), KyrCrvParam(b));
    solution.pcurve = GetFactory()->CreatePCircle(surface_, centre, KyrMathVector2D(fu, fv),
                                                  KyrMathVector2D(su, sv));
    if (!solution.pcurve)
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrIntersectionCrvSur::Run");
    curves_.push_back(solution);
  }
}

// A circular curve other than a circle (an edge curve over a p-circle, a p-conic along a circle,
// a p-line along a parallel): its circle (KyrGetCircleOfCurve: centre c, normal n about which
// it turns) at the radius r of its point at the low limit, from where its angle grows as
// theta = k (t - low), k = |C'| / r (a constant speed). Its signed distance to the plane is
// d0 + r (cos theta first.N + sin theta second.N) with first towards the low point and
// second = n x first: crossings, a touch and misses as for a circle; lying in the plane it has no
// p-curve of the plane that keeps its parameter, which is refused.
void KyrIntersectionCrvSur::RunCircularCurve(const KyrGeoPlaneFrame& frame, double resolution) {
  KyrMathPoint centre;
  KyrMathVector normal;
  if (!KyrGetCircleOfCurve(*curve_, centre, normal))
    ThrowUnsupportedOperands("KyrIntersectionCrvSur::Run");
  const double low = crvLimits_.GetLow().GetParam();
  const double high = crvLimits_.GetHigh().GetParam();
  const KyrMathVector reach = curve_->EvalPoint(KyrCrvParam(low)) - centre;
  const double radius = reach.Norm();
  const double rate = curve_->EvalFirstDerivative(KyrCrvParam(low)).Norm() / radius;
  if (!(radius > resolution) || !(rate > 0.0))
    ThrowUnsupportedOperands("KyrIntersectionCrvSur::Run");
  const KyrMathVector first = reach * (1.0 / radius);
  const KyrMathVector second = normal.Cross(first);
  const KyrMathVector& n = frame.GetNormal();
  const double d0 = frame.SignedDistance(centre);
  const double a = radius * first.Dot(n);
  const double b = radius * second.Dot(n);
  if (std::fabs(d0) + std::sqrt(a * a + b * b) <= resolution)
    ThrowUnsupportedOperands("KyrIntersectionCrvSur::Run");
  const std::vector<std::pair<double, int>> found =
      PlaneCrossingAngles(d0, a, b, radius, resolution);
  const double span = rate * (high - low);
  const double slack = resolution / radius;
  const double turn = 2.0 * std::numbers::pi;
  std::vector<double> kept;
  for (auto [angle, type] : found) {
    double theta = std::fmod(std::fmod(angle, turn) + turn, turn);
    if (theta > span + slack && theta - turn >= -slack) theta -= turn;
    if (theta < -slack || theta > span + slack) continue;
    const double t = std::clamp(low + theta / rate, low, high);
    bool twice = false;
    for (double other : kept) twice = twice || std::fabs(other - t) * rate <= slack;
    if (twice) continue;
    if (AddPoint(t, curve_->EvalPoint(KyrCrvParam(t)), frame, resolution, type)) kept.push_back(t);
  }
  std::sort(points_.begin(), points_.end(), [](const PointSolution& p, const PointSolution& q) {
    return p.crvParam.GetParam() < q.crvParam.GetParam();
  });
}

#include "KyrGeoSegmentIntersection.h"

#include <algorithm>
#include <cmath>

#include "KyrGeoStraightCurve.h"

KyrGeoSegmentIntersection::KyrGeoSegmentIntersection(const KyrGeoStraightCurve& first, double low1,
                                                     double high1,
                                                     const KyrGeoStraightCurve& second, double low2,
                                                     double high2, double tolerance) {
  const KyrMathVector& u = first.GetVector();
  const KyrMathVector& v = second.GetVector();
  const double slack1 = tolerance / u.Norm();
  const double slack2 = tolerance / v.Norm();

  // Carriers whose angle keeps them within the tolerance of each other along the longer
  // segment run along each other, or are parallel and apart.
  const double length = std::max((high1 - low1) * u.Norm(), (high2 - low2) * v.Norm());
  if (u.Cross(v).Norm() * length <= tolerance * u.Norm() * v.Norm()) {
    // The stretch of the first segment facing the second one: where the feet of the second
    // segment's ends fall on the first carrier.
    const double foot0 = first.ParamOf(second.PointAt(low2));
    const double foot1 = first.ParamOf(second.PointAt(high2));
    const double from = std::max(low1, std::min(foot0, foot1));
    const double to = std::min(high1, std::max(foot0, foot1));
    if (from > to + slack1) return;
    const double a = std::min(from, to), b = std::max(from, to);
    const KyrMathPoint pa = first.PointAt(a), pb = first.PointAt(b);
    if (second.DistanceTo(pa) > tolerance || second.DistanceTo(pb) > tolerance) return;
    if (pa.DistanceTo(pb) > tolerance) {
      kind_ = Kind::kOverlap;
      start1_ = a;
      end1_ = b;
      start2_ = std::clamp(second.ParamOf(pa), low2, high2);
      end2_ = std::clamp(second.ParamOf(pb), low2, high2);
    } else {
      kind_ = Kind::kPoint;
      tangent_ = true;
      param1_ = std::clamp(0.5 * (a + b), low1, high1);
      param2_ = std::clamp(second.ParamOf(first.PointAt(param1_)), low2, high2);
    }
    return;
  }

  // At an angle: the nearest points of the two carriers.
  const KyrMathVector w = first.GetOrigin() - second.GetOrigin();
  const double uu = u.Dot(u), uv = u.Dot(v), vv = v.Dot(v);
  const double uw = u.Dot(w), vw = v.Dot(w);
  const double det = uu * vv - uv * uv;
  if (det <= 0.0) return;
  const double s = (uv * vw - vv * uw) / det;
  const double t = (uu * vw - uv * uw) / det;
  if (s < low1 - slack1 || s > high1 + slack1 || t < low2 - slack2 || t > high2 + slack2) return;
  const double ss = std::clamp(s, low1, high1);
  const double tt = std::clamp(t, low2, high2);
  if (first.PointAt(ss).DistanceTo(second.PointAt(tt)) > tolerance) return;
  kind_ = Kind::kPoint;
  param1_ = ss;
  param2_ = tt;
}

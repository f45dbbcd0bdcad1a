#include "KyrGeoSegmentIntersection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyrGeoStraightCurve.h"
#include "KyrWithinResolution.h"

namespace {

// `value` put on `low` or `high` when it lies within `slack` (parameter units) of it, and
// inside [low, high] in any case.
double Snap(double value, double low, double high, double slack) {
  value = std::clamp(value, low, high);
  const double toLow = value - low, toHigh = high - value;
  if (std::min(toLow, toHigh) <= slack) return toLow <= toHigh ? low : high;
  return value;
}

// Narrows [from, to] to the s with bottom <= start + s rate <= top; false when nothing is left.
bool ClipAffine(double start, double rate, double bottom, double top, double& from, double& to) {
  if (rate == 0.0) return start >= bottom && start <= top && from <= to;
  double a = (bottom - start) / rate, b = (top - start) / rate;
  if (a > b) std::swap(a, b);
  from = std::max(from, a);
  to = std::min(to, b);
  return from <= to;
}

// Narrows [from, to] to the s with |w0 + s w1| <= tolerance; false when nothing is left.
bool ClipNear(const KyrMathVector& w0, const KyrMathVector& w1, double tolerance, double& from,
              double& to) {
  const double a = w1.Dot(w1), b = w0.Dot(w1), c = w0.Dot(w0) - tolerance * tolerance;
  if (a == 0.0) return c <= 0.0 && from <= to;
  const double discriminant = b * b - a * c;
  if (discriminant < 0.0) return false;
  const double root = std::sqrt(discriminant);
  from = std::max(from, (-b - root) / a);
  to = std::min(to, (-b + root) / a);
  return from <= to;
}

// The parameters s in [low1, high1] and t in [low2, high2] of the nearest points of the
// segments o1 + s u and o2 + t v.
void NearestParams(const KyrGeoStraightCurve& first, double low1, double high1,
                   const KyrGeoStraightCurve& second, double low2, double high2, double& s,
                   double& t) {
  const KyrMathVector& u = first.GetVector();
  const KyrMathVector& v = second.GetVector();
  const KyrMathVector w = first.GetOrigin() - second.GetOrigin();
  const double uu = u.Dot(u), uv = u.Dot(v), vv = v.Dot(v);
  const double uw = u.Dot(w), vw = v.Dot(w);
  const double det = uu * vv - uv * uv;
  s = det > 0.0 ? std::clamp((uv * vw - vv * uw) / det, low1, high1) : low1;
  t = (uv * s + vw) / vv;
  if (t < low2 || t > high2) {
    t = std::clamp(t, low2, high2);
    s = std::clamp((uv * t - uw) / uu, low1, high1);
  }
}

}  // namespace

KyrGeoSegmentIntersection::KyrGeoSegmentIntersection(const KyrGeoStraightCurve& first, double low1,
                                                     double high1,
                                                     const KyrGeoStraightCurve& second, double low2,
                                                     double high2, double within) {
  // Every comparison below reads the segments within the tolerance as the shared test does.
  const double tolerance = KyrWithinResolution::Reach(within);
  const KyrMathVector& u = first.GetVector();
  const KyrMathVector& v = second.GetVector();
  const double slack1 = tolerance / u.Norm();
  const double slack2 = tolerance / v.Norm();

  const double length = std::max((high1 - low1) * u.Norm(), (high2 - low2) * v.Norm());
  parallel_ = u.Cross(v).Norm() * length <= tolerance * u.Norm() * v.Norm();
  if (parallel_) {
    // The near stretch of the first segment: facing the second one and within the tolerance of
    // its carrier. The foot on the second carrier and the offset from it are affine in s.
    const double foot0 = second.ParamOf(first.GetOrigin());
    const double footRate = u.Dot(v) / v.SquareNorm();
    // Segments that only come within the tolerance of each other's ends touch: the stretch is
    // then taken with the second's limits widened by the tolerance.
    const KyrMathVector w0 = first.GetOrigin() - second.PointAt(foot0);
    const KyrMathVector w1 = u - v * footRate;
    // The stretch is cut where its distance reaches the tolerance itself, so that its ends lie
    // within the shared test when measured again; only a stretch that lies a rounding beyond it
    // all along is kept whole.
    const auto clipNear = [&](double& from, double& to) {
      double f = from, t = to;
      if (ClipNear(w0, w1, within, f, t)) {
        from = f;
        to = t;
        return true;
      }
      return ClipNear(w0, w1, tolerance, from, to);
    };
    double from = low1, to = high1;
    if (!ClipAffine(foot0, footRate, low2, high2, from, to) || !clipNear(from, to)) {
      from = low1;
      to = high1;
      if (!ClipAffine(foot0, footRate, low2 - slack2, high2 + slack2, from, to) ||
          !clipNear(from, to))
        return;
    }
    from = Snap(from, low1, high1, slack1);
    to = Snap(to, low1, high1, slack1);
    if ((to - from) * u.Norm() > tolerance) {
      kind_ = Kind::kOverlap;
      start1_ = from;
      end1_ = to;
      start2_ = Snap(second.ParamOf(first.PointAt(from)), low2, high2, slack2);
      end2_ = Snap(second.ParamOf(first.PointAt(to)), low2, high2, slack2);
    } else {
      kind_ = Kind::kPoint;
      tangent_ = true;
      param1_ = Snap(0.5 * (from + to), low1, high1, slack1);
      param2_ = Snap(second.ParamOf(first.PointAt(param1_)), low2, high2, slack2);
    }
    return;
  }

  double s = 0.0, t = 0.0;
  NearestParams(first, low1, high1, second, low2, high2, s, t);
  if (first.PointAt(s).DistanceTo(second.PointAt(t)) > tolerance) return;
  kind_ = Kind::kPoint;
  param1_ = Snap(s, low1, high1, slack1);
  param2_ = Snap(t, low2, high2, slack2);
}

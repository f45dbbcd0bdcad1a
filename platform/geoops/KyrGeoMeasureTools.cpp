/*
 * Finds nearest points on bounded pieces of lines and circles, and places points on edge curves.
 * The distance functions first put their interval ends in ascending order, look for the
 * unconstrained foot, then bring it back into the interval. They return the distance and write the
 * matching parameters through references. Nothing is kept between calls.
 */
#include "KyrGeoMeasureTools.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "KyrCircularCurve.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMathVector.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"

namespace {
// Below this ratio of the squared sine of their angle, two segments are treated as parallel:
// the general formula then loses its digits, and the parallel rule gives an exact nearest pair.
constexpr double kParallelSquareSine = 1.0e-20;
}  // namespace

KyrMathPoint KyrGeoMeasureTools::PositionOf(const KyrPoint* point, const char* member) {
  if (!point) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return point->GetMathPoint();
}

double KyrGeoMeasureTools::NearestOnSegment(const KyrGeoStraightCurve& carrier, double low,
                                            double high, const KyrMathPoint& point, double& param) {
  if (low > high) std::swap(low, high);
  param = std::clamp(carrier.ParamOf(point), low, high);
  return point.DistanceTo(carrier.PointAt(param));
}

double KyrGeoMeasureTools::NearestOnArc(const KyrCurve& curve, double low, double high,
                                        const KyrMathPoint& point, double& param) {
  if (low > high) std::swap(low, high);
  KyrMathPoint centre;
  KyrMathVector normal;
  const double middle = 0.5 * (low + high);
  const KyrMathPoint atMiddle = curve.EvalPoint(KyrCrvParam(middle));
  const double speed = curve.EvalFirstDerivative(KyrCrvParam(middle)).Norm();
  // Leaves before param is written. The speed is tested because it becomes the divisor of the
  // period and of the foot below; the negated comparison also catches NaN.
  if (!KyrGetCircleOfCurve(curve, centre, normal) || !(speed > 0.0)) return -1.0;
  const KyrMathVector radial = atMiddle - centre;
  const double radius = radial.Norm();
  KyrMathVector toPoint = point - centre;
  // Drops the part along the normal, leaving the direction within the circle's plane. A point on
  // the axis leaves a zero vector: no foot is then defined, and only the two ends compete.
  toPoint = toPoint - normal * toPoint.Dot(normal);
  std::vector<double> candidates{low, high};
  if (toPoint.Norm() > 0.0 && radius > 0.0) {
    const double angle = std::atan2(radial.Cross(toPoint).Dot(normal), radial.Dot(toPoint));
    // With radius 2 and speed 1 the rate is 0.5, so an angle of pi/2 lies pi parameter units past
    // the middle and a full turn takes 4 pi.
    const double rate = speed / radius;  // angle per unit of parameter
    const double period = 2.0 * std::numbers::pi / rate;
    const double foot = middle + angle / rate;
    // The angle lies within half a turn of the middle, so an interval longer than one turn can
    // also hold the foot one period away.
    for (const double t : {foot, foot - period, foot + period})
      if (t >= low && t <= high) candidates.push_back(t);
  }
  double best = -1.0;
  for (const double t : candidates) {
    // Candidates are compared by true distance on the curve. On an exact tie the earlier one
    // stays, low before high and both before the foot.
    const double distance = curve.EvalPoint(KyrCrvParam(t)).DistanceTo(point);
    if (best < 0.0 || distance < best) {
      param = t;
      best = distance;
    }
  }
  return best;
}

// The segments run P(s) = P0 + s D1 and Q(t) = Q0 + t D2 for s, t in [0, 1]; the nearest pair
// minimises |P(s) - Q(t)|, clamped to the unit square edge by edge.
double KyrGeoMeasureTools::NearestBetweenSegments(const KyrGeoStraightCurve& first, double firstLow,
                                                  double firstHigh,
                                                  const KyrGeoStraightCurve& second,
                                                  double secondLow, double secondHigh,
                                                  double& firstParam, double& secondParam) {
  if (firstLow > firstHigh) std::swap(firstLow, firstHigh);
  if (secondLow > secondHigh) std::swap(secondLow, secondHigh);
  const KyrMathPoint p0 = first.PointAt(firstLow);
  const KyrMathPoint q0 = second.PointAt(secondLow);
  const KyrMathVector d1 = first.GetVector() * (firstHigh - firstLow);
  const KyrMathVector d2 = second.GetVector() * (secondHigh - secondLow);
  const KyrMathVector r = p0 - q0;
  const double a = d1.SquareNorm();
  const double e = d2.SquareNorm();
  const double f = d2.Dot(r);
  double s = 0.0;
  double t = 0.0;
  // The zero-length cases come first because the general branch divides by both a and e. A
  // parameter not set here stays at 0, the start of its segment.
  if (a == 0.0 && e == 0.0) {
    // Two single points.
  } else if (a == 0.0) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else if (e == 0.0) {
    s = std::clamp(-d1.Dot(r) / a, 0.0, 1.0);
  } else {
    const double b = d1.Dot(d2);
    const double c = d1.Dot(r);
    const double denom = a * e - b * b;
    // denom is a * e times the squared sine of the angle, so comparing it with a * e makes the
    // test independent of the segments' lengths.
    if (denom > kParallelSquareSine * a * e) {
      s = std::clamp((b * f - c * e) / denom, 0.0, 1.0);
    } else {
      // Parallel: the ends of the second segment read on the first give the facing part.
      const double s0 = -c / a;
      // s0 and s1 place the start and end of the second segment on the first. For x from 0 to 10
      // against x from 4 to 20, they are 0.4 and 2; clipping gives 0.4 to 1, so s = 0.7, and t
      // below becomes 0.1875: both points at x = 7.
      const double s1 = (b - c) / a;
      const double lo = std::max(0.0, std::min(s0, s1));
      const double hi = std::min(1.0, std::max(s0, s1));
      if (lo <= hi) {
        s = 0.5 * (lo + hi);
      } else {
        s = std::max(s0, s1) < 0.0 ? 0.0 : 1.0;
      }
    }
    // Best t for the chosen s. If it falls outside [0, 1], t is fixed at that end and s must be
    // worked out again, since the earlier s was the best only for the unclamped t.
    t = (b * s + f) / e;
    if (t < 0.0) {
      t = 0.0;
      s = std::clamp(-c / a, 0.0, 1.0);
    } else if (t > 1.0) {
      t = 1.0;
      s = std::clamp((b - c) / a, 0.0, 1.0);
    }
  }
  firstParam = firstLow + s * (firstHigh - firstLow);
  secondParam = secondLow + t * (secondHigh - secondLow);
  if (firstLow == firstHigh) firstParam = firstLow;
  if (secondLow == secondHigh) secondParam = secondLow;
  return first.PointAt(firstParam).DistanceTo(second.PointAt(secondParam));
}

KyrPointOnEdgeCurve* KyrGeoMeasureTools::CreatePointOnEdgeCurve(KyrGeoFactory* factory,
                                                                KyrCurve* curve,
                                                                const KyrCrvParam& param,
                                                                KyrEdgeCurve* edgeCurve) {
  // Failures in this function come back as null, unlike KyrGeoEdgeCurvePoint::Create, which raises
  // an error when the same conversion fails.
  if (!factory || !curve || !edgeCurve) return nullptr;
  if (curve != edgeCurve) return factory->CreatePointOnEdgeCurve(curve, param, edgeCurve);
  // A point is placed on a member curve: the edge curve's parameter is read on its reference.
  KyrCurve* reference = edgeCurve->GetReferenceCurve();
  KyrCrvParam onReference;
  if (!reference || !edgeCurve->ConvertParam(edgeCurve, param, reference, onReference))
    return nullptr;
  return factory->CreatePointOnEdgeCurve(reference, onReference, edgeCurve);
}

#include "KyrCouplingProjection.h"

#include <algorithm>

#include "KyrBSplineCurve.h"
#include "KyrCrvLimits.h"
#include "KyrCurveNearest.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoEdgeCurvePoint.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrLimitedCurve.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSplineCarrier.h"
#include "KyrSplineDistance.h"

namespace {
constexpr const char* kCreator = "KyrCreateCouplingProjection";
constexpr const char* kRun = "KyrCouplingProjection::Run";
// Points of each stretch checked against the other curve, between its two ends.
constexpr int kStretchSamples = 16;

// The distance from `point` to `curve` between `low` and `high`, its nearest parameter in
// `param`: the foot on a straight curve (clamped to the limits), the global nearest point on a
// curve a B-spline curve carries (KyrSplineDistance), the nearest point of the samples refined
// otherwise (KyrNearestOnCurve).
double NearestOn(KyrCurve* curve, double low, double high, const KyrMathPoint& point,
                 double& param) {
  if (low > high) std::swap(low, high);
  KyrGeoStraightCurve carrier;
  if (KyrGeoStraightCurve::Of(curve, carrier)) {
    param = std::clamp(carrier.ParamOf(point), low, high);
    return curve->EvalPoint(KyrCrvParam(param)).DistanceTo(point);
  }
  KyrSplineCarrier spline;
  if (KyrSplineCarrier::Of(curve, spline)) {
    const double at[3] = {point.GetX(), point.GetY(), point.GetZ()};
    double onSpline = 0.0;
    const double distance = KyrSplineDistance::NearestToPoint(
        spline.GetSpline()->GetData(), spline.ToSpline(low), spline.ToSpline(high), at, onSpline);
    param = spline.FromSpline(onSpline);
    return distance;
  }
  return KyrNearestOnCurve(*curve, low, high, point, param);
}

// Whether every sample of `curve` strictly between `from` and `to` lies within `resolution` of
// `other` between `otherFrom` and `otherTo`.
bool Follows(KyrCurve* curve, double from, double to, KyrCurve* other, double otherFrom,
             double otherTo, double resolution) {
  for (int i = 1; i < kStretchSamples; ++i) {
    const double t = from + (to - from) * i / kStretchSamples;
    double foot = otherFrom;
    if (NearestOn(other, otherFrom, otherTo, curve->EvalPoint(KyrCrvParam(t)), foot) > resolution)
      return false;
  }
  return true;
}
}  // namespace

KyrCouplingProjection::KyrCouplingProjection(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrEdgeCurve* first, KyrPointOnEdgeCurve* firstPoint,
                                             KyrEdgeCurve* second, KyrPointOnEdgeCurve* secondPoint,
                                             const KyrMathVector& direction)
    : KyrGeoOperator(factory, configuration, "KyrCouplingProjection", kKyrGeoSkillStandard),
      curves_{first, second},
      points_{firstPoint, secondPoint},
      direction_(direction) {
  if (!factory || !first || !second)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  KyrGeoEdgeCurvePoint::ParamOf(firstPoint, first, kCreator);
  KyrGeoEdgeCurvePoint::ParamOf(secondPoint, second, kCreator);
}

KyrCouplingProjection::~KyrCouplingProjection() = default;

KyrCouplingProjection* KyrCreateCouplingProjection(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* first,
    KyrPointOnEdgeCurve* firstPoint, KyrEdgeCurve* second, KyrPointOnEdgeCurve* secondPoint,
    const KyrMathVector& direction) {
  return new KyrCouplingProjection(factory, configuration, first, firstPoint, second, secondPoint,
                                   direction);
}

void KyrCouplingProjection::SetLimits(int mode, KyrPointOnEdgeCurve* low,
                                      KyrPointOnEdgeCurve* high) {
  constexpr const char* kMember = "KyrCouplingProjection::SetLimits";
  if (mode != 0 && mode != 1)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kMember);
  const double a = KyrGeoEdgeCurvePoint::ParamOf(low, curves_[mode], kMember);
  const double b = KyrGeoEdgeCurvePoint::ParamOf(high, curves_[mode], kMember);
  limits_[mode] = Limits{true, std::min(a, b), std::max(a, b)};
  ResetRun();
}

bool KyrCouplingProjection::Inside(int mode, double param, double slack) const {
  const Limits& limits = limits_[mode];
  return !limits.set || (param >= limits.low - slack && param <= limits.high + slack);
}

void KyrCouplingProjection::LimitsOf(int mode, double& low, double& high) const {
  if (limits_[mode].set) {
    low = limits_[mode].low;
    high = limits_[mode].high;
    return;
  }
  KyrCrvLimits whole;
  curves_[mode]->GetLimits(whole);
  low = whole.GetLow().GetParam();
  high = whole.GetHigh().GetParam();
}

int KyrCouplingProjection::RunOperator() {
  coupled_ = false;
  edgeCurve_ = nullptr;
  const double resolution = GetFactory()->GetResolution();
  const KyrMathPoint p = points_[0]->GetMathPoint();
  const KyrMathPoint q = points_[1]->GetMathPoint();
  double params[2];
  double slacks[2];
  for (int k = 0; k < 2; ++k) {
    params[k] = KyrGeoEdgeCurvePoint::ParamOf(points_[k], curves_[k], kRun);
    // The resolution read as a parameter span on the curve: one unit of parameter covers the
    // length of the straight carrier's vector; a curve of another kind takes it as it is.
    KyrGeoStraightCurve carrier;
    const double unit =
        KyrGeoStraightCurve::Of(curves_[k], carrier) ? carrier.GetVector().Norm() : 1.0;
    slacks[k] = unit > 0.0 ? resolution / unit : resolution;
  }
  if (!Inside(0, params[0], slacks[0]) || !Inside(1, params[1], slacks[1])) return 0;
  if (p.DistanceTo(q) <= resolution) {
    coupled_ = true;
    return 0;
  }
  KyrGeoStraightCurve first, second;
  if (KyrGeoStraightCurve::Of(curves_[0], first) && KyrGeoStraightCurve::Of(curves_[1], second) &&
      (first.DistanceTo(q) > resolution || second.DistanceTo(p) > resolution))
    return 0;
  return RunOnStretch(params, resolution);
}

int KyrCouplingProjection::RunOnStretch(const double* params, double resolution) {
  // The second point's foot on the first curve and the first point's foot on the second one
  // close the stretch that the two curves would share; each stretch must then run along the
  // other curve's stretch all its way.
  double low[2], high[2];
  for (int k = 0; k < 2; ++k) LimitsOf(k, low[k], high[k]);
  double firstEnd = params[0];
  double secondStart = params[1];
  if (NearestOn(curves_[0], low[0], high[0], points_[1]->GetMathPoint(), firstEnd) > resolution)
    return 0;
  if (NearestOn(curves_[1], low[1], high[1], points_[0]->GetMathPoint(), secondStart) > resolution)
    return 0;
  if (firstEnd == params[0] || secondStart == params[1]) return 0;
  if (!Follows(curves_[0], params[0], firstEnd, curves_[1], secondStart, params[1], resolution) ||
      !Follows(curves_[1], secondStart, params[1], curves_[0], params[0], firstEnd, resolution))
    return 0;
  coupled_ = true;
  // The edge curve of the shared piece runs on the first curve from the first point to the
  // second point's foot, the second curve merged onto it when a linear map of the parameters
  // holds it; otherwise the piece is carried by the first curve alone.
  const KyrCrvLimits firstStretch(KyrCrvParam(std::min(params[0], firstEnd)),
                                  KyrCrvParam(std::max(params[0], firstEnd)));
  const KyrCrvLimits secondStretch(KyrCrvParam(std::min(secondStart, params[1])),
                                   KyrCrvParam(std::max(secondStart, params[1])));
  KyrLimitedCurve* piece = KyrCreateLimitedCurve(GetFactory(), curves_[0], firstStretch);
  if (!piece) return 0;
  edgeCurve_ = KyrGeoFactoryProtected(GetFactory())
                   .CreateMergedCurve(piece, firstStretch, curves_[1], secondStretch);
  if (!edgeCurve_) edgeCurve_ = GetFactory()->CreateEdgeCurve(piece);
  return 0;
}

bool KyrCouplingProjection::GetCoupling() const {
  RequireRun("KyrCouplingProjection::GetCoupling");
  return coupled_;
}

KyrEdgeCurve* KyrCouplingProjection::GetEdgeCurve() const {
  RequireRun("KyrCouplingProjection::GetEdgeCurve");
  return edgeCurve_;
}

KyrPointOnEdgeCurve* KyrCouplingProjection::GetCouplingPoint() const {
  RequireRun("KyrCouplingProjection::GetCouplingPoint");
  return coupled_ ? points_[0] : nullptr;
}

KyrPointOnEdgeCurve* KyrCouplingProjection::GetPOECToProject() const {
  RequireRun("KyrCouplingProjection::GetPOECToProject");
  return coupled_ ? points_[1] : nullptr;
}

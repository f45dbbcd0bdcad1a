/*
 * Finds the feet of a point on a straight or spline-carried curve, orthogonally or along a
 * direction. The constructor settles which kind of curve it has and fixes the limits. RunOperator
 * then clears the old solutions and either solves the straight case in closed form or hands over
 * to RunOnSpline. Both store only a parameter and a distance per solution. The readers go through
 * Current, which demands a run first, and positions are evaluated again from the curve when asked
 * for.
 */
#include "KyrProjectionPtCrv.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMathDirection.h"
#include "KyrPoint.h"
#include "KyrPointOnCurve.h"
#include "KyrSplineDistance.h"
#include "KyrWithinResolution.h"

KyrProjectionPtCrv::KyrProjectionPtCrv(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       const KyrMathPoint& point, KyrCurve* curve,
                                       const KyrCrvLimits* limits,
                                       const KyrMathDirection* direction, int skill)
    : KyrGeoOperator(factory, configuration, "KyrProjectionPtCrv", skill),
      point_(point),
      curve_(curve),
      hasDirection_(direction != nullptr),
      direction_(direction ? direction->GetVector() : KyrMathVector()) {
  if (!factory || !curve || (direction && direction->IsNull()))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateProjection");
  KyrGeoStraightCurve carrier;
  // The straight test comes first, so spline_ is filled only for a curve that fails it.
  // RunOperator relies on this to choose its branch. The carrier found here is only a test result
  // and is built again at each run.
  if (!KyrGeoStraightCurve::Of(curve, carrier) && !KyrSplineCarrier::Of(curve, spline_))
    ThrowUnsupportedOperands("KyrCreateProjection");
  if (limits) {
    limits_ = *limits;
  } else {
    // The curve's limits are read once, at creation; later runs use this copy even if the curve's
    // own limits have changed.
    curve->GetLimits(limits_);
  }
}

KyrProjectionPtCrv::~KyrProjectionPtCrv() = default;

KyrProjectionPtCrv* KyrCreateProjection(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        const KyrMathPoint& point, KyrCurve* curve,
                                        const KyrCrvLimits* limits,
                                        const KyrMathDirection* direction, int skill) {
  return new KyrProjectionPtCrv(factory, configuration, point, curve, limits, direction, skill);
}

KyrProjectionPtCrv* KyrCreateProjection(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        const KyrPoint* point, KyrCurve* curve,
                                        const KyrCrvLimits* limits,
                                        const KyrMathDirection* direction, int skill) {
  // The position is read once and kept by value in point_, so moving the KyrPoint afterwards does
  // not move the projected point.
  return new KyrProjectionPtCrv(factory, configuration,
                                KyrGeoMeasureTools::PositionOf(point, "KyrCreateProjection"), curve,
                                limits, direction, skill);
}

void KyrProjectionPtCrv::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  ResetRun();
}

// The foot is the carrier's parameter nearest to the point, or along a direction the one
// nearest to the line through the point along it (a solution when that line passes within the
// tolerance; none when it runs along the carrier, which it then misses or follows all along).
int KyrProjectionPtCrv::RunOperator() {
  solutions_.Clear();
  if (spline_.GetSpline()) return RunOnSpline();
  KyrGeoStraightCurve carrier;
  KyrGeoStraightCurve::Of(curve_, carrier);
  const double tolerance =
      KyrWithinResolution::Reach(std::max(tolerance_, GetFactory()->GetResolution()));
  double foot = carrier.ParamOf(point_);
  if (hasDirection_) {
    const KyrMathVector across = carrier.GetVector().Cross(direction_);
    const double angle = GetFactory()->GetTolerance().GetAngleTolerance();
    // The length of the cross product is the product of the lengths times the sine of the angle,
    // with direction_ taken as a unit vector. Leaving here also keeps the division below away from
    // a zero square norm.
    if (across.Norm() <= carrier.GetVector().Norm() * std::sin(angle)) return 0;
    const KyrMathVector offset = (carrier.GetOrigin() - point_).Cross(direction_);
    // The carrier point at t is |offset + across * t| away from the line, and this t minimises it.
    // With origin (0,0,0), vector (2,0,0), direction (0,0,1) and point (3,0,5), across is (0,-2,0)
    // and offset (0,3,0), so foot is 6/4 = 1.5, the position (3,0,0).
    foot = -offset.Dot(across) / across.SquareNorm();
    if ((offset + across * foot).Norm() > tolerance) return 0;
  }
  // The tolerance is a length while foot is a parameter, and one unit of parameter covers the
  // vector's norm. With a norm of 2, a tolerance of 0.01 widens the limits by 0.005.
  if (!limits_.IsContaining(KyrCrvParam(foot), tolerance / carrier.GetVector().Norm())) return 0;
  const KyrCrvParam param(
      std::clamp(foot, limits_.GetLow().GetParam(), limits_.GetHigh().GetParam()));
  // The distance is measured after the clamp, so it belongs to the parameter stored and not to a
  // foot slightly beyond the limits.
  solutions_.Add(param, point_.DistanceTo(curve_->EvalPoint(param)));
  return 0;
}

// The feet on a B-spline curve inside the limits, the nearest first; along a direction only
// those where the line through the point passes within the tolerance and does not run along the
// curve.
int KyrProjectionPtCrv::RunOnSpline() {
  const double tolerance =
      KyrWithinResolution::Reach(std::max(tolerance_, GetFactory()->GetResolution()));
  const double point[3] = {point_.GetX(), point_.GetY(), point_.GetZ()};
  const double direction[3] = {direction_.GetX(), direction_.GetY(), direction_.GetZ()};
  std::vector<double> feet;
  // Feet works in the spline's own parameter, so the limits are converted on the way in and each
  // foot is converted back below before curve_ is evaluated.
  KyrSplineDistance::Feet(spline_.GetSpline()->GetData(),
                          spline_.ToSpline(limits_.GetLow().GetParam()),
                          spline_.ToSpline(limits_.GetHigh().GetParam()), point,
                          hasDirection_ ? direction : nullptr, feet);
  std::vector<std::pair<double, double>> found;
  const double angle = GetFactory()->GetTolerance().GetAngleTolerance();
  for (double s : feet) {
    const double t = spline_.FromSpline(s);
    const KyrCrvParam param(t);
    const KyrMathPoint at = curve_->EvalPoint(param);
    if (hasDirection_) {
      const KyrMathVector tangent = curve_->EvalFirstDerivative(param);
      const KyrMathVector across = tangent.Cross(direction_);
      // Both norms scale the bound because the tangent's length varies along the curve. A null
      // tangent gives 0 <= 0 and is skipped too.
      if (across.Norm() <= tangent.Norm() * direction_.Norm() * std::sin(angle)) continue;
      // A locally nearest place can still be far from the line. The cross product is that gap
      // times the direction's norm, hence the scaled tolerance.
      if ((at - point_).Cross(direction_).Norm() > tolerance * direction_.Norm()) continue;
    }
    found.emplace_back(point_.DistanceTo(at), t);
  }
  // In the curve's parameter order (the map to the spline may reverse it), then nearest first.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
  // This sort must be stable to keep parameter order among equal distances. Feet (5, t=3), (2,
  // t=7), (5, t=1) become t=1, 3, 7 after the first sort and t=7, 1, 3 after this one.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, t] : found) solutions_.Add(KyrCrvParam(t), distance);
  return 0;
}

int KyrProjectionPtCrv::GetNumberOfSolutions() const {
  RequireRun("KyrProjectionPtCrv::GetNumberOfSolutions");
  return solutions_.Count();
}

void KyrProjectionPtCrv::Beginning() { solutions_.Beginning(); }

bool KyrProjectionPtCrv::Next() {
  RequireRun("KyrProjectionPtCrv::Next");
  return solutions_.Next();
}

const KyrProjectionPtCrv::Solution& KyrProjectionPtCrv::Current(const char* member) const {
  // The run is checked before the cursor, so reading too early is reported as such and not as a
  // missing current solution.
  RequireRun(member);
  return solutions_.Current(member);
}

KyrCrvParam KyrProjectionPtCrv::GetParam() const {
  return Current("KyrProjectionPtCrv::GetParam").param;
}

double KyrProjectionPtCrv::GetDistance() const {
  return Current("KyrProjectionPtCrv::GetDistance").distance;
}

KyrMathPoint KyrProjectionPtCrv::GetMathPoint() const {
  return curve_->EvalPoint(Current("KyrProjectionPtCrv::GetMathPoint").param);
}

KyrPointOnCurve* KyrProjectionPtCrv::GetPoint() const {
  return GetFactory()->CreatePointOnCurve(curve_, Current("KyrProjectionPtCrv::GetPoint").param);
}

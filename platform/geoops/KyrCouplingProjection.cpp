/*
 * Decides whether two points, each on its own edge curve, couple the curves by coinciding within
 * the factory's resolution. Points outside the optional limits, or straight curves whose points
 * lie off each other's lines, are answered as not coupled. Distinct points that this does not rule
 * out end in the not-yet-built error. After a coupled run the two points given at construction are
 * themselves the answer.
 */
#include "KyrCouplingProjection.h"

#include <algorithm>

#include "KyrEdgeCurve.h"
#include "KyrGeoEdgeCurvePoint.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrPointOnEdgeCurve.h"

namespace {
constexpr const char* kCreator = "KyrCreateCouplingProjection";
constexpr const char* kRun = "KyrCouplingProjection::Run";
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
  // Called only for the check that each point belongs to its curve; the parameters are read again
  // in the run.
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

// `mode` selects the curve that is limited, 0 for the first and 1 for the second, and it is
// checked before it indexes the arrays. The points may come in either order: parameters 7 and 3
// are stored as low 3 and high 7. A second call for the same curve replaces its limits.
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

// A curve without limits accepts every parameter. Otherwise both bounds are inclusive and widened
// by `slack`: limits 3 to 7 with slack 0.1 accept 7.1 but not 7.2.
bool KyrCouplingProjection::Inside(int mode, double param, double slack) const {
  const Limits& limits = limits_[mode];
  return !limits.set || (param >= limits.low - slack && param <= limits.high + slack);
}

int KyrCouplingProjection::RunOperator() {
  coupled_ = false;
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
    // With resolution 0.001 and a carrier vector of length 10, the slack is 0.0001 of parameter. A
    // zero vector would divide by zero, so the plain resolution is used instead.
    slacks[k] = unit > 0.0 ? resolution / unit : resolution;
  }
  // Limits come before distance, so even coinciding points are not coupled when one of them lies
  // outside.
  if (!Inside(0, params[0], slacks[0]) || !Inside(1, params[1], slacks[1])) return 0;
  // Coinciding points settle the answer for curves of any kind, before straightness matters.
  if (p.DistanceTo(q) <= resolution) {
    coupled_ = true;
    return 0;
  }
  // Both curves must be straight for this early answer. If either point is off the other's line,
  // the lines cannot share a stretch holding both points; when each lies on the other's line,
  // control goes on to the error below.
  KyrGeoStraightCurve first, second;
  if (KyrGeoStraightCurve::Of(curves_[0], first) && KyrGeoStraightCurve::Of(curves_[1], second) &&
      (first.DistanceTo(q) > resolution || second.DistanceTo(p) > resolution))
    return 0;
  KYR_NOT_YET_BUILT("KyrCouplingProjection::RunOperator (a stretch shared by the two curves)");
}

bool KyrCouplingProjection::GetCoupling() const {
  RequireRun("KyrCouplingProjection::GetCoupling");
  return coupled_;
}

// A completed run couples the curves at a point only, so there is no shared curve to give, but the
// run is still required.
KyrEdgeCurve* KyrCouplingProjection::GetEdgeCurve() const {
  RequireRun("KyrCouplingProjection::GetEdgeCurve");
  return nullptr;
}

// Answers the first curve's point, and GetPOECToProject the second's; both are null when the run
// found no coupling.
KyrPointOnEdgeCurve* KyrCouplingProjection::GetCouplingPoint() const {
  RequireRun("KyrCouplingProjection::GetCouplingPoint");
  return coupled_ ? points_[0] : nullptr;
}

KyrPointOnEdgeCurve* KyrCouplingProjection::GetPOECToProject() const {
  RequireRun("KyrCouplingProjection::GetPOECToProject");
  return coupled_ ? points_[1] : nullptr;
}

/*
 * Measures how far a point in space lies from a limited curve and keeps the nearest point as a
 * solution when it is within tolerance. The constructor admits only curves that one of four
 * measuring methods can handle, and RunOperator later picks the method by the same tests. The
 * setters change the inputs and call ResetRun, so a new Run must come before results are read
 * again. A run fills solutions_, Beginning and Next move through it, and the getters read the
 * current entry through Current. Solutions hold a parameter of the given curve and a distance;
 * positions and point objects are made from that parameter on request.
 */
#include "KyrInclusionPtCrv.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrCircularCurve.h"
#include "KyrCurve.h"
#include "KyrCurveNearest.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrInclusionPtPCrv.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrPEllipse.h"
#include "KyrPSpline.h"
#include "KyrPoint.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSplineDistance.h"
#include "KyrWithinResolution.h"

namespace {

// The curves measured by the nearest point of their image: a p-spline (a marched branch read on
// one of its surfaces), a p-circle that is not a circle of space (an ellipse of a plane's
// parameters, as a slanted cylinder cuts a plane, or a p-circle of a curved surface) and a
// p-ellipse (the same section read on the cylinder).
bool MeasuredOnItsImage(const KyrCurve& curve) {
  // A p-circle that is circular in space is left out here because RunCircular handles it. This
  // test is used by both the constructor and RunOperator, so a kind added here is accepted and
  // measured alike.
  return dynamic_cast<const KyrPSpline*>(&curve) || dynamic_cast<const KyrPEllipse*>(&curve) ||
         (curve.IsATypeOf(KyrGeometricTypes::kPCircle) && !KyrIsCircularCurve(curve));
}

}  // namespace

KyrInclusionPtCrv::KyrInclusionPtCrv(KyrGeoFactory* factory,
                                     KyrSoftwareConfiguration* configuration,
                                     const KyrMathPoint& point, KyrEdgeCurve* edgeCurve,
                                     KyrCurve* curve, double tolerance, int skill)
    : KyrGeoOperator(factory, configuration, "KyrInclusionPtCrv", skill),
      point_(point),
      edgeCurve_(edgeCurve),
      curve_(curve),
      tolerance_(tolerance) {
  // A null edge curve is allowed and only rules out GetPointOnEdgeCurve. A given one must hold the
  // curve, since solutions are later placed on both.
  if (!factory || !curve || (edgeCurve && !edgeCurve->HasCurve(curve)))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateInclusion");
  KyrGeoStraightCurve carrier;
  // The order matters: spline_ is filled as a side effect of the third test, which is reached only
  // when the curve is neither straight nor circular. RunOperator relies on this when it looks at
  // spline_ first. The carrier is needed here only for the yes or no answer and is built again in
  // each run.
  if (!KyrGeoStraightCurve::Of(curve, carrier) && !KyrIsCircularCurve(*curve) &&
      !KyrSplineCarrier::Of(curve, spline_) && !MeasuredOnItsImage(*curve))
    ThrowUnsupportedOperands("KyrCreateInclusion");
}

KyrInclusionPtCrv::~KyrInclusionPtCrv() = default;

KyrInclusionPtCrv* KyrCreateInclusion(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrMathPoint& point, KyrEdgeCurve* edgeCurve,
                                      KyrCurve* curve, double tolerance, int skill) {
  return new KyrInclusionPtCrv(factory, configuration, point, edgeCurve, curve, tolerance, skill);
}

KyrInclusionPtCrv* KyrCreateInclusion(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrPoint* point, KyrEdgeCurve* edgeCurve,
                                      KyrCurve* curve, double tolerance, int skill) {
  return new KyrInclusionPtCrv(factory, configuration,
                               KyrGeoMeasureTools::PositionOf(point, "KyrCreateInclusion"),
                               edgeCurve, curve, tolerance, skill);
}

KyrInclusionPtCrv* KyrCreateInclusion(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrMathPoint& point, KyrCurve* curve, double tolerance,
                                      int skill) {
  // The p-curve test comes first so that the result can also give surface parameters. A null curve
  // fails both casts and is refused by the constructor with kBadArgument.
  if (auto* pcurve = dynamic_cast<KyrPCurve*>(curve))
    return new KyrInclusionPtPCrv(factory, configuration, point, pcurve, tolerance, skill);
  return new KyrInclusionPtCrv(factory, configuration, point, dynamic_cast<KyrEdgeCurve*>(curve),
                               curve, tolerance, skill);
}

KyrInclusionPtCrv* KyrCreateInclusion(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrPoint* point, KyrCurve* curve, double tolerance,
                                      int skill) {
  return KyrCreateInclusion(factory, configuration,
                            KyrGeoMeasureTools::PositionOf(point, "KyrCreateInclusion"), curve,
                            tolerance, skill);
}

// Once called, limitsSet_ stays true, so the curve's own limits are no longer read by later runs.
void KyrInclusionPtCrv::SetLimits(const KyrCrvLimits& limits) {
  limits_ = limits;
  limitsSet_ = true;
  ResetRun();
}

void KyrInclusionPtCrv::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  ResetRun();
}

// The stored tolerance is kept as given and raised only when read. With a resolution of 0.001, a
// tolerance of 0.0005 gives 0.001, while 0.01 stays 0.01.
double KyrInclusionPtCrv::GetTolerance() const {
  return std::max(tolerance_, GetFactory()->GetResolution());
}

void KyrInclusionPtCrv::SetPoint(const KyrMathPoint& point) {
  point_ = point;
  ResetRun();
}

// The nearest point of the limited segment or arc; a solution within the tolerance.
int KyrInclusionPtCrv::RunOperator() {
  // The operator can be run again after a setter, so the solutions of the previous run must go
  // first or they would be counted with the new one.
  solutions_.Clear();
  KyrGeoStraightCurve carrier;
  KyrCrvLimits limits = limits_;
  // Read at each run rather than stored, so limits_ keeps only what SetLimits gave.
  if (!limitsSet_) curve_->GetLimits(limits);
  if (spline_.GetSpline()) {
    // The global nearest point of the stretch.
    const double point[3] = {point_.GetX(), point_.GetY(), point_.GetZ()};
    double onSpline = 0.0;
    // The limits are converted to the spline's own parameters for the search, and the result is
    // converted back before it is stored, because callers read parameters of the given curve. The
    // distance is a length in space and needs no conversion.
    const double distance = KyrSplineDistance::NearestToPoint(
        spline_.GetSpline()->GetData(), spline_.ToSpline(limits.GetLow().GetParam()),
        spline_.ToSpline(limits.GetHigh().GetParam()), point, onSpline);
    // A point that is too far adds nothing, yet the run still answers 0: it succeeded with no
    // solutions.
    if (KyrWithinResolution::IsWithin(distance, GetTolerance()))
      solutions_.Add(KyrCrvParam(spline_.FromSpline(onSpline)), distance);
    return 0;
  }
  if (MeasuredOnItsImage(*curve_)) {
    // The nearest point of its image between the limits.
    double param = 0.0;
    const double distance = KyrNearestOnCurve(*curve_, limits.GetLow().GetParam(),
                                              limits.GetHigh().GetParam(), point_, param);
    if (KyrWithinResolution::IsWithin(distance, GetTolerance()))
      solutions_.Add(KyrCrvParam(param), distance);
    return 0;
  }
  // The constructor let through four kinds only, so a curve that is not spline-carried, not
  // measured on its image and not straight must be circular.
  if (!KyrGeoStraightCurve::Of(curve_, carrier)) {
    RunCircular(limits.GetLow().GetParam(), limits.GetHigh().GetParam());
    return 0;
  }
  double param = 0.0;
  // On a line whose parameter is a length, with limits 0 to 10, a point on its extension at 12 has
  // its nearest point at 10 and a distance of 2. It is a solution with tolerance 3 but not with
  // tolerance 1.
  const double distance = KyrGeoMeasureTools::NearestOnSegment(
      carrier, limits.GetLow().GetParam(), limits.GetHigh().GetParam(), point_, param);
  if (KyrWithinResolution::IsWithin(distance, GetTolerance()))
    solutions_.Add(KyrCrvParam(param), distance);
  return 0;
}

// Each branch of the run adds at most one solution, so the count is 0 or 1 for every handled
// curve.
int KyrInclusionPtCrv::GetNumberOfPoints() const {
  RequireRun("KyrInclusionPtCrv::GetNumberOfPoints");
  return solutions_.Count();
}

// Unlike Next, this does not require a run, as it only moves the cursor.
void KyrInclusionPtCrv::Beginning() { solutions_.Beginning(); }

bool KyrInclusionPtCrv::Next() {
  RequireRun("KyrInclusionPtCrv::Next");
  return solutions_.Next();
}

// The run is checked before the cursor, so reading too early is reported as such and not as a lack
// of a current solution. The reference points into solutions_, which the next run clears; `member`
// names the caller for the error.
const KyrInclusionPtCrv::Solution& KyrInclusionPtCrv::Current(const char* member) const {
  RequireRun(member);
  return solutions_.Current(member);
}

KyrCrvParam KyrInclusionPtCrv::GetParam() const {
  return Current("KyrInclusionPtCrv::GetParam").param;
}

double KyrInclusionPtCrv::GetDistance() const {
  return Current("KyrInclusionPtCrv::GetDistance").distance;
}

KyrMathPoint KyrInclusionPtCrv::GetMathPoint() const {
  return curve_->EvalPoint(Current("KyrInclusionPtCrv::GetMathPoint").param);
}

KyrPointOnCurve* KyrInclusionPtCrv::GetPoint() const {
  return GetFactory()->CreatePointOnCurve(curve_, Current("KyrInclusionPtCrv::GetPoint").param);
}

// The solution is fetched before the edge curve is checked, so a missing run or current solution
// is reported first.
KyrPointOnEdgeCurve* KyrInclusionPtCrv::GetPointOnEdgeCurve() const {
  const Solution& solution = Current("KyrInclusionPtCrv::GetPointOnEdgeCurve");
  if (!edgeCurve_)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrInclusionPtCrv::GetPointOnEdgeCurve");
  return KyrGeoMeasureTools::CreatePointOnEdgeCurve(GetFactory(), curve_, solution.param,
                                                    edgeCurve_);
}

// A circular curve is affine in its angle: its nearest point is read on its circle
// (KyrGeoMeasureTools::NearestOnArc).
void KyrInclusionPtCrv::RunCircular(double low, double high) {
  double param = 0.0;
  const double distance = KyrGeoMeasureTools::NearestOnArc(*curve_, low, high, point_, param);
  // A negative distance is treated as no result. Without the first test it would pass as being
  // below the tolerance and add a false solution.
  if (distance >= 0.0 && KyrWithinResolution::IsWithin(distance, GetTolerance()))
    solutions_.Add(KyrCrvParam(param), distance);
}

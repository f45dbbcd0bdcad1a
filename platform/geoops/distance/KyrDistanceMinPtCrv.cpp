/*
 * Finds the point of a bounded curve nearest to a given point, with its parameter and distance.
 * The constructor settles which curves are accepted and remembers the spline carrier if one is
 * needed; RunOperator then picks the spline, straight or circular computation and stores distance_
 * and param_ for the getters. Each setter resets the run, so Run must come again before results
 * are read.
 */
#include "KyrDistanceMinPtCrv.h"

#include <limits>

#include "KyrBSplineCurve.h"
#include "KyrCircularCurve.h"
#include "KyrCurve.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrPoint.h"
#include "KyrSplineCarrier.h"
#include "KyrSplineDistance.h"
#include "KyrWithinResolution.h"

KyrDistanceMinPtCrv::KyrDistanceMinPtCrv(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         const KyrMathPoint& point, KyrCurve* curve, int skill)
    : KyrGeoOperator(factory, configuration, "KyrDistanceMinPtCrv", skill),
      point_(point),
      curve_(curve),
      tolerance_(std::numeric_limits<double>::infinity()) {
  if (!factory || !curve)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateDistanceMin");
  KyrGeoStraightCurve carrier;
  // The tests stop at the first match, so spline_ is filled only for a curve that is neither
  // straight nor circular. RunOperator relies on this: a spline found in spline_ selects the
  // spline branch before the other kinds are looked at.
  if (!KyrGeoStraightCurve::Of(curve, carrier) && !KyrIsCircularCurve(*curve) &&
      !KyrSplineCarrier::Of(curve, spline_))
    ThrowUnsupportedOperands("KyrCreateDistanceMin");
}

KyrDistanceMinPtCrv::~KyrDistanceMinPtCrv() = default;

KyrDistanceMinPtCrv* KyrCreateDistanceMin(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          const KyrMathPoint& point, KyrCurve* curve, int skill) {
  return new KyrDistanceMinPtCrv(factory, configuration, point, curve, skill);
}

KyrDistanceMinPtCrv* KyrCreateDistanceMin(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          const KyrPoint* point, KyrCurve* curve, int skill) {
  // The position is taken once, here; the operator keeps coordinates, not the KyrPoint, and only
  // SetPoint replaces them.
  return new KyrDistanceMinPtCrv(factory, configuration,
                                 KyrGeoMeasureTools::PositionOf(point, "KyrCreateDistanceMin"),
                                 curve, skill);
}

void KyrDistanceMinPtCrv::SetLimits(const KyrCrvLimits& limits) {
  limits_ = limits;
  limitsSet_ = true;
  ResetRun();
}

void KyrDistanceMinPtCrv::SetTolerance(double tolerance) {
  // The search itself does not use the tolerance; only GetNumberOfSolutions compares with it.
  tolerance_ = tolerance;
  ResetRun();
}

void KyrDistanceMinPtCrv::SetPoint(const KyrMathPoint& point) {
  point_ = point;
  ResetRun();
}

int KyrDistanceMinPtCrv::RunOperator() {
  KyrGeoStraightCurve carrier;
  // Works on a copy, so the curve's own limits are read afresh at each Run and limits_ keeps only
  // what SetLimits gave.
  KyrCrvLimits limits = limits_;
  if (!limitsSet_) curve_->GetLimits(limits);
  double param = limits.GetLow().GetParam();
  if (spline_.GetSpline()) {
    const double point[3] = {point_.GetX(), point_.GetY(), point_.GetZ()};
    double onSpline = 0.0;
    // The search runs in the spline's parameters, so limits go in through ToSpline and the result
    // comes back through FromSpline. If FromSpline(s) were 10 + 2s, limits 10 to 14 would be
    // searched as 0 to 2, and a nearest point at 1.5 would give param 13.
    distance_ = KyrSplineDistance::NearestToPoint(
        spline_.GetSpline()->GetData(), spline_.ToSpline(limits.GetLow().GetParam()),
        spline_.ToSpline(limits.GetHigh().GetParam()), point, onSpline);
    param = spline_.FromSpline(onSpline);
  } else if (KyrGeoStraightCurve::Of(curve_, carrier)) {
    distance_ = KyrGeoMeasureTools::NearestOnSegment(carrier, limits.GetLow().GetParam(),
                                                     limits.GetHigh().GetParam(), point_, param);
  } else {
    distance_ = KyrGeoMeasureTools::NearestOnArc(*curve_, limits.GetLow().GetParam(),
                                                 limits.GetHigh().GetParam(), point_, param);
    // A circular curve with no circle there (a parallel of radius 0) has one point.
    if (distance_ < 0.0) distance_ = curve_->EvalPoint(KyrCrvParam(param)).DistanceTo(point_);
  }
  param_ = KyrCrvParam(param);
  return 0;
}

int KyrDistanceMinPtCrv::GetNumberOfSolutions() const {
  RequireRun("KyrDistanceMinPtCrv::GetNumberOfSolutions");
  // A distance beyond the tolerance gives 0 solutions, yet the other getters still answer: at
  // distance 5 with tolerance 2, GetDistance returns 5.
  return KyrWithinResolution::IsWithin(distance_, tolerance_) ? 1 : 0;
}

double KyrDistanceMinPtCrv::GetDistance() const {
  RequireRun("KyrDistanceMinPtCrv::GetDistance");
  return distance_;
}

KyrCrvParam KyrDistanceMinPtCrv::GetParam() const {
  RequireRun("KyrDistanceMinPtCrv::GetParam");
  return param_;
}

KyrMathPoint KyrDistanceMinPtCrv::GetMathPoint() const {
  RequireRun("KyrDistanceMinPtCrv::GetMathPoint");
  // Evaluated on the curve at each call, so the curve must outlive the operator's use.
  return curve_->EvalPoint(param_);
}

KyrDistanceMinPtCrv* KyrPGMCreateDistanceMin(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             const KyrMathPoint& point, KyrCurve* curve,
                                             int skill) {
  return KyrCreateDistanceMin(factory, configuration, point, curve, skill);
}

KyrDistanceMinPtCrv* KyrPGMCreateDistanceMin(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             const KyrPoint* point, KyrCurve* curve, int skill) {
  return KyrCreateDistanceMin(factory, configuration, point, curve, skill);
}

#include "KyrDistanceMinCrvCrv.h"

#include <limits>

#include "KyrBSplineCurve.h"
#include "KyrCurve.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrSplineCarrier.h"
#include "KyrSplineData.h"
#include "KyrSplineDistance.h"

namespace {

// The spline of `curve` as the distance between splines reads it: that of the B-spline curve
// that carries it (`offset` + `scale` s giving back the curve's parameter of the spline's s, its
// stretch [`low`, `high`] read on the spline), or the segment of a straight curve between `low`
// and `high` as a spline of degree 1 on [0, 1].
bool SplineOf(const KyrCurve* curve, double& low, double& high, KyrSplineData& data, double& offset,
              double& scale) {
  KyrSplineCarrier carrier;
  if (KyrSplineCarrier::Of(curve, carrier)) {
    data = carrier.GetSpline()->GetData();
    offset = carrier.FromSpline(0.0);
    scale = carrier.FromSpline(1.0) - offset;
    low = carrier.ToSpline(low);
    high = carrier.ToSpline(high);
    return true;
  }
  KyrGeoStraightCurve straight;
  if (!KyrGeoStraightCurve::Of(curve, straight)) return false;
  const KyrMathPoint a = straight.GetOrigin() + low * straight.GetVector();
  const KyrMathPoint b = straight.GetOrigin() + high * straight.GetVector();
  data = KyrSplineData(3, 1, {0, 0, 1, 1},
                       {a.GetX(), a.GetY(), a.GetZ(), b.GetX(), b.GetY(), b.GetZ()}, {});
  offset = low;
  scale = high - low;
  low = 0.0;
  high = 1.0;
  return true;
}

bool IsSpline(const KyrCurve* curve) {
  KyrSplineCarrier carrier;
  return KyrSplineCarrier::Of(curve, carrier);
}

}  // namespace

KyrDistanceMinCrvCrv::KyrDistanceMinCrvCrv(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration, KyrCurve* first,
                                           KyrCurve* second, int skill)
    : KyrGeoOperator(factory, configuration, "KyrDistanceMinCrvCrv", skill),
      curves_{first, second},
      tolerance_(std::numeric_limits<double>::infinity()) {
  if (!factory || !first || !second)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateDistanceMin");
  KyrGeoStraightCurve carrier;
  if ((!KyrGeoStraightCurve::Of(first, carrier) && !IsSpline(first)) ||
      (!KyrGeoStraightCurve::Of(second, carrier) && !IsSpline(second)))
    ThrowUnsupportedOperands("KyrCreateDistanceMin");
}

KyrDistanceMinCrvCrv::~KyrDistanceMinCrvCrv() = default;

KyrDistanceMinCrvCrv* KyrCreateDistanceMin(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration, KyrCurve* first,
                                           KyrCurve* second, int skill) {
  return new KyrDistanceMinCrvCrv(factory, configuration, first, second, skill);
}

void KyrDistanceMinCrvCrv::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  ResetRun();
}

void KyrDistanceMinCrvCrv::SetLimits(const KyrCrvLimits& first, const KyrCrvLimits& second) {
  limits_[0] = first;
  limits_[1] = second;
  limitsSet_ = true;
  ResetRun();
}

int KyrDistanceMinCrvCrv::RunOperator() {
  KyrGeoStraightCurve carriers[2];
  KyrCrvLimits limits[2] = {limits_[0], limits_[1]};
  for (int i = 0; i < 2; ++i) {
    KyrGeoStraightCurve::Of(curves_[i], carriers[i]);
    if (!limitsSet_) curves_[i]->GetLimits(limits[i]);
  }
  if (IsSpline(curves_[0]) || IsSpline(curves_[1])) {
    KyrSplineData data[2];
    double offsets[2], scales[2], lows[2], highs[2];
    for (int i = 0; i < 2; ++i) {
      lows[i] = limits[i].GetLow().GetParam();
      highs[i] = limits[i].GetHigh().GetParam();
      SplineOf(curves_[i], lows[i], highs[i], data[i], offsets[i], scales[i]);
    }
    double u[2] = {lows[0], lows[1]};
    distance_ = KyrSplineDistance::NearestBetween(data[0], lows[0], highs[0], data[1], lows[1],
                                                  highs[1], u[0], u[1]);
    for (int i = 0; i < 2; ++i) params_[i] = KyrCrvParam(offsets[i] + scales[i] * u[i]);
    return 0;
  }
  double firstParam = 0.0;
  double secondParam = 0.0;
  distance_ = KyrGeoMeasureTools::NearestBetweenSegments(
      carriers[0], limits[0].GetLow().GetParam(), limits[0].GetHigh().GetParam(), carriers[1],
      limits[1].GetLow().GetParam(), limits[1].GetHigh().GetParam(), firstParam, secondParam);
  params_[0] = KyrCrvParam(firstParam);
  params_[1] = KyrCrvParam(secondParam);
  return 0;
}

bool KyrDistanceMinCrvCrv::HasSolution() const {
  RequireRun("KyrDistanceMinCrvCrv::HasSolution");
  return distance_ <= tolerance_;
}

int KyrDistanceMinCrvCrv::GetNumberOfSolutions() const { return HasSolution() ? 1 : 0; }

double KyrDistanceMinCrvCrv::GetDistance() const {
  RequireRun("KyrDistanceMinCrvCrv::GetDistance");
  return distance_;
}

KyrCrvParam KyrDistanceMinCrvCrv::GetParam(int rank) const {
  RequireRun("KyrDistanceMinCrvCrv::GetParam");
  if (rank != 1 && rank != 2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrDistanceMinCrvCrv::GetParam");
  return params_[rank - 1];
}

KyrMathPoint KyrDistanceMinCrvCrv::GetMathPoint(int rank) const {
  const KyrCrvParam param = GetParam(rank);
  return curves_[rank - 1]->EvalPoint(param);
}

/*
 * Finds the smallest distance between two straight curves within their limits, and the parameters
 * where it is reached. The constructor refuses curves that have no straight carrier, so
 * RunOperator reads the carriers without checking again. One run stores a distance and one
 * parameter per curve, which the getters read. The tolerance plays no part in the computation and
 * only decides whether the distance counts as a solution.
 */
#include "KyrDistanceMinCrvCrv.h"

#include <limits>

#include "KyrCurve.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"

// The tolerance starts at infinity, so until SetTolerance is called every finite distance is a
// solution.
KyrDistanceMinCrvCrv::KyrDistanceMinCrvCrv(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration, KyrCurve* first,
                                           KyrCurve* second, int skill)
    : KyrGeoOperator(factory, configuration, "KyrDistanceMinCrvCrv", skill),
      curves_{first, second},
      tolerance_(std::numeric_limits<double>::infinity()) {
  if (!factory || !first || !second)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateDistanceMin");
  KyrGeoStraightCurve carrier;
  if (!KyrGeoStraightCurve::Of(first, carrier) || !KyrGeoStraightCurve::Of(second, carrier))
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

// One flag covers both curves: once set, later runs use these limits and no longer the curves'
// own.
void KyrDistanceMinCrvCrv::SetLimits(const KyrCrvLimits& first, const KyrCrvLimits& second) {
  limits_[0] = first;
  limits_[1] = second;
  limitsSet_ = true;
  ResetRun();
}

int KyrDistanceMinCrvCrv::RunOperator() {
  KyrGeoStraightCurve carriers[2];
  // Works on copies, so limits read from the curves do not overwrite the members and are read
  // afresh in each run.
  KyrCrvLimits limits[2] = {limits_[0], limits_[1]};
  for (int i = 0; i < 2; ++i) {
    KyrGeoStraightCurve::Of(curves_[i], carriers[i]);
    if (!limitsSet_) curves_[i]->GetLimits(limits[i]);
  }
  double firstParam = 0.0;
  double secondParam = 0.0;
  // The limits go in as curve parameters, and the parameters that come back are evaluated on the
  // curves by GetMathPoint, so carriers and curves must share one parametrisation.
  distance_ = KyrGeoMeasureTools::NearestBetweenSegments(
      carriers[0], limits[0].GetLow().GetParam(), limits[0].GetHigh().GetParam(), carriers[1],
      limits[1].GetLow().GetParam(), limits[1].GetHigh().GetParam(), firstParam, secondParam);
  params_[0] = KyrCrvParam(firstParam);
  params_[1] = KyrCrvParam(secondParam);
  return 0;
}

// The bound is inclusive: a distance of 2.5 is a solution for a tolerance of 2.5 but not for 2.4.
// The distance and parameters stay readable either way.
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
  // GetParam checks the run and the rank, so it must come before the array is indexed.
  const KyrCrvParam param = GetParam(rank);
  return curves_[rank - 1]->EvalPoint(param);
}

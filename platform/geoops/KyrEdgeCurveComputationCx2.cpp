/*
 * Merges two straight curves into one edge curve when their limited stretches coincide within the
 * tolerance. RunOperator compares the matching ends, converts the limits to the curves that are to
 * be merged, links them by a parameter map and has the factory build the result. Without limits it
 * only measures the distance of parallel lines. Failure to merge is reported through the
 * diagnostic and the missing result, while RunOperator still returns 0.
 */
#include "KyrEdgeCurveComputationCx2.h"

#include <algorithm>

#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMapX.h"
#include "KyrTolerance.h"

namespace {
// The parameter on `merged` (an operand or an edge curve holding it) of the operand's
// parameter `param`.
double OnMerged(const KyrCurve* operand, const KyrCurve* merged, const KyrCrvParam& param) {
  // A merged curve that is not the operand itself must be an edge curve, since the cast below is
  // unchecked.
  if (merged == operand) return param.GetParam();
  KyrCrvParam converted;
  const auto* edgeCurve = static_cast<const KyrEdgeCurve*>(merged);
  if (!edgeCurve->ConvertParam(operand, param, edgeCurve, converted))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrEdgeCurveComputation::Run");
  return converted.GetParam();
}
}  // namespace

KyrEdgeCurveComputationCx2::KyrEdgeCurveComputationCx2(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       KyrCurve* curveA, KyrCurve* curveB)
    : KyrEdgeCurveComputation(factory, configuration, curveA, curveB,
                              "KyrEdgeCurveComputationCx2") {
  // The carrier is scratch space here. The check lets RunOperator ignore the answers of the same
  // calls.
  KyrGeoStraightCurve carrier;
  if (!KyrGeoStraightCurve::Of(curveA, carrier) || !KyrGeoStraightCurve::Of(curveB, carrier))
    ThrowUnsupportedOperands("KyrCreateEdgeCurveComputation");
}

KyrEdgeCurveComputationCx2::~KyrEdgeCurveComputationCx2() = default;

KyrEdgeCurveComputationCx2* KyrCreateEdgeCurveComputation(KyrGeoFactory* factory,
                                                          KyrSoftwareConfiguration* configuration,
                                                          KyrCurve* curveA, KyrCurve* curveB) {
  return new KyrEdgeCurveComputationCx2(factory, configuration, curveA, curveB);
}

void KyrEdgeCurveComputationCx2::SetDegenerated(int on) {
  degenerated_ = on != 0;
  ResetRun();
}

void KyrEdgeCurveComputationCx2::SetLayDownMode(int on) {
  layDown_ = on != 0;
  ResetRun();
}

// Setting the mode resets the run, so the order is SetTestMode, Run, Test.
void KyrEdgeCurveComputationCx2::SetTestMode(int on) {
  testMode_ = on != 0;
  ResetRun();
}

bool KyrEdgeCurveComputationCx2::Test(void* argument) const {
  RequireRun("KyrEdgeCurveComputationCx2::Test");
  if (!testMode_)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrEdgeCurveComputationCx2::Test");
  // The argument may be null; otherwise it must point to a double, which receives the distance.
  if (argument) GetDistance(*static_cast<double*>(argument));
  return IsSuccessful();
}

KyrEdgeCurve* KyrEdgeCurveComputationCx2::GetResultObject() const {
  RequireRun("KyrEdgeCurveComputationCx2::GetResultObject");
  return GetEdgeCurve();
}

int KyrEdgeCurveComputationCx2::GetDiagnostic() const {
  RequireRun("KyrEdgeCurveComputationCx2::GetDiagnostic");
  return diagnostic_;
}

int KyrEdgeCurveComputationCx2::RunOperator() {
  ClearResults();
  Prepare();
  // Every early return below that sets no other diagnostic reports this value, including a failed
  // map or a failed merge.
  diagnostic_ = kDiagnosticApart;
  KyrGeoStraightCurve a, b;
  KyrGeoStraightCurve::Of(GetCurveA(), a);
  KyrGeoStraightCurve::Of(GetCurveB(), b);
  const double tolerance = GetTolerance();

  if (!HasLimits()) {
    // Dividing by both lengths leaves the sine of the angle, whatever the scale of the two
    // vectors.
    const double sine =
        a.GetVector().Cross(b.GetVector()).Norm() / (a.GetVector().Norm() * b.GetVector().Norm());
    const KyrTolerance& tolerances = GetFactory()->GetTolerance();
    // The bound is the angle at which lines drift apart by one resolution over the infinite
    // length: with 0.001 and 1000000, say, it is 1e-9. Lines that are not parallel get no
    // distance.
    if (sine <= tolerances.GetResolution() / tolerances.GetInfiniteLength())
      SetDistance(b.DistanceTo(a.GetOrigin()));
    return 0;
  }
  // The order is start A, end A, start B, end B. Starts are compared with starts, so for opposite
  // curves the caller gives B's limits in A's sense.
  const KyrCrvParam* limits = GetLimits();
  const KyrMathPoint startA = a.PointAt(limits[0].GetParam());
  const KyrMathPoint endA = a.PointAt(limits[1].GetParam());
  const KyrMathPoint startB = b.PointAt(limits[2].GetParam());
  const KyrMathPoint endB = b.PointAt(limits[3].GetParam());
  // Between straight stretches matched linearly the gap is greatest at an end, so two distances
  // are enough: 0.0004 and 0.0009 give 0.0009.
  const double distance = std::max(startA.DistanceTo(startB), endA.DistanceTo(endB));
  SetDistance(distance);
  if (distance > tolerance) return 0;
  // Measuring A is enough: with both ends of B within the tolerance of A's, B is at most three
  // tolerances long.
  if (startA.DistanceTo(endA) <= tolerance) {
    diagnostic_ = kDiagnosticDegenerate;
    return 0;
  }
  KyrCurve* mergedA = GetMergedCurveA();
  KyrCurve* mergedB = GetMergedCurveB();
  const double sA = OnMerged(GetCurveA(), mergedA, limits[0]);
  const double eA = OnMerged(GetCurveA(), mergedA, limits[1]);
  const double sB = OnMerged(GetCurveB(), mergedB, limits[2]);
  const double eB = OnMerged(GetCurveB(), mergedB, limits[3]);
  KyrMapX map;
  // The map takes A's parameters to B's. From 0 to 2 on A and 5 to 1 on B it is 5 - 2t, the
  // negative factor standing for opposite senses.
  if (!KyrMapX::FromPairs(sA, sB, eA, eB, map)) return 0;
  KyrEdgeCurve* merged =
      KyrGeoFactoryProtected(GetFactory())
          .CreateMergedCurve(mergedA, KyrCrvLimits(KyrCrvParam(sA), KyrCrvParam(eA)), mergedB, map);
  if (!merged) return 0;
  SetResult(merged);
  diagnostic_ = kDiagnosticNone;
  return 0;
}

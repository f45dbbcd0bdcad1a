#include "KyrEdgeCurveComputationCx2.h"

#include <algorithm>

#include "KyrCircularCurve.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrCurveNearest.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMapX.h"
#include "KyrTolerance.h"
#include "KyrWithinResolution.h"

namespace {
// The parameter on `merged` (an operand or an edge curve holding it) of the operand's
// parameter `param`.
double OnMerged(const KyrCurve* operand, const KyrCurve* merged, const KyrCrvParam& param) {
  if (merged == operand) return param.GetParam();
  KyrCrvParam converted;
  const auto* edgeCurve = static_cast<const KyrEdgeCurve*>(merged);
  if (!edgeCurve->ConvertParam(operand, param, edgeCurve, converted))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrEdgeCurveComputation::Run");
  return converted.GetParam();
}

bool IsStraight(const KyrCurve* curve) {
  KyrGeoStraightCurve carrier;
  return KyrGeoStraightCurve::Of(curve, carrier);
}

// Whether `curve` is straight or circular: its points, or its angles, are affine in its
// parameter.
bool IsStraightOrCircular(const KyrCurve* curve) {
  return curve && (IsStraight(curve) || KyrIsCircularCurve(*curve));
}

// The fractions of a stretch at which two stretches that are not both straight are compared:
// their ends, their middles and their quarters.
constexpr double kCircularSamples[] = {0.0, 0.25, 0.5, 0.75, 1.0};
// Two stretches of which one is neither straight nor circular are compared at this many evenly
// spread fractions of both (the ends included).
constexpr int kGeneralSamples = 33;
}  // namespace

KyrEdgeCurveComputationCx2::KyrEdgeCurveComputationCx2(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       KyrCurve* curveA, KyrCurve* curveB)
    : KyrEdgeCurveComputation(factory, configuration, curveA, curveB, "KyrEdgeCurveComputationCx2"),
      general_(!IsStraightOrCircular(curveA) || !IsStraightOrCircular(curveB)) {}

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

void KyrEdgeCurveComputationCx2::SetTestMode(int on) {
  testMode_ = on != 0;
  ResetRun();
}

bool KyrEdgeCurveComputationCx2::Test(void* argument) const {
  RequireRun("KyrEdgeCurveComputationCx2::Test");
  if (!testMode_)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrEdgeCurveComputationCx2::Test");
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

// A stretch is a point, and holds no edge curve, when it is not longer than the resolution (or
// than the tolerance, when that is smaller). A stretch longer than the resolution is an edge even
// where it is shorter than the tolerance of the merge: the tolerance says how far two curves may
// stand apart, and joining the ends of such a stretch would move them beyond the resolution.
double KyrEdgeCurveComputationCx2::PointLength(double tolerance) const {
  return std::min(tolerance, GetFactory()->GetTolerance().GetResolution());
}

int KyrEdgeCurveComputationCx2::RunOperator() {
  ClearResults();
  Prepare();
  diagnostic_ = kDiagnosticApart;
  const double tolerance = GetTolerance();
  if (general_) return RunGeneral(tolerance);
  if (!IsStraight(GetCurveA()) || !IsStraight(GetCurveB())) return RunSampled(tolerance);
  KyrGeoStraightCurve a, b;
  KyrGeoStraightCurve::Of(GetCurveA(), a);
  KyrGeoStraightCurve::Of(GetCurveB(), b);

  if (!HasLimits()) {
    const double sine =
        a.GetVector().Cross(b.GetVector()).Norm() / (a.GetVector().Norm() * b.GetVector().Norm());
    const KyrTolerance& tolerances = GetFactory()->GetTolerance();
    if (sine <= tolerances.GetResolution() / tolerances.GetInfiniteLength())
      SetDistance(b.DistanceTo(a.GetOrigin()));
    return 0;
  }
  const KyrCrvParam* limits = GetLimits();
  const KyrMathPoint startA = a.PointAt(limits[0].GetParam());
  const KyrMathPoint endA = a.PointAt(limits[1].GetParam());
  const KyrMathPoint startB = b.PointAt(limits[2].GetParam());
  const KyrMathPoint endB = b.PointAt(limits[3].GetParam());
  const double distance = std::max(startA.DistanceTo(startB), endA.DistanceTo(endB));
  SetDistance(distance);
  if (KyrWithinResolution::IsBeyond(distance, tolerance)) return 0;
  if (KyrWithinResolution::IsWithin(startA.DistanceTo(endA), PointLength(tolerance))) {
    diagnostic_ = kDiagnosticDegenerate;
    return 0;
  }
  return MergeStretches();
}

// A circular curve runs at a constant speed in its angle, a straight one at a constant speed
// along its line: over two stretches of one circle their parameters correspond by an affine map,
// so the stretches are one curve when their points at the same fractions of the stretches meet
// (five points of two circles: the circles and the arcs are one). A straight stretch and a
// circular one meet so only where the arc is short enough to stay within the tolerance of its
// chord; elsewhere their middles or quarters are apart. A stretch is degenerate when the polygon
// through its points is not longer than the tolerance (a full turn, whose ends meet, is not).
// Without limits nothing is measured.
int KyrEdgeCurveComputationCx2::RunSampled(double tolerance) {
  if (!HasLimits()) return 0;
  const KyrCrvParam* limits = GetLimits();
  double distance = 0.0;
  double length = 0.0;
  KyrMathPoint previous;
  for (const double fraction : kCircularSamples) {
    const auto at = [&](int start) {
      const double from = limits[start].GetParam();
      return KyrCrvParam(from + fraction * (limits[start + 1].GetParam() - from));
    };
    const KyrMathPoint onA = GetCurveA()->EvalPoint(at(0));
    const KyrMathPoint onB = GetCurveB()->EvalPoint(at(2));
    distance = std::max(distance, onA.DistanceTo(onB));
    if (fraction > 0.0) length += previous.DistanceTo(onA);
    previous = onA;
  }
  SetDistance(distance);
  if (KyrWithinResolution::IsBeyond(distance, tolerance)) return 0;
  if (KyrWithinResolution::IsWithin(length, PointLength(tolerance))) {
    diagnostic_ = kDiagnosticDegenerate;
    return 0;
  }
  return MergeStretches();
}

// Any other pair: the merged curve holds B by the affine map of the stretches' ends, so the
// stretches are one curve where their points at the same fractions meet, all along them. When
// they do not but every compared point of A stands within the tolerance of B's stretch (and the
// ends meet), the curves run together under parameters that no affine map relates: an edge
// curve cannot hold that pair, and the run raises kUnsupportedOperands rather than call the
// curves apart. Without limits nothing is measured.
int KyrEdgeCurveComputationCx2::RunGeneral(double tolerance) {
  if (!HasLimits()) return 0;
  const KyrCrvParam* limits = GetLimits();
  const auto at = [&](int start, int k) {
    const double from = limits[start].GetParam();
    return KyrCrvParam(from + (limits[start + 1].GetParam() - from) * k / (kGeneralSamples - 1));
  };
  double distance = 0.0;
  double length = 0.0;
  KyrMathPoint previous;
  for (int k = 0; k < kGeneralSamples; ++k) {
    const KyrMathPoint onA = GetCurveA()->EvalPoint(at(0, k));
    distance = std::max(distance, onA.DistanceTo(GetCurveB()->EvalPoint(at(2, k))));
    if (k > 0) length += previous.DistanceTo(onA);
    previous = onA;
  }
  SetDistance(distance);
  if (KyrWithinResolution::IsBeyond(distance, tolerance)) {
    const double ends =
        std::max(GetCurveA()->EvalPoint(limits[0]).DistanceTo(GetCurveB()->EvalPoint(limits[2])),
                 GetCurveA()->EvalPoint(limits[1]).DistanceTo(GetCurveB()->EvalPoint(limits[3])));
    if (KyrWithinResolution::IsBeyond(ends, tolerance)) return 0;
    for (int k = 1; k + 1 < kGeneralSamples; ++k) {
      double foot = 0.0;
      if (KyrWithinResolution::IsBeyond(
              KyrNearestOnCurve(*GetCurveB(), limits[2].GetParam(), limits[3].GetParam(),
                                GetCurveA()->EvalPoint(at(0, k)), foot),
              tolerance))
        return 0;
    }
    ThrowUnsupportedOperands("KyrEdgeCurveComputationCx2::Run");
  }
  if (KyrWithinResolution::IsWithin(length, PointLength(tolerance))) {
    diagnostic_ = kDiagnosticDegenerate;
    return 0;
  }
  return MergeStretches();
}

int KyrEdgeCurveComputationCx2::MergeStretches() {
  const KyrCrvParam* limits = GetLimits();
  KyrCurve* mergedA = GetMergedCurveA();
  KyrCurve* mergedB = GetMergedCurveB();
  const double sA = OnMerged(GetCurveA(), mergedA, limits[0]);
  const double eA = OnMerged(GetCurveA(), mergedA, limits[1]);
  const double sB = OnMerged(GetCurveB(), mergedB, limits[2]);
  const double eB = OnMerged(GetCurveB(), mergedB, limits[3]);
  KyrMapX map;
  if (!KyrMapX::FromPairs(sA, sB, eA, eB, map)) return 0;
  KyrEdgeCurve* merged =
      KyrGeoFactoryProtected(GetFactory())
          .CreateMergedCurve(mergedA, KyrCrvLimits(KyrCrvParam(sA), KyrCrvParam(eA)), mergedB, map);
  if (!merged) return 0;
  SetResult(merged);
  diagnostic_ = kDiagnosticNone;
  return 0;
}

/*
 * Intersects two curves and keeps the answers as two lists, points and shared stretches, each read
 * through its own cursor. A run fills in missing limits, then sends two straight curves to the
 * segment rule and a pair with a circular curve to RunCircular; both paths append to the same
 * lists. Results are stored per operand in constructor order, and IndexOf turns the curve a caller
 * names into that slot. Changing limits means running again before reading.
 */
#include "KyrIntersectionCrvCrv.h"

#include "KyrCircularCurve.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperandIndex.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPointSolutions.h"
#include "KyrGeoSegmentIntersection.h"
#include "KyrGeoStraightCurve.h"

KyrIntersectionCrvCrv::KyrIntersectionCrvCrv(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrCurve* curve1, KyrCurve* curve2, int skill)
    : KyrGeoOperator(factory, configuration, "KyrIntersectionCrvCrv", skill),
      curves_{curve1, curve2} {
  if (!factory || !curve1 || !curve2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateIntersection");
  // Only the yes or no of the conversion matters here; the carrier is scratch, and RunOperator
  // builds its own pair. Each curve is tested alone, so a straight curve may be paired with a
  // circular one.
  KyrGeoStraightCurve carrier;
  for (KyrCurve* curve : {curve1, curve2})
    if (!KyrGeoStraightCurve::Of(curve, carrier) && !KyrIsCircularCurve(*curve))
      ThrowUnsupportedOperands("KyrCreateIntersection");
}

KyrIntersectionCrvCrv::~KyrIntersectionCrvCrv() = default;

KyrIntersectionCrvCrv* KyrCreateIntersection(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrCurve* curve1, KyrCurve* curve2, int skill) {
  return new KyrIntersectionCrvCrv(factory, configuration, curve1, curve2, skill);
}

int KyrIntersectionCrvCrv::IndexOf(const KyrCurve* curve, const char* member) const {
  return KyrGeoOperandIndex(curve, curves_, member);
}

void KyrIntersectionCrvCrv::SetLimits(const KyrCurve* curve, const KyrCrvLimits& limits) {
  // The operand is looked up before anything is stored, so a foreign curve raises its error with
  // the limits and the last run untouched.
  const int i = IndexOf(curve, "KyrIntersectionCrvCrv::SetLimits");
  limits_[i] = limits;
  limitsSet_[i] = true;
  ResetRun();
}

int KyrIntersectionCrvCrv::RunOperator() {
  // Both paths only append, so without this clearing a second run would repeat the solutions of
  // the first. The cursors go back to -1, before the first solution.
  points_.clear();
  curvesFound_.clear();
  pointCursor_ = -1;
  curveCursor_ = -1;
  KyrGeoStraightCurve carriers[2];
  bool straight = true;
  for (int i = 0; i < 2; ++i) {
    // The flag stays false here, so limits never set by the caller are read from the curve again
    // at each run.
    if (!limitsSet_[i]) curves_[i]->GetLimits(limits_[i]);
    // The conversion stands left of && so that it is called for both curves, even when the first
    // is not straight.
    straight = KyrGeoStraightCurve::Of(curves_[i], carriers[i]) && straight;
  }
  if (!straight) {
    RunCircular();
    return 0;
  }
  const KyrGeoSegmentIntersection found(
      carriers[0], limits_[0].GetLow().GetParam(), limits_[0].GetHigh().GetParam(), carriers[1],
      limits_[1].GetLow().GetParam(), limits_[1].GetHigh().GetParam(),
      GetFactory()->GetResolution());
  switch (found.GetKind()) {
    case KyrGeoSegmentIntersection::Kind::kPoint:
      points_.push_back(
          PointSolution{{KyrCrvParam(found.GetParam1()), KyrCrvParam(found.GetParam2())},
                        found.IsTangent() ? kPointTangent : kPointTransversal});
      break;
    case KyrGeoSegmentIntersection::Kind::kOverlap:
      // The sense is read from the second curve alone, which relies on the stretch being given in
      // rising parameters of the first. For example, 2 to 5 on the first against 9 to 6 on the
      // second tests 9 <= 6: opposite senses.
      curvesFound_.push_back(CurveSolution{
          {KyrCrvLimits(KyrCrvParam(found.GetStart1()), KyrCrvParam(found.GetEnd1())),
           KyrCrvLimits(KyrCrvParam(found.GetStart2()), KyrCrvParam(found.GetEnd2()))},
          found.GetStart2() <= found.GetEnd2()});
      break;
    case KyrGeoSegmentIntersection::Kind::kNone:
      break;
  }
  return 0;
}

int KyrIntersectionCrvCrv::GetNumberOfPoints() const {
  RequireRun("KyrIntersectionCrvCrv::GetNumberOfPoints");
  return static_cast<int>(points_.size());
}

void KyrIntersectionCrvCrv::BeginningPoint() { pointCursor_ = -1; }

bool KyrIntersectionCrvCrv::NextPoint() {
  RequireRun("KyrIntersectionCrvCrv::NextPoint");
  return KyrGeoStepCursor(pointCursor_, static_cast<int>(points_.size()));
}

const KyrIntersectionCrvCrv::PointSolution& KyrIntersectionCrvCrv::CurrentPoint(
    const char* member) const {
  // The caller's name is passed on so that an error names the public getter. The reference points
  // into the list and lasts only until the next run clears it.
  RequireRun(member);
  return KyrGeoSolutionAt(points_, pointCursor_, member);
}

KyrCrvParam KyrIntersectionCrvCrv::GetCrvParam(const KyrCurve* curve) const {
  const char* member = "KyrIntersectionCrvCrv::GetCrvParam";
  return CurrentPoint(member).param[IndexOf(curve, member)];
}

int KyrIntersectionCrvCrv::GetPointType() const {
  return CurrentPoint("KyrIntersectionCrvCrv::GetPointType").type;
}

int KyrIntersectionCrvCrv::GetNumberOfCurves() const {
  RequireRun("KyrIntersectionCrvCrv::GetNumberOfCurves");
  return static_cast<int>(curvesFound_.size());
}

void KyrIntersectionCrvCrv::BeginningCurve() { curveCursor_ = -1; }

bool KyrIntersectionCrvCrv::NextCurve() {
  RequireRun("KyrIntersectionCrvCrv::NextCurve");
  // The curve cursor is separate from the point cursor, so the two lists can be walked
  // independently.
  return KyrGeoStepCursor(curveCursor_, static_cast<int>(curvesFound_.size()));
}

const KyrIntersectionCrvCrv::CurveSolution& KyrIntersectionCrvCrv::CurrentCurve(
    const char* member) const {
  RequireRun(member);
  return KyrGeoSolutionAt(curvesFound_, curveCursor_, member);
}

KyrCrvLimits KyrIntersectionCrvCrv::GetCrvLimits(const KyrCurve* curve) const {
  const char* member = "KyrIntersectionCrvCrv::GetCrvLimits";
  return CurrentCurve(member).limits[IndexOf(curve, member)];
}

bool KyrIntersectionCrvCrv::IsSameSense() const {
  return CurrentCurve("KyrIntersectionCrvCrv::IsSameSense").sameSense;
}

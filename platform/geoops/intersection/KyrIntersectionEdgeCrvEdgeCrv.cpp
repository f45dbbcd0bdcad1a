/*
 * Intersects two straight edge curves in space, each limited by two of its points, and keeps the
 * outcome as a point solution or a merged curve solution. The constructor checks the operands;
 * RunOperator reads the limit parameters, gives both carriers and their ranges to
 * KyrGeoSegmentIntersection and turns its answer into at most one solution. Points and curves have
 * separate lists and separate cursors. Each cursor starts before the first solution, so after a
 * run NextPoint or NextCurve has to be called before a solution can be read.
 */
#include "KyrIntersectionEdgeCrvEdgeCrv.h"

#include <algorithm>

#include "KyrCrvLimits.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoEdgeCurvePoint.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPointSolutions.h"
#include "KyrGeoSegmentIntersection.h"
#include "KyrGeoStraightCurve.h"
#include "KyrPointOnEdgeCurve.h"

namespace {
constexpr const char* kCreator = "KyrIntersectionEdgeCrvEdgeCrv";
constexpr const char* kRun = "KyrIntersectionEdgeCrvEdgeCrv::Run";
}  // namespace

KyrIntersectionEdgeCrvEdgeCrv::KyrIntersectionEdgeCrvEdgeCrv(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* edgeCurve1,
    KyrPointOnEdgeCurve* start1, KyrPointOnEdgeCurve* end1, KyrEdgeCurve* edgeCurve2,
    KyrPointOnEdgeCurve* start2, KyrPointOnEdgeCurve* end2)
    : KyrGeoOperator(factory, configuration, kCreator, kKyrGeoSkillStandard),
      edgeCurves_{edgeCurve1, edgeCurve2},
      starts_{start1, start2},
      ends_{end1, end2} {
  if (!factory || !edgeCurve1 || !edgeCurve2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  // The parameters are dropped here: the calls serve only to make a limit point that is not on its
  // edge curve fail at creation rather than during the run.
  for (int i = 0; i < 2; ++i) {
    KyrGeoEdgeCurvePoint::ParamOf(starts_[i], edgeCurves_[i], kCreator);
    KyrGeoEdgeCurvePoint::ParamOf(ends_[i], edgeCurves_[i], kCreator);
  }
  // Scratch result: only the success of Of matters here, and RunOperator derives the carriers
  // again.
  KyrGeoStraightCurve carrier;
  if (!KyrGeoStraightCurve::Of(edgeCurve1, carrier) ||
      !KyrGeoStraightCurve::Of(edgeCurve2, carrier))
    ThrowUnsupportedOperands(kCreator);
}

KyrIntersectionEdgeCrvEdgeCrv::~KyrIntersectionEdgeCrvEdgeCrv() = default;

// The attribute is consulted only inside RunOperator, so changing it resets the run: a warning
// computed under the old setting must not answer for the new one.
void KyrIntersectionEdgeCrvEdgeCrv::SetTangentialWarningAttribute(int on) {
  tangentialWarningAttribute_ = on != 0;
  ResetRun();
}

bool KyrIntersectionEdgeCrvEdgeCrv::HasTangentialWarning() const {
  RequireRun("KyrIntersectionEdgeCrvEdgeCrv::HasTangentialWarning");
  return tangentialWarning_;
}

int KyrIntersectionEdgeCrvEdgeCrv::RunOperator() {
  // Everything from an earlier run goes first; otherwise solutions would pile up and the cursors
  // would point into an old list. Solutions are appended only once complete, so a run that throws
  // leaves both lists empty.
  points_.clear();
  curves_.clear();
  pointCursor_ = -1;
  curveCursor_ = -1;
  tangentialWarning_ = false;
  KyrGeoFactory& factory = *GetFactory();
  KyrGeoStraightCurve carriers[2];
  double low[2], high[2];
  for (int i = 0; i < 2; ++i) {
    // The answer needs no test, as the constructor has already refused edge curves for which Of
    // fails.
    KyrGeoStraightCurve::Of(edgeCurves_[i], carriers[i]);
    const double a = KyrGeoEdgeCurvePoint::ParamOf(starts_[i], edgeCurves_[i], kRun);
    const double b = KyrGeoEdgeCurvePoint::ParamOf(ends_[i], edgeCurves_[i], kRun);
    // The limits may be given in either order: a start at 5 and an end at 2 give the range [2, 5].
    // starts_ and ends_ themselves keep the caller's order.
    low[i] = std::min(a, b);
    high[i] = std::max(a, b);
  }
  const KyrGeoSegmentIntersection found(carriers[0], low[0], high[0], carriers[1], low[1], high[1],
                                        factory.GetResolution());
  // A solution at a limit (the rule puts it exactly there) is the caller's own limit point.
  auto pointAt = [&](int i, double param) {
    // Exact equality is enough because a solution at a limit carries the limit's own parameter.
    // With limits at 2 and 5, 5 returns the caller's end point, while 3.2 makes a new point. The
    // start is tried first, so it answers when both limits share a parameter.
    for (KyrPointOnEdgeCurve* given : {starts_[i], ends_[i]})
      if (KyrGeoEdgeCurvePoint::ParamOf(given, edgeCurves_[i], kRun) == param) return given;
    return KyrGeoEdgeCurvePoint::Create(factory, edgeCurves_[i], param, kRun);
  };
  // Any other kind than a point or an overlap leaves both lists empty and still answers 0: finding
  // nothing is a successful run.
  if (found.GetKind() == KyrGeoSegmentIntersection::Kind::kPoint) {
    PointSolution point{};
    point.onCurve[0] = pointAt(0, found.GetParam1());
    point.onCurve[1] = pointAt(1, found.GetParam2());
    point.tangent = found.IsTangent();
    if (point.tangent && tangentialWarningAttribute_) tangentialWarning_ = true;
    points_.push_back(point);
  } else if (found.GetKind() == KyrGeoSegmentIntersection::Kind::kOverlap) {
    // Edge curve 1 is the reference of the merged curve, which keeps its parameter.
    const double s0 = found.GetStart1(), s1 = found.GetEnd1();
    // t0 belongs with s0 and t1 with s1, so these must not be sorted: when the edge curves run in
    // opposite senses, s from 2 to 5 can go with t from 7 to 4.
    const double t0 = found.GetStart2(), t1 = found.GetEnd2();
    CurveSolution curve{};
    curve.merged = KyrGeoFactoryProtected(&factory).CreateMergedCurve(
        edgeCurves_[0], KyrCrvLimits(KyrCrvParam(s0), KyrCrvParam(s1)), edgeCurves_[1],
        KyrCrvLimits(KyrCrvParam(t0), KyrCrvParam(t1)));
    if (!curve.merged) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
    const double ends1[2] = {s0, s1};
    const double ends2[2] = {t0, t1};
    // k = 0 is the lower end on edge curve 1 and k = 1 the higher one. With s from 2 to 5 and t
    // from 7 to 4, the first limit point joins 2 with 7 and the second joins 5 with 4.
    for (int k = 0; k < 2; ++k) {
      // Two stretches of one edge curve merge into that edge curve: its own points limit them.
      KyrPointOnEdgeCurve* onMerged =
          curve.merged == edgeCurves_[0]
              ? pointAt(0, ends1[k])
              : factory.CreatePointOnEdgeCurve(edgeCurves_[0], KyrCrvParam(ends1[k]),
                                               edgeCurves_[1], KyrCrvParam(ends2[k]),
                                               curve.merged);
      // Thrown before the solution is stored, so a curve solution in the list has both of its
      // limit points.
      if (!onMerged) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
      curve.mergedEnds[k] = onMerged;
    }
    // first and second are indexed by edge curve, unlike mergedEnds, which is indexed by end of
    // the stretch.
    curve.first[0] = pointAt(0, s0);
    curve.first[1] = pointAt(1, t0);
    curve.second[0] = pointAt(0, s1);
    curve.second[1] = pointAt(1, t1);
    curves_.push_back(curve);
  }
  return 0;
}

int KyrIntersectionEdgeCrvEdgeCrv::GetNumberOfPoints() const {
  RequireRun("KyrIntersectionEdgeCrvEdgeCrv::GetNumberOfPoints");
  return static_cast<int>(points_.size());
}

// Only moves the cursor, so it needs no run; NextPoint must follow before a point can be read.
void KyrIntersectionEdgeCrvEdgeCrv::BeginningPoint() { pointCursor_ = -1; }

bool KyrIntersectionEdgeCrvEdgeCrv::NextPoint() {
  RequireRun("KyrIntersectionEdgeCrvEdgeCrv::NextPoint");
  return KyrGeoStepCursor(pointCursor_, static_cast<int>(points_.size()));
}

// Shared gate of the point readings: it demands a run and a current solution, and member lets the
// error name the public method that was called. The reference points into points_, so the next run
// invalidates it.
const KyrIntersectionEdgeCrvEdgeCrv::PointSolution& KyrIntersectionEdgeCrvEdgeCrv::CurrentPoint(
    const char* member) const {
  RequireRun(member);
  return KyrGeoSolutionAt(points_, pointCursor_, member);
}

KyrPointOnEdgeCurve* KyrIntersectionEdgeCrvEdgeCrv::GetPointOnEdgeCurve(
    const KyrEdgeCurve* edgeCurve, int rank) const {
  const char* member = "KyrIntersectionEdgeCrvEdgeCrv::GetPointOnEdgeCurve";
  const PointSolution& point = CurrentPoint(member);
  // The rank is tested before it is used as an index. It is needed beside the edge curve because
  // one edge curve may be both operands, and the pointer alone would not tell the two sides apart.
  if (rank < 1 || rank > 2 || edgeCurve != edgeCurves_[rank - 1])
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return point.onCurve[rank - 1];
}

bool KyrIntersectionEdgeCrvEdgeCrv::IsTangentialPoint() const {
  return CurrentPoint("KyrIntersectionEdgeCrvEdgeCrv::IsTangentialPoint").tangent;
}

int KyrIntersectionEdgeCrvEdgeCrv::GetNumberOfCurves() const {
  RequireRun("KyrIntersectionEdgeCrvEdgeCrv::GetNumberOfCurves");
  return static_cast<int>(curves_.size());
}

void KyrIntersectionEdgeCrvEdgeCrv::BeginningCurve() { curveCursor_ = -1; }

bool KyrIntersectionEdgeCrvEdgeCrv::NextCurve() {
  RequireRun("KyrIntersectionEdgeCrvEdgeCrv::NextCurve");
  return KyrGeoStepCursor(curveCursor_, static_cast<int>(curves_.size()));
}

// The counterpart of CurrentPoint for curves; its reference into curves_ likewise lasts only until
// the next run.
const KyrIntersectionEdgeCrvEdgeCrv::CurveSolution& KyrIntersectionEdgeCrvEdgeCrv::CurrentCurve(
    const char* member) const {
  RequireRun(member);
  return KyrGeoSolutionAt(curves_, curveCursor_, member);
}

KyrEdgeCurve* KyrIntersectionEdgeCrvEdgeCrv::GetEdgeCurve(KyrPointOnEdgeCurve*& first,
                                                          KyrPointOnEdgeCurve*& second) const {
  const CurveSolution& curve = CurrentCurve("KyrIntersectionEdgeCrvEdgeCrv::GetEdgeCurve");
  // Written only after CurrentCurve has passed, so the caller's pointers stay untouched when it
  // throws.
  first = curve.mergedEnds[0];
  second = curve.mergedEnds[1];
  return curve.merged;
}

void KyrIntersectionEdgeCrvEdgeCrv::GetFirstConfusionPoint(KyrPointOnEdgeCurve*& onCurve1,
                                                           KyrPointOnEdgeCurve*& onCurve2) const {
  const CurveSolution& curve =
      CurrentCurve("KyrIntersectionEdgeCrvEdgeCrv::GetFirstConfusionPoint");
  onCurve1 = curve.first[0];
  onCurve2 = curve.first[1];
}

void KyrIntersectionEdgeCrvEdgeCrv::GetSecondConfusionPoint(KyrPointOnEdgeCurve*& onCurve1,
                                                            KyrPointOnEdgeCurve*& onCurve2) const {
  const CurveSolution& curve =
      CurrentCurve("KyrIntersectionEdgeCrvEdgeCrv::GetSecondConfusionPoint");
  // Both points mark the same end of the stretch, s1 on edge curve 1 and t1 on edge curve 2, even
  // where t1 is the lower of the two parameters on edge curve 2.
  onCurve1 = curve.second[0];
  onCurve2 = curve.second[1];
}

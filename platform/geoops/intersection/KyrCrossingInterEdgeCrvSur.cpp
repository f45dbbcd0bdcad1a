/*
 * Finds where the span of a straight edge curve between two points meets a surface, as isolated
 * points or as a stretch lying on it. The constructor refuses what cannot be handled, and
 * RunOperator relies on that when it treats a plane itself and sends other shapes to RunCylinder
 * or RunRevolution. Solutions go to points_ or, through AddStretch, to curves_, and one run fills
 * at most one of the two lists. The readers answer for the solution under pointCursor_ or
 * curveCursor_, so a run and then NextPoint or NextCurve must come first.
 */
#include "KyrCrossingInterEdgeCrvSur.h"

#include <algorithm>
#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrElementarySurface.h"
#include "KyrGeoEdgeCurvePoint.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeoLineCylinder.h"
#include "KyrGeoLineRevolution.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrGeoPointSolutions.h"
#include "KyrGeoSegmentPlane.h"
#include "KyrGeoStraightCurve.h"
#include "KyrHostedSurface.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"

namespace {
constexpr const char* kCreator = "KyrCreateCrossingInterEdgeCrvSur";
constexpr const char* kRun = "KyrCrossingInterEdgeCrvSur::Run";
}  // namespace

KyrCrossingInterEdgeCrvSur::KyrCrossingInterEdgeCrvSur(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* edgeCurve,
    KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, KyrSurface* surface,
    const KyrSurLimits& limits)
    : KyrGeoOperator(factory, configuration, "KyrCrossingInterEdgeCrvSur", kKyrGeoSkillStandard),
      edgeCurve_(edgeCurve),
      start_(start),
      end_(end),
      surface_(surface),
      shape_(KyrSurfaceOnHost::ShapeOf(surface)),
      limits_(limits) {
  // shape_ is the geometry to compute with, while surface_ stays the surface on which new p-curves
  // are made. The type of shape_ chooses the checks: what is not elementary has to pass as a
  // plane, and the cast in RunOperator counts on that.
  if (dynamic_cast<KyrElementarySurface*>(shape_)) {
    // The checks of the straight span, with an elementary surface in place of the plane.
    if (!factory || !edgeCurve)
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
    // The parameters are not kept. The two calls serve as checks of the end points, and
    // RunOperator reads the parameters again.
    KyrGeoEdgeCurvePoint::ParamOf(start, edgeCurve, kCreator);
    KyrGeoEdgeCurvePoint::ParamOf(end, edgeCurve, kCreator);
    KyrGeoStraightCurve carrier;
    if (!KyrGeoStraightCurve::Of(edgeCurve, carrier))
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands, kCreator);
  } else {
    KyrGeoEdgeCurvePoint::CheckStraightSpanAndPlane(factory, edgeCurve, start, end, shape_,
                                                    kCreator);
  }
  // Empty limits stand for the surface's own, so that the clipping and clamping of a run have a
  // box to work with.
  if (limits_.IsEmpty()) surface->GetLimits(limits_);
}

KyrCrossingInterEdgeCrvSur::~KyrCrossingInterEdgeCrvSur() = default;

KyrCrossingInterEdgeCrvSur* KyrCreateCrossingInterEdgeCrvSur(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* edgeCurve,
    KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, KyrSurface* surface,
    const KyrSurLimits& limits) {
  return new KyrCrossingInterEdgeCrvSur(factory, configuration, edgeCurve, start, end, surface,
                                        limits);
}

void KyrCrossingInterEdgeCrvSur::SetAllConfusions(int on) {
  allConfusions_ = on;
  ResetRun();
}

void KyrCrossingInterEdgeCrvSur::SetMixedSolutionsTreatment(int on) {
  mixedTreatment_ = on;
  ResetRun();
}

int KyrCrossingInterEdgeCrvSur::RunOperator() {
  points_.clear();
  curves_.clear();
  pointCursor_ = -1;
  curveCursor_ = -1;
  KyrGeoFactory& factory = *GetFactory();
  const double resolution = factory.GetResolution();
  KyrGeoStraightCurve carrier;
  KyrGeoStraightCurve::Of(edgeCurve_, carrier);
  const double a = KyrGeoEdgeCurvePoint::ParamOf(start_, edgeCurve_, kRun);
  const double b = KyrGeoEdgeCurvePoint::ParamOf(end_, edgeCurve_, kRun);
  // The start may have the larger parameter, but the solvers take an ordered interval: a start at
  // 5 and an end at 2 give low 2 and high 5. A stretch therefore runs with the growing parameter,
  // not from start to end.
  const double low = std::min(a, b), high = std::max(a, b);
  // The cylinder must be tested before the elementary surfaces: the constructor admits it as one
  // of them, so RunRevolution would otherwise take it.
  if (dynamic_cast<const KyrCylinder*>(shape_)) {
    RunCylinder(carrier, low, high);
    return 0;
  }
  if (dynamic_cast<const KyrElementarySurface*>(shape_)) {
    RunRevolution(carrier, low, high);
    return 0;
  }
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*shape_));
  const KyrMathPoint& origin = carrier.GetOrigin();
  const KyrMathVector& vector = carrier.GetVector();
  // Turns the resolution, a length, into a tolerance on the surface parameters. The smaller scale
  // gives the larger tolerance, so neither direction is tested more tightly than the resolution:
  // 0.001 with scales 1 and 0.5 gives 0.002.
  const double scaleTolerance = resolution / std::fmin(frame.GetScaleU(), frame.GetScaleV());

  const KyrGeoSegmentPlane meeting(carrier, low, high, frame, resolution);
  if (meeting.GetKind() == KyrGeoSegmentPlane::Kind::kInPlane) {
    // In the plane: the box widened by half the resolution decides whether the stretch meets
    // it, the exact box gives the part kept.
    double from = low, to = high;
    if (!frame.ClipLine(origin, vector, limits_, 0.5 * resolution, from, to)) return 0;
    double exactFrom = low, exactTo = high;
    if (!frame.ClipLine(origin, vector, limits_, 0.0, exactFrom, exactTo)) {
      // The line meets the widened box but misses the exact one. Both bounds collapse to the
      // middle of the widened part, kept inside the span, so the case ends as a point below: from
      // 2 and to 4 give 3 and 3.
      exactFrom = std::clamp(0.5 * (from + to), low, high);
      exactTo = exactFrom;
    }
    const KyrMathPoint first = carrier.PointAt(exactFrom);
    const KyrMathPoint last = carrier.PointAt(exactTo);
    // The ends of so short a stretch cannot be told apart at the factory's resolution, so it
    // becomes one point at its middle, without a crossing side.
    if (first.DistanceTo(last) <= resolution) {
      const double at = 0.5 * (exactFrom + exactTo);
      points_.push_back(
          PointSolution{KyrGeoEdgeCurvePoint::Create(factory, edgeCurve_, at, kRun),
                        KyrGeoPlaneFrame::ClampInto(frame.ParamOf(carrier.PointAt(at)), limits_),
                        kSignatureNoCrossing});
      return 0;
    }
    // The p-line goes from `first` to `last`, so its parameter 0 belongs to exactFrom and 1 to
    // exactTo. AddStretch depends on this order.
    auto* pline =
        factory.CreatePLine(surface_, KyrGeoPlaneFrame::ClampInto(frame.ParamOf(first), limits_),
                            KyrGeoPlaneFrame::ClampInto(frame.ParamOf(last), limits_));
    if (!pline) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
    // The last argument tells whether the whole span lies on the surface inside the limits: both
    // ends of the kept part must be within the resolution of the span's own ends. A span from 0 to
    // 10 cut down to 0 to 6 is not total.
    AddStretch(pline, exactFrom, exactTo,
               first.DistanceTo(carrier.PointAt(low)) <= resolution &&
                   last.DistanceTo(carrier.PointAt(high)) <= resolution);
    return 0;
  }

  if (meeting.GetKind() != KyrGeoSegmentPlane::Kind::kCrossing) return 0;
  const KyrSurParam param = frame.ParamOf(carrier.PointAt(meeting.GetCarrierParam()));
  // A crossing that misses the box by no more than the tolerance still counts, and ClampInto then
  // brings its stored parameters inside.
  if (!limits_.IsContaining(param, scaleTolerance)) return 0;
  points_.push_back(
      PointSolution{KyrGeoEdgeCurvePoint::Create(factory, edgeCurve_, meeting.GetParam(), kRun),
                    KyrGeoPlaneFrame::ClampInto(param, limits_),
                    meeting.GetRate() > 0.0 ? kSignatureToNormalSide : kSignatureFromNormalSide});
  return 0;
}

int KyrCrossingInterEdgeCrvSur::GetNumberOfPoints() const {
  RequireRun("KyrCrossingInterEdgeCrvSur::GetNumberOfPoints");
  return static_cast<int>(points_.size());
}

void KyrCrossingInterEdgeCrvSur::BeginningPoint() { pointCursor_ = -1; }

bool KyrCrossingInterEdgeCrvSur::NextPoint() {
  RequireRun("KyrCrossingInterEdgeCrvSur::NextPoint");
  return KyrGeoStepCursor(pointCursor_, static_cast<int>(points_.size()));
}

const KyrCrossingInterEdgeCrvSur::PointSolution& KyrCrossingInterEdgeCrvSur::CurrentPoint(
    const char* member) const {
  RequireRun(member);
  return KyrGeoSolutionAt(points_, pointCursor_, member);
}

KyrPointOnEdgeCurve* KyrCrossingInterEdgeCrvSur::GetPointOnEdgeCurve() const {
  return CurrentPoint("KyrCrossingInterEdgeCrvSur::GetPointOnEdgeCurve").point;
}

KyrSurParam KyrCrossingInterEdgeCrvSur::GetSurParam(const KyrCurve* curve) const {
  const char* member = "KyrCrossingInterEdgeCrvSur::GetSurParam";
  const PointSolution& point = CurrentPoint(member);
  // The answer is the same for each curve of the edge curve. The argument is only checked for
  // belonging to it, and null skips the check.
  if (curve && !edgeCurve_->HasCurve(curve))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return point.surParam;
}

short KyrCrossingInterEdgeCrvSur::GetSignature() const {
  return CurrentPoint("KyrCrossingInterEdgeCrvSur::GetSignature").signature;
}

int KyrCrossingInterEdgeCrvSur::GetNumberOfCurves() const {
  RequireRun("KyrCrossingInterEdgeCrvSur::GetNumberOfCurves");
  return static_cast<int>(curves_.size());
}

void KyrCrossingInterEdgeCrvSur::BeginningCurve() { curveCursor_ = -1; }

bool KyrCrossingInterEdgeCrvSur::NextCurve() {
  RequireRun("KyrCrossingInterEdgeCrvSur::NextCurve");
  return KyrGeoStepCursor(curveCursor_, static_cast<int>(curves_.size()));
}

const KyrCrossingInterEdgeCrvSur::CurveSolution& KyrCrossingInterEdgeCrvSur::CurrentCurve(
    const char* member) const {
  RequireRun(member);
  return KyrGeoSolutionAt(curves_, curveCursor_, member);
}

KyrEdgeCurve* KyrCrossingInterEdgeCrvSur::GetEdgeCurve(KyrPointOnEdgeCurve*& first,
                                                       KyrPointOnEdgeCurve*& second) const {
  const CurveSolution& curve = CurrentCurve("KyrCrossingInterEdgeCrvSur::GetEdgeCurve");
  // These points lie on the merged curve. GetRelatedInit gives their counterparts on the edge
  // curve passed in, in the same order.
  first = curve.mergedEnds[0];
  second = curve.mergedEnds[1];
  return curve.merged;
}

KyrPCurve* KyrCrossingInterEdgeCrvSur::GetPCurve() const {
  return CurrentCurve("KyrCrossingInterEdgeCrvSur::GetPCurve").pcurve;
}

void KyrCrossingInterEdgeCrvSur::GetRelatedInit(KyrPointOnEdgeCurve*& first,
                                                KyrPointOnEdgeCurve*& second) const {
  const CurveSolution& curve = CurrentCurve("KyrCrossingInterEdgeCrvSur::GetRelatedInit");
  first = curve.related[0];
  second = curve.related[1];
}

bool KyrCrossingInterEdgeCrvSur::GetTotalConfusion() const {
  return CurrentCurve("KyrCrossingInterEdgeCrvSur::GetTotalConfusion").total;
}

bool KyrCrossingInterEdgeCrvSur::IsMixedSolution() const {
  const char* member = "KyrCrossingInterEdgeCrvSur::IsMixedSolution";
  RequireRun(member);
  const bool onPoint = pointCursor_ >= 0 && pointCursor_ < static_cast<int>(points_.size());
  const bool onCurve = curveCursor_ >= 0 && curveCursor_ < static_cast<int>(curves_.size());
  if (!onPoint && !onCurve) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  // A run yields either points or one stretch, never both, so no current solution is mixed.
  return false;
}

// A straight edge curve and a cylinder: its crossings inside the limits, signed by the
// cylinder's normal there (a tangent point does not cross); or, lying on a meridian, its
// stretch inside the limits as for a line in a plane.
void KyrCrossingInterEdgeCrvSur::RunCylinder(const KyrGeoStraightCurve& carrier, double low,
                                             double high) {
  KyrGeoFactory& factory = *GetFactory();
  const double resolution = factory.GetResolution();
  auto* cylinder = static_cast<KyrCylinder*>(shape_);
  const KyrGeoLineCylinder meeting(carrier, low, high, *cylinder, resolution);
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits_.GetExtremities(uLow, vLow, uHigh, vHigh);
  auto clamped = [&](const KyrSurParam& param) {
    return KyrSurParam(std::clamp(param.GetU(), uLow, uHigh),
                       std::clamp(param.GetV(), vLow, vHigh));
  };
  if (meeting.GetKind() == KyrGeoLineCylinder::Kind::kOnSurface) {
    const KyrSurParam middle = KyrGeoLineCylinder::ParamWithin(
        *cylinder, carrier.PointAt(0.5 * (low + high)), limits_, resolution);
    if (!KyrGeoLineCylinder::IsWithin(*cylinder, middle, limits_, resolution)) return;
    double from = low, to = high;
    // Along a meridian only the height changes, so the heights alone cut the stretch. As with the
    // plane, the widened limits decide whether it counts and the exact ones decide what is kept.
    if (!KyrGeoLineCylinder::ClipToHeights(carrier, *cylinder, limits_, 0.5 * resolution, from, to))
      return;
    double exactFrom = low, exactTo = high;
    if (!KyrGeoLineCylinder::ClipToHeights(carrier, *cylinder, limits_, 0.0, exactFrom, exactTo)) {
      exactFrom = std::clamp(0.5 * (from + to), low, high);
      exactTo = exactFrom;
    }
    // A meridian has one u, so the value found at the middle serves the whole stretch. paramOf
    // takes only v from InvertPoint; with a u of its own at each end, the p-line could slant or
    // span a full turn.
    const double u = std::clamp(middle.GetU(), uLow, uHigh);
    const KyrMathPoint first = carrier.PointAt(exactFrom);
    const KyrMathPoint last = carrier.PointAt(exactTo);
    auto paramOf = [&](const KyrMathPoint& point) {
      KyrSurParam param;
      cylinder->InvertPoint(point, param);
      return clamped(KyrSurParam(u, param.GetV()));
    };
    if (first.DistanceTo(last) <= resolution) {
      const double at = 0.5 * (exactFrom + exactTo);
      points_.push_back(PointSolution{KyrGeoEdgeCurvePoint::Create(factory, edgeCurve_, at, kRun),
                                      paramOf(carrier.PointAt(at)), kSignatureNoCrossing});
      return;
    }
    auto* pline = factory.CreatePLine(surface_, paramOf(first), paramOf(last));
    if (!pline) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
    AddStretch(pline, exactFrom, exactTo,
               first.DistanceTo(carrier.PointAt(low)) <= resolution &&
                   last.DistanceTo(carrier.PointAt(high)) <= resolution);
    return;
  }
  if (meeting.GetKind() != KyrGeoLineCylinder::Kind::kPoints) return;
  // The vector's length is the distance covered per unit of parameter, so this is the resolution
  // as a parameter margin: 0.001 with a vector of length 2 gives 0.0005.
  const double slack = resolution / carrier.GetVector().Norm();
  for (const KyrGeoLineCylinder::Root& root : meeting.GetRoots()) {
    if (root.param < low - slack || root.param > high + slack) continue;
    // A root accepted just outside the span moves to its end, so the new point stays on the span:
    // with high 10 and slack 0.0005, a root at 10.0003 gives 10.
    const double t = std::clamp(root.param, low, high);
    const KyrSurParam param =
        KyrGeoLineCylinder::ParamWithin(*cylinder, carrier.PointAt(t), limits_, resolution);
    if (!KyrGeoLineCylinder::IsWithin(*cylinder, param, limits_, resolution)) continue;
    short signature = kSignatureNoCrossing;
    // At a tangent root the line stays on one side, so the signature remains without crossing.
    // Otherwise the side comes from the direction of growing parameter against the normal, even
    // when the start point has the larger parameter. A line that passes right through the cylinder
    // gets one signature of each kind.
    if (!root.tangent) {
      KyrMathVector normal;
      cylinder->EvalNormal(param, normal);
      signature =
          carrier.GetVector().Dot(normal) > 0.0 ? kSignatureToNormalSide : kSignatureFromNormalSide;
    }
    points_.push_back(PointSolution{KyrGeoEdgeCurvePoint::Create(factory, edgeCurve_, t, kRun),
                                    clamped(param), signature});
  }
}

// A straight edge curve and a cone, a sphere or a torus: its meeting points inside the limits,
// signed by the surface's normal there (a tangent point does not cross). An edge curve lying on
// a cone's line through the apex is refused: its stretch is not built here.
void KyrCrossingInterEdgeCrvSur::RunRevolution(const KyrGeoStraightCurve& carrier, double low,
                                               double high) {
  KyrGeoFactory& factory = *GetFactory();
  const double resolution = factory.GetResolution();
  const auto& surface = static_cast<const KyrElementarySurface&>(*shape_);
  const KyrGeoLineRevolution meeting(carrier, low, high, surface, resolution);
  // This is refused during the run because the constructor only checks that the edge curve is
  // straight, not how it lies on the surface.
  if (meeting.GetKind() == KyrGeoLineRevolution::Kind::kOnSurface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands, kRun);
  if (meeting.GetKind() != KyrGeoLineRevolution::Kind::kPoints) return;
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits_.GetExtremities(uLow, vLow, uHigh, vHigh);
  const double slack = resolution / carrier.GetVector().Norm();
  for (const KyrGeoLineRevolution::Root& root : meeting.GetRoots()) {
    if (root.param < low - slack || root.param > high + slack) continue;
    const double t = std::clamp(root.param, low, high);
    // The surface parameters are taken at the clamped `t`, not at the root itself, so they
    // describe the same place as the point made on the edge curve.
    const KyrSurParam param =
        KyrGeoLineRevolution::ParamWithin(surface, carrier.PointAt(t), limits_, resolution);
    if (!KyrGeoLineRevolution::IsWithin(surface, param, limits_, resolution)) continue;
    short signature = kSignatureNoCrossing;
    if (!root.tangent) {
      KyrMathVector normal;
      surface.EvalNormal(param, normal);
      signature =
          carrier.GetVector().Dot(normal) > 0.0 ? kSignatureToNormalSide : kSignatureFromNormalSide;
    }
    points_.push_back(PointSolution{
        KyrGeoEdgeCurvePoint::Create(factory, edgeCurve_, t, kRun),
        KyrSurParam(std::clamp(param.GetU(), uLow, uHigh), std::clamp(param.GetV(), vLow, vHigh)),
        signature});
  }
}

// The stretch of the edge curve from `exactFrom` to `exactTo` lying on the surface along
// `pline`: its merged curve, the points of both ends on it and on the edge curve.
void KyrCrossingInterEdgeCrvSur::AddStretch(KyrPLine* pline, double exactFrom, double exactTo,
                                            bool total) {
  KyrGeoFactory& factory = *GetFactory();
  CurveSolution curve{};
  curve.pcurve = pline;
  // Joins the stretch of the edge curve with the whole p-line, 0 to 1. With exactFrom 2 and
  // exactTo 5, parameter 2 on the edge curve pairs with 0 on the p-line, and 5 with 1.
  curve.merged = KyrGeoFactoryProtected(&factory).CreateMergedCurve(
      edgeCurve_, KyrCrvLimits(KyrCrvParam(exactFrom), KyrCrvParam(exactTo)), pline,
      KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
  if (!curve.merged) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  const double onCurve[2] = {exactFrom, exactTo};
  for (int k = 0; k < 2; ++k) {
    // Each end is placed on both members and refers to the merged curve, which must therefore be
    // made first. The index k is also the end's parameter on the p-line.
    curve.mergedEnds[k] =
        factory.CreatePointOnEdgeCurve(edgeCurve_, KyrCrvParam(onCurve[k]), pline,
                                       KyrCrvParam(static_cast<double>(k)), curve.merged);
    if (!curve.mergedEnds[k]) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
    curve.related[k] = KyrGeoEdgeCurvePoint::Create(factory, edgeCurve_, onCurve[k], kRun);
  }
  curve.total = total;
  // The stretch is listed last, so an error raised above leaves no half-filled entry in curves_.
  curves_.push_back(curve);
}

/*
 * Intersects a line with a plane inside curve limits, surface limits and an optional search box.
 * RunOperator gives either one curve solution, when the line lies in the plane, or at most one
 * point solution, when it crosses it. Points and curves have separate lists and cursors, so the
 * two walks don't disturb each other. Each setter calls ResetRun, and the getters need a run and a
 * cursor standing on a solution.
 */
#include "KyrIntersectionCrvSur.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrLine.h"
#include "KyrPLine.h"
#include "KyrPlane.h"

KyrIntersectionCrvSur::KyrIntersectionCrvSur(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrCurve* curve, KyrSurface* surface, int skill)
    : KyrGeoOperator(factory, configuration, "KyrIntersectionCrvSur", skill),
      curve_(curve),
      surface_(surface) {
  if (!factory || !curve || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateIntersection");
  // RunOperator casts both operands without a test and depends on this check.
  if (!dynamic_cast<KyrLine*>(curve) || !dynamic_cast<KyrPlane*>(surface))
    ThrowUnsupportedOperands("KyrCreateIntersection");
}

KyrIntersectionCrvSur::~KyrIntersectionCrvSur() = default;

KyrIntersectionCrvSur* KyrCreateIntersection(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             KyrCurve* curve, KyrSurface* surface, int skill) {
  return new KyrIntersectionCrvSur(factory, configuration, curve, surface, skill);
}

void KyrIntersectionCrvSur::SetLimits(const KyrCrvLimits& limits) {
  crvLimits_ = limits;
  crvLimitsSet_ = true;
  ResetRun();
}

void KyrIntersectionCrvSur::SetLimits(const KyrSurLimits& limits) {
  surLimits_ = limits;
  surLimitsSet_ = true;
  ResetRun();
}

void KyrIntersectionCrvSur::SetSearchBox(const KyrMathBox& box) {
  searchBox_ = box;
  ResetRun();
}

int KyrIntersectionCrvSur::RunOperator() {
  // Lists and cursors are reset together, so that a second run neither adds to old solutions nor
  // leaves a cursor inside them.
  points_.clear();
  curves_.clear();
  pointCursor_ = -1;
  curveCursor_ = -1;
  // The curve's own limits are fetched once and then kept for later runs. Unlike the surface
  // limits below, curve limits that were set are not replaced when empty.
  if (!crvLimitsSet_) {
    curve_->GetLimits(crvLimits_);
    crvLimitsSet_ = true;
  }
  if (!surLimitsSet_ || surLimits_.IsEmpty()) {
    surface_->GetLimits(surLimits_);
    surLimitsSet_ = true;
  }
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  const auto& line = static_cast<const KyrLine&>(*curve_);
  const KyrGeoPlaneFrame frame(static_cast<const KyrPlane&>(*surface_));
  const KyrMathPoint& origin = line.GetOrigin();
  const KyrMathVector& vector = line.GetVector();
  double low = crvLimits_.GetLow().GetParam();
  double high = crvLimits_.GetHigh().GetParam();
  // The clipping, the range tests and std::clamp below need low to be no greater than high.
  if (low > high) std::swap(low, high);
  // Turns a length into a step of the line's parameter: a resolution of 0.001 on a vector of
  // length 2 gives 0.0005.
  const double paramTolerance = resolution / vector.Norm();

  // The signed distance varies linearly along a line, so two ends within the resolution mean that
  // the whole piece between them is.
  const double distanceLow = frame.SignedDistance(origin + vector * low);
  const double distanceHigh = frame.SignedDistance(origin + vector * high);
  if (std::fabs(distanceLow) <= resolution && std::fabs(distanceHigh) <= resolution) {
    // The line lies in the plane: the limits and the box widened by half the resolution decide
    // whether it meets them, the exact ones give the part kept.
    const double margin = 0.5 * resolution;
    // Clipping narrows the bounds it is given, so the exact pass needs its own copies, taken
    // before the widened pass changes low and high.
    double exactLow = low, exactHigh = high;
    if (!frame.ClipLine(origin, vector, surLimits_, margin, low, high)) return 0;
    if (!KyrGeoPlaneFrame::ClipLineToBox(origin, vector, searchBox_, margin, low, high)) return 0;
    frame.ClipLine(origin, vector, surLimits_, 0.0, exactLow, exactHigh);
    KyrGeoPlaneFrame::ClipLineToBox(origin, vector, searchBox_, 0.0, exactLow, exactHigh);
    low = exactLow;
    high = exactHigh;
    // Compares a length, not a parameter span: 1 to 1.0004 on a vector of length 2 is 0.0008 long
    // and is dropped at a resolution of 0.001. No point solution replaces it.
    if ((high - low) * vector.Norm() <= resolution) return 0;
    CurveSolution solution{};
    solution.limits = KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high));
    // Both ends are clamped, so that rounding or the tolerance can't put the p-line outside the
    // surface limits.
    solution.pcurve = factory->CreatePLine(
        surface_, KyrGeoPlaneFrame::ClampInto(frame.ParamOf(origin + vector * low), surLimits_),
        KyrGeoPlaneFrame::ClampInto(frame.ParamOf(origin + vector * high), surLimits_));
    if (!solution.pcurve)
      throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrIntersectionCrvSur::Run");
    curves_.push_back(solution);
    return 0;
  }

  const double rate = vector.Dot(frame.GetNormal());
  // A zero rate means a line parallel to the plane and away from it; leaving here also avoids the
  // division by zero.
  if (rate == 0.0) return 0;
  // The signed distance at t is its value at the origin plus rate times t, solved for zero: 6 at
  // the origin with a rate of -2 gives t = 3.
  const double t = -frame.SignedDistance(origin) / rate;
  if (t < low - paramTolerance || t > high + paramTolerance) return 0;
  const KyrMathPoint hit = origin + vector * t;
  const KyrSurParam param = frame.ParamOf(hit);
  // Dividing by the smaller scale gives the looser parameter tolerance, used for both directions:
  // scales 1 and 4 with a resolution of 0.001 give 0.001.
  if (!surLimits_.IsContaining(param, resolution / std::fmin(frame.GetScaleU(), frame.GetScaleV())))
    return 0;
  if (!searchBox_.IsEmpty() && !searchBox_.IsContaining(hit, resolution)) return 0;
  // The hit is tested as computed but stored clamped: with low at 0 and a tolerance of 0.0005, t =
  // -0.0003 is accepted and reported as 0.
  points_.push_back(PointSolution{KyrCrvParam(std::clamp(t, low, high)),
                                  KyrGeoPlaneFrame::ClampInto(param, surLimits_),
                                  kPointTransversal});
  return 0;
}

int KyrIntersectionCrvSur::GetNumberOfPoints() const {
  RequireRun("KyrIntersectionCrvSur::GetNumberOfPoints");
  return static_cast<int>(points_.size());
}

void KyrIntersectionCrvSur::BeginningPoint() { pointCursor_ = -1; }

bool KyrIntersectionCrvSur::NextPoint() {
  RequireRun("KyrIntersectionCrvSur::NextPoint");
  if (pointCursor_ + 1 >= static_cast<int>(points_.size())) {
    // Parking the cursor past the end keeps further calls answering false and makes the getters
    // raise until BeginningPoint is called.
    pointCursor_ = static_cast<int>(points_.size());
    return false;
  }
  ++pointCursor_;
  return true;
}

const KyrIntersectionCrvSur::PointSolution& KyrIntersectionCrvSur::CurrentPoint(
    const char* member) const {
  RequireRun(member);
  // Covers both a cursor before the first solution and one past the last.
  if (pointCursor_ < 0 || pointCursor_ >= static_cast<int>(points_.size()))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return points_[pointCursor_];
}

KyrCrvParam KyrIntersectionCrvSur::GetCrvParam() const {
  return CurrentPoint("KyrIntersectionCrvSur::GetCrvParam").crvParam;
}

KyrSurParam KyrIntersectionCrvSur::GetSurParam() const {
  return CurrentPoint("KyrIntersectionCrvSur::GetSurParam").surParam;
}

int KyrIntersectionCrvSur::GetPointType() const {
  return CurrentPoint("KyrIntersectionCrvSur::GetPointType").type;
}

int KyrIntersectionCrvSur::GetNumberOfCurves() const {
  RequireRun("KyrIntersectionCrvSur::GetNumberOfCurves");
  return static_cast<int>(curves_.size());
}

void KyrIntersectionCrvSur::BeginningCurve() { curveCursor_ = -1; }

bool KyrIntersectionCrvSur::NextCurve() {
  RequireRun("KyrIntersectionCrvSur::NextCurve");
  if (curveCursor_ + 1 >= static_cast<int>(curves_.size())) {
    // Same parking as for the points: after the last curve the getters raise until BeginningCurve.
    curveCursor_ = static_cast<int>(curves_.size());
    return false;
  }
  ++curveCursor_;
  return true;
}

const KyrIntersectionCrvSur::CurveSolution& KyrIntersectionCrvSur::CurrentCurve(
    const char* member) const {
  RequireRun(member);
  if (curveCursor_ < 0 || curveCursor_ >= static_cast<int>(curves_.size()))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return curves_[curveCursor_];
}

KyrCrvLimits KyrIntersectionCrvSur::GetCrvLimits() const {
  return CurrentCurve("KyrIntersectionCrvSur::GetCrvLimits").limits;
}

KyrPCurve* KyrIntersectionCrvSur::GetPCurve() const {
  // The p-line was made during the run, so repeated calls on one solution give the same pointer.
  return CurrentCurve("KyrIntersectionCrvSur::GetPCurve").pcurve;
}

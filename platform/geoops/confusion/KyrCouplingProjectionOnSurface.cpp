/*
 * Decides whether the images of two projected points can be joined on the other operand, and by
 * which curve. One constructor stores a main edge curve and the other a surface with two image
 * points; RunOperator picks its branch by whether main_ is set. It first clears the former
 * results, then tests both carrier points against their limits, and only then looks for a joining
 * curve. RunOnEdge reuses the main curve itself, while RunOnSurface creates a new p-line and an
 * edge curve on it. The getters call RequireRun before they hand out the stored results, and the
 * setters end with ResetRun because those results depend on their inputs.
 */
#include "KyrCouplingProjectionOnSurface.h"

#include <algorithm>
#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCurveNearest.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoEdgeCurvePoint.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMathConstants.h"
#include "KyrNotYetBuilt.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

namespace {
constexpr const char* kCreator = "KyrCreateCouplingProjectionOnSurface";
constexpr const char* kRun = "KyrCouplingProjectionOnSurface::Run";
}  // namespace

KyrCouplingProjectionOnSurface::KyrCouplingProjectionOnSurface(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* curveA,
    KyrPointOnEdgeCurve* pointA, KyrEdgeCurve* curveB, KyrPointOnEdgeCurve* pointB,
    KyrPointOnEdgeCurve* imageA, KyrPCurve* pcurveA, KyrPointOnEdgeCurve* imageB,
    KyrPCurve* pcurveB, const KyrTopSharpness& sharpness, const KyrMathDirection* direction,
    KyrEdgeCurve* main)
    : KyrGeoOperator(factory, configuration, "KyrCouplingProjectionOnSurface",
                     kKyrGeoSkillStandard),
      carriers_{curveA, curveB},
      points_{pointA, pointB},
      main_(main),
      images_{imageA, imageB},
      imagePCurves_{pcurveA, pcurveB},
      sharpness_(sharpness) {
  // Only imageB needs its own null test among the points: it may lie on a curve other than main,
  // so it is not put through ParamOf below.
  if (!factory || !curveA || !curveB || !main || !imageB)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  // ParamOf is called here for its check alone; the parameter is dropped and read again at each
  // run.
  KyrGeoEdgeCurvePoint::ParamOf(pointA, curveA, kCreator);
  KyrGeoEdgeCurvePoint::ParamOf(pointB, curveB, kCreator);
  KyrGeoEdgeCurvePoint::ParamOf(imageA, main, kCreator);
  if (direction) {
    // The direction is copied, so the caller's object need not outlive the operator; hasDirection_
    // keeps "none given" apart from a default value.
    direction_ = *direction;
    hasDirection_ = true;
  }
}

KyrCouplingProjectionOnSurface::KyrCouplingProjectionOnSurface(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* curveA,
    KyrPointOnEdgeCurve* pointA, KyrEdgeCurve* curveB, KyrPointOnEdgeCurve* pointB,
    KyrSurface* surface, const KyrMathPoint& imageA, const KyrMathPoint& imageB,
    const KyrMathDirection* direction)
    : KyrGeoOperator(factory, configuration, "KyrCouplingProjectionOnSurface",
                     kKyrGeoSkillStandard),
      carriers_{curveA, curveB},
      points_{pointA, pointB},
      surface_(surface),
      imagePoints_{imageA, imageB} {
  // main_ stays null in this form, which is what sends RunOperator to RunOnSurface. The image
  // points are not tested here: one that is off the surface leads to an uncoupled run, not to an
  // exception.
  if (!factory || !curveA || !curveB || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  KyrGeoEdgeCurvePoint::ParamOf(pointA, curveA, kCreator);
  KyrGeoEdgeCurvePoint::ParamOf(pointB, curveB, kCreator);
  if (direction) {
    direction_ = *direction;
    hasDirection_ = true;
  }
}

KyrCouplingProjectionOnSurface::~KyrCouplingProjectionOnSurface() = default;

KyrCouplingProjectionOnSurface* KyrCreateCouplingProjectionOnSurface(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* curveA,
    KyrPointOnEdgeCurve* pointA, KyrEdgeCurve* curveB, KyrPointOnEdgeCurve* pointB,
    KyrPointOnEdgeCurve* imageA, KyrPCurve* pcurveA, KyrPointOnEdgeCurve* imageB,
    KyrPCurve* pcurveB, const KyrTopSharpness& sharpness, const KyrMathDirection* direction,
    KyrEdgeCurve* main) {
  return new KyrCouplingProjectionOnSurface(factory, configuration, curveA, pointA, curveB, pointB,
                                            imageA, pcurveA, imageB, pcurveB, sharpness, direction,
                                            main);
}

KyrCouplingProjectionOnSurface* KyrCreateCouplingProjectionOnSurface(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdgeCurve* curveA,
    KyrPointOnEdgeCurve* pointA, KyrEdgeCurve* curveB, KyrPointOnEdgeCurve* pointB,
    KyrSurface* surface, const KyrMathPoint& imageA, const KyrMathPoint& imageB,
    const KyrMathDirection* direction) {
  return new KyrCouplingProjectionOnSurface(factory, configuration, curveA, pointA, curveB, pointB,
                                            surface, imageA, imageB, direction);
}

void KyrCouplingProjectionOnSurface::SetLimits(int mode, KyrPointOnEdgeCurve* low,
                                               KyrPointOnEdgeCurve* high) {
  constexpr const char* kMember = "KyrCouplingProjectionOnSurface::SetLimits";
  // Mode 0 is the main curve and modes 1 and 2 are carriers_[0] and carriers_[1], so limits_ is
  // shifted by one against carriers_. On a surface main_ is null, hence mode 0 raises there like
  // an unknown mode.
  KyrEdgeCurve* curve = mode == 0                  ? main_
                        : (mode == 1 || mode == 2) ? carriers_[mode - 1]
                                                   : nullptr;
  if (!curve) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kMember);
  const double a = KyrGeoEdgeCurvePoint::ParamOf(low, curve, kMember);
  const double b = KyrGeoEdgeCurvePoint::ParamOf(high, curve, kMember);
  // Sorting lets the caller give the points in any order: parameters 7 and 2 are stored as low 2
  // and high 7, the order Inside relies on.
  limits_[mode] = Limits{true, std::min(a, b), std::max(a, b)};
  ResetRun();
}

void KyrCouplingProjectionOnSurface::SetGap1(KyrPointOnEdgeCurve* first,
                                             KyrPointOnEdgeCurve* second) {
  gaps_[0][0] = first;
  gaps_[0][1] = second;
  ResetRun();
}

void KyrCouplingProjectionOnSurface::SetGap2(KyrPointOnEdgeCurve* first,
                                             KyrPointOnEdgeCurve* second) {
  gaps_[1][0] = first;
  gaps_[1][1] = second;
  ResetRun();
}

void KyrCouplingProjectionOnSurface::SetPosageMode(int mode) {
  posageMode_ = mode;
  ResetRun();
}

bool KyrCouplingProjectionOnSurface::Inside(const Limits& limits, const KyrEdgeCurve* curve,
                                            double param) const {
  if (!limits.set) return true;
  // The resolution read as a parameter span at the point.
  const double speed = curve->EvalFirstDerivative(KyrCrvParam(param)).Norm();
  const double resolution = GetFactory()->GetResolution();
  // Dividing by the speed turns a length into a parameter span: with resolution 0.001 and speed
  // 10, a parameter may pass a limit by 0.0001. Where the derivative vanishes the resolution
  // itself serves, which avoids a division by zero.
  const double slack = speed > 0.0 ? resolution / speed : resolution;
  return param >= limits.low - slack && param <= limits.high + slack;
}

int KyrCouplingProjectionOnSurface::RunOperator() {
  // Results are cleared before any test, so every early return below leaves a consistent "not
  // coupled" answer with null curve, ends and p-curve.
  coupled_ = false;
  curve_ = nullptr;
  ends_[0] = ends_[1] = nullptr;
  pcurve_ = nullptr;
  for (int k = 0; k < 2; ++k) {
    const double param = KyrGeoEdgeCurvePoint::ParamOf(points_[k], carriers_[k], kRun);
    // An uncoupled pair is a normal outcome: the run still answers 0, and the caller must ask
    // GetCoupling.
    if (!Inside(limits_[k + 1], carriers_[k], param)) return 0;
  }
  if (main_)
    RunOnEdge();
  else
    RunOnSurface();
  return 0;
}

// Both images on the main curve: they meet, or the main curve joins them.
void KyrCouplingProjectionOnSurface::RunOnEdge() {
  KyrGeoFactory& factory = *GetFactory();
  const double resolution = factory.GetResolution();
  const double a = KyrGeoEdgeCurvePoint::ParamOf(images_[0], main_, kRun);
  KyrPointOnEdgeCurve* imageB = images_[1];
  double b = 0.0;
  KyrCrvParam onMain;
  // When imageB already has a parameter on the main curve it is used as it stands; otherwise a
  // place has to be found for it and a new point made.
  if (imageB->GetParam(main_, onMain)) {
    b = onMain.GetParam();
  } else {
    // The image of b on another edge curve that runs along the main one: its place read on the
    // main curve's line, or on the main curve's stretch (its limits, else its own).
    const KyrMathPoint point = imageB->GetMathPoint();
    KyrGeoStraightCurve line;
    if (KyrGeoStraightCurve::Of(main_, line)) {
      // b's image on a curve off the main line: no curve of the edge joins the two images.
      if (line.DistanceTo(point) > resolution) return;
      b = line.ParamOf(point);
    } else {
      // Within the limits first, so that a curve that closes on itself answers the parameter
      // there; then anywhere on the curve (a point outside the limits is not coupled below).
      KyrCrvLimits own;
      main_->GetLimits(own);
      bool found =
          limits_[0].set && KyrNearestOnCurve(
                                *main_, limits_[0].low, limits_[0].high, point, b) <= resolution;
      if (!found)
        found =
            KyrNearestOnCurve(*main_, own.GetLow().GetParam(),
                                               own.GetHigh().GetParam(), point, b) <= resolution;
      if (!found) return;
    }
    // The end handed out must be a point of main_, so the foreign image is replaced by a new point
    // at the parameter found. The member images_[1] is left as given, and a later run starts again
    // from it.
    imageB = KyrGeoEdgeCurvePoint::Create(factory, main_, b, kRun);
  }
  if (!Inside(limits_[0], main_, a) || !Inside(limits_[0], main_, b)) return;
  coupled_ = true;
  // The places are compared in space, not by parameter: on a closed curve two distant parameters
  // can be one place. The images then count as coupled, while curve_ and both ends stay null.
  if (main_->EvalPoint(KyrCrvParam(a)).DistanceTo(main_->EvalPoint(KyrCrvParam(b))) <= resolution)
    return;
  curve_ = main_;
  ends_[0] = images_[0];
  ends_[1] = imageB;
}

// Both images on the surface: they meet, or a new p-line of the surface joins them.
void KyrCouplingProjectionOnSurface::RunOnSurface() {
  KyrGeoFactory& factory = *GetFactory();
  const double resolution = factory.GetResolution();
  const bool closed[2] = {surface_->IsClosedU(), surface_->IsClosedV()};
  KyrSurParam params[2];
  for (int k = 0; k < 2; ++k) {
    // A successful inversion is not enough: the point is evaluated back and must lie within the
    // resolution of the image, or the pair stays uncoupled.
    if (!surface_->InvertPoint(imagePoints_[k], params[k]) ||
        surface_->EvalPoint(params[k]).DistanceTo(imagePoints_[k]) > resolution)
      return;
  }
  // This comes before the seam handling and compares points, so images that meet on the seam are
  // coupled without a curve even if their parameters lie a whole period apart.
  if (imagePoints_[0].DistanceTo(imagePoints_[1]) <= resolution) {
    coupled_ = true;
    return;
  }
  if (closed[0] || closed[1]) {
    // In each closed direction, the shortest way around: the angles differ by at most a half
    // period. A point on the seam (either end of the period) takes the end that keeps the path
    // off the seam. The slack is the resolution read as an angle at the first image.
    KyrSurLimits limits;
    surface_->GetLimits(limits);
    KyrMathVector du, dv;
    surface_->EvalFirstDerivatives(params[0], du, dv);
    double value[2][2] = {{params[0].GetU(), params[0].GetV()},
                          {params[1].GetU(), params[1].GetV()}};
    const double low[2] = {limits.GetLow().GetU(), limits.GetLow().GetV()};
    const double high[2] = {limits.GetHigh().GetU(), limits.GetHigh().GetV()};
    const double speed[2] = {du.Norm(), dv.Norm()};
    for (int d = 0; d < 2; ++d) {
      if (!closed[d]) continue;
      const double half = 0.5 * (high[d] - low[d]);
      // At a place where the derivative vanishes, such as the pole of a sphere, the slack is 0 and
      // only an exact end of the period counts as the seam.
      const double slack = speed[d] > 0.0 ? resolution / speed[d] : 0.0;
      double& a = value[0][d];
      double& b = value[1][d];
      // With a period from 0 to 6, a = 0 and b = 5 differ by 5, more than the half period 3. The
      // first value is on the seam and becomes 6, which leaves a path of length 1.
      if (std::fabs(a - b) > half) {
        auto acrossSeam = [&](double& w) {
          if (w <= low[d] + slack)
            w = high[d];
          else if (w >= high[d] - slack)
            w = low[d];
          else
            return false;
          return true;
        };
        // At most one of the two is moved: b is tried only when a is not on the seam, since moving
        // both could bring the long way back.
        if (!acrossSeam(a)) acrossSeam(b);
      }
      // Reached when neither image is on the seam: with the same period, 1 and 5.5 stay 4.5 apart,
      // and the short way would have to cross the seam.
      if (std::fabs(a - b) > half + slack)
        KYR_NOT_YET_BUILT("KyrCouplingProjectionOnSurface::RunOnSurface (a path across the seam)");
    }
    params[0] = KyrSurParam(value[0][0], value[0][1]);
    params[1] = KyrSurParam(value[1][0], value[1][1]);
  }
  // The p-line runs straight between the two parameter pairs, so the ends chosen above decide
  // which way round it goes.
  KyrPLine* pline = factory.CreatePLine(surface_, params[0], params[1]);
  KyrEdgeCurve* curve = pline ? factory.CreateEdgeCurve(pline) : nullptr;
  if (!curve) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kRun);
  // The results are stored only once both objects exist, so a failed creation raises with coupled_
  // still false.
  coupled_ = true;
  pcurve_ = pline;
  curve_ = curve;
  // The edge curve takes the p-line's parameters, 0 at the image of a and 1 at the image of b.
  ends_[0] = KyrGeoEdgeCurvePoint::Create(factory, curve, 0.0, kRun);
  ends_[1] = KyrGeoEdgeCurvePoint::Create(factory, curve, 1.0, kRun);
}

bool KyrCouplingProjectionOnSurface::GetCoupling() const {
  RequireRun("KyrCouplingProjectionOnSurface::GetCoupling");
  return coupled_;
}

KyrEdgeCurve* KyrCouplingProjectionOnSurface::GetEdgeCurve(KyrPointOnEdgeCurve*& start,
                                                           KyrPointOnEdgeCurve*& end) const {
  // A null curve does not mean "not coupled": images that meet give null here while GetCoupling is
  // true.
  RequireRun("KyrCouplingProjectionOnSurface::GetEdgeCurve");
  start = ends_[0];
  end = ends_[1];
  return curve_;
}

KyrPCurve* KyrCouplingProjectionOnSurface::GetPCurve() const {
  RequireRun("KyrCouplingProjectionOnSurface::GetPCurve");
  return pcurve_;
}

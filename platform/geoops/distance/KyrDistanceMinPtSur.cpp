/*
 * Finds the point of a plane or elementary surface nearest to a given point, optionally kept
 * within parameter limits. RunOperator projects the point on the underlying shape, brings the
 * parameter into the limits when asked, and stores param_, distance_ and onBorder_. The getters
 * read these; GetNumberOfSolutions also applies the tolerance and the border rule. Setters reset
 * the run, so a new Run must precede reading.
 */
#include "KyrDistanceMinPtSur.h"

#include <limits>

#include "KyrElementarySurface.h"
#include "KyrGeoFactory.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrHostedSurface.h"
#include "KyrPlane.h"
#include "KyrPoint.h"

KyrDistanceMinPtSur::KyrDistanceMinPtSur(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         const KyrMathPoint& point, KyrSurface* surface,
                                         int withLimits, int borderAllowed, int skill)
    : KyrGeoOperator(factory, configuration, "KyrDistanceMinPtSur", skill),
      point_(point),
      surface_(surface),
      withLimits_(withLimits != 0),
      borderAllowed_(borderAllowed != 0),
      tolerance_(std::numeric_limits<double>::infinity()) {
  if (!factory || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateDistanceMin");
  // A surface on a host (a round, a draft) is measured on its host, whose parameters it has.
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface);
  // RunOperator casts every shape that is not elementary to KyrPlane without a check, and this
  // test is what makes that cast valid. Another kind of surface admitted here needs its own branch
  // there.
  if (!dynamic_cast<const KyrPlane*>(shape) && !dynamic_cast<const KyrElementarySurface*>(shape))
    ThrowUnsupportedOperands("KyrCreateDistanceMin");
}

KyrDistanceMinPtSur::~KyrDistanceMinPtSur() = default;

KyrDistanceMinPtSur* KyrCreateDistanceMin(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          const KyrMathPoint& point, KyrSurface* surface,
                                          int withLimits, int skill) {
  // The 1 allows border results, so a point whose foot falls outside the limits still counts as a
  // solution if the tolerance accepts it. Only the KyrCreateDistanceMinLim forms let the caller
  // choose.
  return new KyrDistanceMinPtSur(factory, configuration, point, surface, withLimits, 1, skill);
}

KyrDistanceMinPtSur* KyrCreateDistanceMin(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          const KyrPoint* point, KyrSurface* surface,
                                          int withLimits, int skill) {
  return new KyrDistanceMinPtSur(factory, configuration,
                                 KyrGeoMeasureTools::PositionOf(point, "KyrCreateDistanceMin"),
                                 surface, withLimits, 1, skill);
}

KyrDistanceMinPtSur* KyrCreateDistanceMinLim(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             const KyrMathPoint& point, KyrSurface* surface,
                                             const KyrSurLimits& limits, int withLimits,
                                             int borderAllowed, int skill) {
  auto* op = new KyrDistanceMinPtSur(factory, configuration, point, surface, withLimits,
                                     borderAllowed, skill);
  // The limits take effect only if withLimits is not 0; otherwise RunOperator ignores them.
  op->SetLimits(limits);
  return op;
}

KyrDistanceMinPtSur* KyrCreateDistanceMinLim(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             const KyrPoint* point, KyrSurface* surface,
                                             const KyrSurLimits& limits, int withLimits,
                                             int borderAllowed, int skill) {
  return KyrCreateDistanceMinLim(factory, configuration,
                                 KyrGeoMeasureTools::PositionOf(point, "KyrCreateDistanceMinLim"),
                                 surface, limits, withLimits, borderAllowed, skill);
}

void KyrDistanceMinPtSur::SetLimits(const KyrSurLimits& limits) {
  limits_ = limits;
  ResetRun();
}

void KyrDistanceMinPtSur::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  ResetRun();
}

void KyrDistanceMinPtSur::SetPoint(const KyrMathPoint& point) {
  point_ = point;
  ResetRun();
}

int KyrDistanceMinPtSur::RunOperator() {
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface_);
  if (const auto* elementary = dynamic_cast<const KyrElementarySurface*>(shape)) {
    // Cleared first because the branch without limits does not set it, and a value from an earlier
    // Run would remain.
    onBorder_ = false;
    if (withLimits_) {
      KyrSurLimits limits = limits_;
      // Empty limits stand for the surface's own. They are asked of surface_, not of its host,
      // since the surface on the host carries its own limits.
      if (limits.IsEmpty()) surface_->GetLimits(limits);
      // A false answer is taken to mean that the nearest parameter had to be held at the limits.
      onBorder_ =
          !elementary->GetNearestParamWithin(point_, limits, GetFactory()->GetResolution(), param_);
    } else {
      elementary->InvertPoint(point_, param_);
    }
    distance_ = point_.DistanceTo(elementary->EvalPoint(param_));
    return 0;
  }
  const auto& plane = static_cast<const KyrPlane&>(*shape);
  KyrSurParam foot;
  plane.InvertPoint(point_, foot);
  param_ = foot;
  onBorder_ = false;
  if (withLimits_) {
    KyrSurLimits limits = limits_;
    if (limits.IsEmpty()) surface_->GetLimits(limits);
    // Judged on the foot before clamping, since afterwards it would lie inside. With limits 0 to
    // 10 in both directions, a foot at (12, 4) sets onBorder_ and is clamped to (10, 4). A foot
    // outside by no more than the resolution is clamped too but does not count as on the border.
    onBorder_ = !limits.IsContaining(foot, GetFactory()->GetResolution());
    param_ = KyrGeoPlaneFrame::ClampInto(foot, limits);
  }
  // Measured from the point itself to the clamped position, so it covers both the height above the
  // plane and the shift along it.
  distance_ = point_.DistanceTo(plane.EvalPoint(param_));
  return 0;
}

int KyrDistanceMinPtSur::GetNumberOfSolutions() const {
  RequireRun("KyrDistanceMinPtSur::GetNumberOfSolutions");
  // The border rule comes before the tolerance: with borders refused, even a distance of 0 gives
  // no solution once onBorder_ is set. The distance and parameter stay readable.
  if (onBorder_ && !borderAllowed_) return 0;
  return distance_ <= tolerance_ ? 1 : 0;
}

double KyrDistanceMinPtSur::GetDistance() const {
  RequireRun("KyrDistanceMinPtSur::GetDistance");
  return distance_;
}

KyrSurParam KyrDistanceMinPtSur::GetSurParam() const {
  RequireRun("KyrDistanceMinPtSur::GetSurParam");
  return param_;
}

KyrMathPoint KyrDistanceMinPtSur::GetMathPoint() const {
  RequireRun("KyrDistanceMinPtSur::GetMathPoint");
  // Evaluated on the surface given by the caller, with the parameter found on its host; this works
  // because both share the same parameters.
  return surface_->EvalPoint(param_);
}

bool KyrDistanceMinPtSur::IsOnBorder() const {
  RequireRun("KyrDistanceMinPtSur::IsOnBorder");
  // True means that the foot fell outside the limits, not merely that the nearest point touches
  // them; a run without limits gives false.
  return onBorder_;
}

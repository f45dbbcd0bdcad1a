/*
 * Projects a point on a plane or an elementary surface, along the normal or along a direction. A
 * surface on a host is replaced by its host's shape for the computation, and the resulting
 * parameters are used on the original surface when points are read. RunOperator solves the plane
 * itself and leaves the other shapes to RunElementary, which either takes the nearest point or
 * intersects a line with the surface. Both fill the same solution list, which is walked with
 * Beginning and Next once a run has been made.
 */
#include "KyrProjectionPtSur.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "KyrCylinder.h"
#include "KyrElementarySurface.h"
#include "KyrGeoFactory.h"
#include "KyrGeoLineCylinder.h"
#include "KyrGeoLineRevolution.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrGeoStraightCurve.h"
#include "KyrHostedSurface.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrPointOnSurface.h"
#include "KyrWithinResolution.h"

namespace {
// Below this cosine between the direction and the normal, the direction runs along the plane.
constexpr double kParallelCosine = 1.0e-12;
}  // namespace

KyrProjectionPtSur::KyrProjectionPtSur(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       const KyrMathPoint& point, KyrSurface* surface,
                                       const KyrMathDirection* direction, int skill)
    : KyrGeoOperator(factory, configuration, "KyrProjectionPtSur", skill),
      point_(point),
      surface_(surface),
      hasDirection_(direction != nullptr) {
  if (!factory || !surface || (direction && direction->IsNull()))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateProjection");
  // A surface on a host (a round, a draft) is measured on its host, whose parameters it has.
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface);
  // RunOperator depends on this check: whatever is not elementary there is cast to a plane without
  // a test. A new kind of surface accepted here needs its own branch there.
  if (!dynamic_cast<const KyrPlane*>(shape) && !dynamic_cast<const KyrElementarySurface*>(shape))
    ThrowUnsupportedOperands("KyrCreateProjection");
  // Without a direction this member keeps its default value, so it may be read only when
  // hasDirection_ is true.
  if (direction) direction_ = *direction;
}

KyrProjectionPtSur::~KyrProjectionPtSur() = default;

KyrProjectionPtSur* KyrCreateProjection(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        const KyrMathPoint& point, KyrSurface* surface,
                                        const KyrMathDirection* direction, int skill) {
  return new KyrProjectionPtSur(factory, configuration, point, surface, direction, skill);
}

KyrProjectionPtSur* KyrCreateProjection(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        const KyrPoint* point, KyrSurface* surface,
                                        const KyrMathDirection* direction, int skill) {
  return new KyrProjectionPtSur(factory, configuration,
                                KyrGeoMeasureTools::PositionOf(point, "KyrCreateProjection"),
                                surface, direction, skill);
}

void KyrProjectionPtSur::SetLimits(const KyrSurLimits& limits) {
  limits_ = limits;
  ResetRun();
}

void KyrProjectionPtSur::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  ResetRun();
}

int KyrProjectionPtSur::RunOperator() {
  solutions_.Clear();
  const double tolerance =
      KyrWithinResolution::Reach(std::max(tolerance_, GetFactory()->GetResolution()));
  const KyrSurface* shape = KyrSurfaceOnHost::ShapeOf(surface_);
  if (const auto* elementary = dynamic_cast<const KyrElementarySurface*>(shape)) {
    RunElementary(*elementary, tolerance);
    return 0;
  }
  const auto& plane = static_cast<const KyrPlane&>(*shape);
  const KyrGeoPlaneFrame frame(plane);
  const double height = frame.SignedDistance(point_);
  KyrMathPoint image = point_ - frame.GetNormal() * height;
  if (hasDirection_) {
    const double cosine = direction_.Dot(frame.GetNormal());
    // Dividing by a cosine this small would throw the image far away. A direction along the plane
    // never changes the height, so only a point already within the tolerance of the plane has an
    // image, namely itself.
    if (std::fabs(cosine) <= kParallelCosine) {
      if (std::fabs(height) > tolerance) return 0;
      image = point_;
    } else {
      // Moving by s along the direction changes the height by s times the cosine. With height 6
      // and cosine 0.6, going back 10 reaches the plane. Reversing the direction flips the
      // cosine's sign and gives the same image.
      image = point_ - direction_.GetVector() * (height / cosine);
    }
  }
  KyrSurParam param = frame.ParamOf(image);
  KyrSurLimits limits = limits_;
  // Only the local copy is filled; limits_ stays empty, so each run asks the surface for its
  // limits again.
  if (limits.IsEmpty()) surface_->GetLimits(limits);
  // The tolerance is passed undivided, which treats the plane's parameters as lengths. An image
  // accepted just outside is then moved into the limits.
  if (!limits.IsContaining(param, tolerance)) return 0;
  param = KyrGeoPlaneFrame::ClampInto(param, limits);
  // Measured to the clamped position, and along a direction this is the slanted length: 10 in the
  // case of height 6 and cosine 0.6.
  solutions_.Add(param, point_.DistanceTo(plane.EvalPoint(param)));
  return 0;
}

int KyrProjectionPtSur::GetNumberOfSolutions() const {
  RequireRun("KyrProjectionPtSur::GetNumberOfSolutions");
  return solutions_.Count();
}

void KyrProjectionPtSur::Beginning() { solutions_.Beginning(); }

bool KyrProjectionPtSur::Next() {
  RequireRun("KyrProjectionPtSur::Next");
  return solutions_.Next();
}

const KyrProjectionPtSur::Solution& KyrProjectionPtSur::Current(const char* member) const {
  RequireRun(member);
  return solutions_.Current(member);
}

KyrSurParam KyrProjectionPtSur::GetSurParam() const {
  return Current("KyrProjectionPtSur::GetSurParam").param;
}

double KyrProjectionPtSur::GetDistance() const {
  return Current("KyrProjectionPtSur::GetDistance").distance;
}

KyrMathPoint KyrProjectionPtSur::GetMathPoint() const {
  // The parameter was found on the host's shape but is evaluated on the surface given by the
  // caller, which works because the two share their parameters.
  return surface_->EvalPoint(Current("KyrProjectionPtSur::GetMathPoint").param);
}

KyrPointOnSurface* KyrProjectionPtSur::GetPoint() const {
  return GetFactory()->CreatePointOnSurface(surface_,
                                            Current("KyrProjectionPtSur::GetPoint").param);
}

// On a cylinder, a cone, a sphere or a torus. Along the normal: the foot of the point (the
// surface's nearest point), when it falls in the limits widened by the tolerance. Along a
// direction: the points where the line through the point along it meets the surface, within
// the limits widened by the tolerance, nearest first (a line on the surface gives the point
// itself when it lies on the surface).
void KyrProjectionPtSur::RunElementary(const KyrElementarySurface& surface, double tolerance) {
  KyrSurLimits limits = limits_;
  if (limits.IsEmpty()) surface.GetLimits(limits);
  if (!hasDirection_) {
    KyrSurParam param;
    // One call both finds the foot and applies the widened limits; a refusal leaves the run with
    // no solution.
    if (!surface.GetNearestParamWithin(point_, limits, tolerance, param)) return;
    solutions_.Add(param, point_.DistanceTo(surface.EvalPoint(param)));
    return;
  }
  // The line through the point, by length along the direction, as far as the model reaches.
  const double reach = GetFactory()->GetTolerance().GetInfiniteLength();
  const KyrGeoStraightCurve carrier(point_, direction_.GetVector());
  std::vector<std::pair<double, KyrSurParam>> found;
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  limits.GetExtremities(uLow, vLow, uHigh, vHigh);
  // Turns a length t on the line into a candidate solution. The nearest parameter within the
  // limits may lie away from the hit, so the surface is evaluated again and a gap above the
  // tolerance drops the candidate.
  auto keep = [&](double t) {
    const KyrMathPoint hit = carrier.PointAt(t);
    KyrSurParam param;
    if (!surface.GetNearestParamWithin(hit, limits, tolerance, param)) return;
    if (surface.EvalPoint(param).DistanceTo(hit) > tolerance) return;
    // The line runs both ways from the point, so the sign of t is dropped: hits at -3 and 5 rank
    // as 3 and 5.
    found.emplace_back(std::fabs(t), param);
  };
  if (const auto* cylinder = dynamic_cast<const KyrCylinder*>(&surface)) {
    const KyrGeoLineCylinder meeting(carrier, -reach, reach, *cylinder, tolerance);
    // A line lying on the surface has no single meeting point, so the point itself, at t = 0, is
    // offered. It still has to pass both tests in keep.
    if (meeting.GetKind() == KyrGeoLineCylinder::Kind::kOnSurface) keep(0.0);
    for (const KyrGeoLineCylinder::Root& root : meeting.GetRoots()) keep(root.param);
  } else {
    const KyrGeoLineRevolution meeting(carrier, -reach, reach, surface, tolerance);
    if (meeting.GetKind() == KyrGeoLineRevolution::Kind::kOnSurface) keep(0.0);
    for (const KyrGeoLineRevolution::Root& root : meeting.GetRoots()) keep(root.param);
  }
  // Stability keeps the order of the roots on ties, as when the point is the centre of a sphere of
  // radius 2 and the hits at -2 and 2 are equally far.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // The distance stored is the length along the line to the hit; it is not measured again to the
  // kept parameter, which may differ from the hit by up to the tolerance.
  for (const auto& [distance, param] : found) solutions_.Add(param, distance);
}

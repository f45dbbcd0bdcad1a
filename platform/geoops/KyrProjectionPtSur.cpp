/*
 * Projects a point onto a plane, either along the normal or along a given direction, and keeps the
 * result as a surface parameter with its distance. The constructor checks the operands,
 * RunOperator fills the solution list with at most one entry, and callers walk it with Beginning
 * and Next before reading it through the getters. Changing the limits or the tolerance resets the
 * run, so the operator must be run again before its solutions are read.
 */
#include "KyrProjectionPtSur.h"

#include <algorithm>
#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrPointOnSurface.h"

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
  // A null direction pointer is allowed and asks for the orthogonal projection; a direction object
  // of null length is refused, since it defines no line.
  if (!factory || !surface || (direction && direction->IsNull()))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateProjection");
  // RunOperator relies on this test when it casts the surface to a plane without checking.
  if (!dynamic_cast<KyrPlane*>(surface)) ThrowUnsupportedOperands("KyrCreateProjection");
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
  // The factory's resolution is the lower bound, so a tolerance left at zero or set too small
  // still accepts points that coincide in the model.
  const double tolerance = std::max(tolerance_, GetFactory()->GetResolution());
  const auto& plane = static_cast<const KyrPlane&>(*surface_);
  const KyrGeoPlaneFrame frame(plane);
  const double height = frame.SignedDistance(point_);
  KyrMathPoint image = point_ - frame.GetNormal() * height;
  if (hasDirection_) {
    const double cosine = direction_.Dot(frame.GetNormal());
    if (std::fabs(cosine) <= kParallelCosine) {
      // A line parallel to the plane meets it nowhere, unless the point already lies on it within
      // tolerance; then the point is its own image.
      if (std::fabs(height) > tolerance) return 0;
      image = point_;
    } else {
      // The direction acts as a line, not a ray: reversing it changes the sign of the cosine too
      // and gives the same image. With normal (0, 0, 1), height 10 and direction (0, 0.6, 0.8),
      // the cosine is 0.8, the step 12.5, and the point moves by (0, -7.5, -10) onto the plane.
      image = point_ - direction_.GetVector() * (height / cosine);
    }
  }
  KyrSurParam param = frame.ParamOf(image);
  KyrSurLimits limits = limits_;
  if (limits.IsEmpty()) surface_->GetLimits(limits);
  if (!limits.IsContaining(param, tolerance)) return 0;
  // A parameter accepted just outside the limits is brought back onto them. The distance is
  // measured after this step, so it agrees with the point that GetMathPoint evaluates.
  param = KyrGeoPlaneFrame::ClampInto(param, limits);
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

// The caller's name is handed down so that a misuse is reported against the getter that was
// called, not against this helper.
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
  return surface_->EvalPoint(Current("KyrProjectionPtSur::GetMathPoint").param);
}

KyrPointOnSurface* KyrProjectionPtSur::GetPoint() const {
  return GetFactory()->CreatePointOnSurface(surface_,
                                            Current("KyrProjectionPtSur::GetPoint").param);
}

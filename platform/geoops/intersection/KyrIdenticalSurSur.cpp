#include "KyrIdenticalSurSur.h"

#include <cmath>


#include "KyrCastCache.h"
#include "KyrElementaryParamMap.h"
#include "KyrElementarySurface.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperandIndex.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrGeoPlanePair.h"
#include "KyrPlane.h"
#include "KyrRollingBallFillet.h"
#include "KyrSphere.h"
#include "KyrTolerance.h"

namespace {
// The map of the parameters of `from` to those of `to` (both planes of one plane in space).
KyrMathTransformation2D ParamMap(const KyrPlane& from, const KyrGeoPlaneFrame& to) {
  double a11 = 0.0, a21 = 0.0, a12 = 0.0, a22 = 0.0;
  to.ParamOfVector(from.GetFirstDirection(), a11, a21);
  to.ParamOfVector(from.GetSecondDirection(), a12, a22);
  const KyrSurParam shift = to.ParamOf(from.GetOrigin());
  return KyrMathTransformation2D(a11, a12, a21, a22, shift.GetU(), shift.GetV());
}

// 1 when the frame of `surface` has positive handedness, -1 otherwise.
short Handedness(const KyrElementarySurface& surface) {
  const KyrMathVector turned = surface.GetThirdDirection().Cross(surface.GetFirstDirection());
  return turned.Dot(surface.GetSecondDirection()) >= 0.0 ? 1 : -1;
}

// Whether two spheres are one set of points (one centre and one radius within the resolution)
// whatever their poles, with the relative sense of their normals: a sphere's normal points out
// of its ball or into it as its frame is of positive or negative handedness.
bool SameSphere(const KyrSurface* first, const KyrSurface* second, double resolution,
                short& orientation) {
  const auto* a = KyrCachedCast<const KyrSphere>(first);
  const auto* b = KyrCachedCast<const KyrSphere>(second);
  if (!a || !b) return false;
  if ((a->GetCentre() - b->GetCentre()).Norm() > resolution ||
      std::fabs(a->GetRadius() - b->GetRadius()) > resolution)
    return false;
  orientation = static_cast<short>(Handedness(*a) * Handedness(*b));
  return true;
}
}  // namespace

KyrIdenticalSurSur::KyrIdenticalSurSur(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrSurface* surface1, KyrSurface* surface2, int skill)
    : KyrGeoOperator(factory, configuration, "KyrIdenticalSurSur", skill),
      surfaces_{surface1, surface2} {
  if (!factory || !surface1 || !surface2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateIdentical");
  // Planes and the elementary surfaces are handled, in any pair of them.
  const auto handled = [](KyrSurface* surface) {
    return KyrCachedCast<KyrPlane>(surface) || KyrCachedCast<KyrElementarySurface>(surface);
  };
  // A rolling-ball fillet is read as the cylinder or torus it lies on, whose parameters it has.
  if (!handled(KyrRollingBallFillet::ShapeOf(surface1)) ||
      !handled(KyrRollingBallFillet::ShapeOf(surface2)))
    ThrowUnsupportedOperands("KyrCreateIdentical");
}

KyrIdenticalSurSur::~KyrIdenticalSurSur() = default;

KyrIdenticalSurSur* KyrCreateIdentical(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrSurface* surface1, KyrSurface* surface2, int skill) {
  return new KyrIdenticalSurSur(factory, configuration, surface1, surface2, skill);
}

bool KyrIdenticalSurSur::FilterSurfacesToTestTested(const KyrSurface* surface1,
                                                    const KyrSurface* surface2) {
  const auto* plane1 = KyrCachedCast<const KyrPlane>(surface1);
  const auto* plane2 = KyrCachedCast<const KyrPlane>(surface2);
  if (!plane1 || !plane2) return false;
  const double resolution = plane1->GetTolerance().GetResolution();
  return KyrGeoPlanePair(*plane1, KyrSurLimits(), *plane2, KyrSurLimits(), resolution)
      .IsTangentAndApart(resolution);
}

int KyrIdenticalSurSur::IndexOf(const KyrSurface* surface, const char* member) const {
  return KyrGeoOperandIndex(surface, surfaces_, member);
}

void KyrIdenticalSurSur::SetLimits(const KyrSurface* surface, const KyrSurLimits& limits) {
  const int i = IndexOf(surface, "KyrIdenticalSurSur::SetLimits");
  limits_[i] = limits;
  limitsSet_[i] = true;
  ResetRun();
}

int KyrIdenticalSurSur::RunOperator() {
  for (int i = 0; i < 2; ++i)
    if (!limitsSet_[i] || limits_[i].IsEmpty()) {
      surfaces_[i]->GetLimits(limits_[i]);
      limitsSet_[i] = true;
    }
  orientation_ = 0;
  mapped_ = false;
  transformations_[0] = KyrMathTransformation2D();
  transformations_[1] = KyrMathTransformation2D();
  KyrSurface* shapes[2] = {KyrRollingBallFillet::ShapeOf(surfaces_[0]),
                           KyrRollingBallFillet::ShapeOf(surfaces_[1])};
  const auto* planeA = KyrCachedCast<const KyrPlane>(shapes[0]);
  const auto* planeB = KyrCachedCast<const KyrPlane>(shapes[1]);
  if (!planeA || !planeB) {
    // A plane is never an elementary surface. Two elementary surfaces are identical when they
    // are one surface of space, wherever their limits lie: their parameters then differ by a
    // turn (and its sense) and a shift along the axis, and the sense of the turn is the sense
    // of their normals (du x dv).
    identical_ = !planeA && !planeB &&
                 KyrGetElementaryParamMap(shapes[0], shapes[1], GetFactory()->GetTolerance(),
                                          transformations_[0]);
    if (!identical_) {
      transformations_[0] = KyrMathTransformation2D();
      // Two spheres whose poles lie on different lines are still one surface, but a point's
      // parameters on one are no affine function of its parameters on the other: the answer
      // is identical, with no transformation.
      identical_ = !planeA && !planeB &&
                   SameSphere(shapes[0], shapes[1], GetFactory()->GetResolution(), orientation_);
      return 0;
    }
    mapped_ = true;
    orientation_ = transformations_[0].GetDeterminant() > 0.0 ? 1 : -1;
    if (!transformations_[0].Inverse(transformations_[1]))
      KyrGetElementaryParamMap(shapes[1], shapes[0], GetFactory()->GetTolerance(),
                               transformations_[1]);
    return 0;
  }
  const auto& plane1 = *planeA;
  const auto& plane2 = *planeB;
  const KyrGeoPlaneFrame frame1(plane1);
  const KyrGeoPlaneFrame frame2(plane2);
  const double resolution = GetFactory()->GetResolution();
  identical_ = KyrGeoPlanePair(plane1, limits_[0], plane2, limits_[1], resolution).IsIdentical();
  if (!identical_) return 0;
  orientation_ = frame1.GetNormal().Dot(frame2.GetNormal()) > 0.0 ? 1 : -1;
  mapped_ = true;
  transformations_[0] = ParamMap(plane1, frame2);
  // The second map is the inverse of the first, so that a round trip returns the parameter
  // exactly even for planes that coincide only within the resolution.
  if (!transformations_[0].Inverse(transformations_[1]))
    transformations_[1] = ParamMap(plane2, frame1);
  return 0;
}

bool KyrIdenticalSurSur::IsIdentical() const {
  RequireRun("KyrIdenticalSurSur::IsIdentical");
  return identical_;
}

short KyrIdenticalSurSur::GetOrientation() const {
  RequireRun("KyrIdenticalSurSur::GetOrientation");
  if (!identical_)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrIdenticalSurSur::GetOrientation");
  return orientation_;
}

bool KyrIdenticalSurSur::HasTransformation() const {
  RequireRun("KyrIdenticalSurSur::HasTransformation");
  return identical_ && mapped_;
}

KyrMathTransformation2D KyrIdenticalSurSur::GetTransformation(const KyrSurface* surface) const {
  const char* member = "KyrIdenticalSurSur::GetTransformation";
  RequireRun(member);
  const int i = IndexOf(surface, member);
  if (!identical_ || !mapped_)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return transformations_[i];
}

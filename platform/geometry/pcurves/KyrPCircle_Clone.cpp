/*
 * Copies or moves a p-circle by finding the image of its surface first, then carrying the centre
 * as a point and the axes as directions through the same (u, v) map.
 */
#include "KyrGeometryCopy.h"
#include "KyrMathTransformation2D.h"
#include "KyrPCircle.h"
#include "KyrSurface.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

namespace {

// The image of the axis `axis` by the linear part of `uv` (null: the identity).
KyrMathVector2D ImageAxis(const KyrMathTransformation2D* uv, const KyrMathVector2D& axis) {
  if (!uv) return axis;
  // Subtracting the image of the origin removes the map's translation: under a shift by (5, 0) the
  // axis (1, 0) has tip (6, 0) and stays (1, 0).
  const KyrMathPoint2D origin = *uv * KyrMathPoint2D(0.0, 0.0);
  const KyrMathPoint2D tip = *uv * KyrMathPoint2D(axis.GetU(), axis.GetV());
  return KyrMathVector2D(tip.GetU() - origin.GetU(), tip.GetV() - origin.GetV());
}

}  // namespace

KyrIOrxObject* KyrPCircle::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = SupportImage(manager, GetSurface(), uv);
  if (!image) return nullptr;
  const KyrSurParam centre = ImageParam(uv, centre_, *image, "KyrPCircle::Clone");
  return Answer(
      new KyrPCircle(target, image, centre, ImageAxis(uv, first_), ImageAxis(uv, second_)));
}

void KyrPCircle::Move3D(KyrTransfoManager& manager) {
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = MovedSupport(manager, GetSurface(), uv);
  if (!image) return;
  // This step and CheckModifiable can throw, so both come before the first assignment.
  const KyrSurParam centre = ImageParam(uv, centre_, *image, "KyrPCircle::Move3D");
  CheckModifiable("PCircleMove3D");
  SetSurface(image);
  centre_ = centre;
  first_ = ImageAxis(uv, first_);
  second_ = ImageAxis(uv, second_);
  IsModified();
}

/*
 * Carries a p-ellipse onto the image of its surface, either as a new object or in place. Both ways
 * map the centre as a point and the sweep and axes as vectors with the one (u, v) map that came
 * with the image surface, so t keeps its meaning.
 */
#include "KyrGeometryCopy.h"
#include "KyrMathTransformation2D.h"
#include "KyrPEllipse.h"
#include "KyrSurface.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

namespace {

// The image of the vector `vector` by the linear part of `uv` (null: the identity).
KyrMathVector2D ImageVector(const KyrMathTransformation2D* uv, const KyrMathVector2D& vector) {
  if (!uv) return vector;
  // Subtracting the image of the origin cancels the translation: under u -> u + 5, (1, 0) gives
  // (6, 0) - (5, 0) = (1, 0).
  const KyrMathPoint2D origin = *uv * KyrMathPoint2D(0.0, 0.0);
  const KyrMathPoint2D tip = *uv * KyrMathPoint2D(vector.GetU(), vector.GetV());
  return KyrMathVector2D(tip.GetU() - origin.GetU(), tip.GetV() - origin.GetV());
}

}  // namespace

KyrIOrxObject* KyrPEllipse::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = SupportImage(manager, GetSurface(), uv);
  if (!image) return nullptr;
  const KyrSurParam centre = ImageParam(uv, centre_, *image, "KyrPEllipse::Clone");
  return Answer(new KyrPEllipse(target, image, centre, ImageVector(uv, sweep_),
                                ImageVector(uv, first_), ImageVector(uv, second_)));
}

void KyrPEllipse::Move3D(KyrTransfoManager& manager) {
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = MovedSupport(manager, GetSurface(), uv);
  if (!image) return;
  // This may throw, so it runs before the first change.
  const KyrSurParam centre = ImageParam(uv, centre_, *image, "KyrPEllipse::Move3D");
  CheckModifiable("PEllipseMove3D");
  SetSurface(image);
  centre_ = centre;
  sweep_ = ImageVector(uv, sweep_);
  first_ = ImageVector(uv, first_);
  second_ = ImageVector(uv, second_);
  IsModified();
}

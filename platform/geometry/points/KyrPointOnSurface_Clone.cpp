/*
 * Copies or moves a point on a surface by taking the surface's image with its uv map and passing
 * the parameter through that map.
 */
#include "KyrGeometryCopy.h"
#include "KyrMathTransformation2D.h"
#include "KyrPointOnSurface.h"
#include "KyrSurface.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrPointOnSurface::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = SupportImage(manager, support_, uv);
  if (!image) return nullptr;
  const KyrSurParam param = ImageParam(uv, param_, *image, "KyrPointOnSurface::Clone");
  return Answer(new KyrPointOnSurface(target, image, param));
}

void KyrPointOnSurface::Move3D(KyrTransfoManager& manager) {
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = MovedSupport(manager, support_, uv);
  if (!image) return;
  // This can throw for a parameter outside the image surface, so it runs while the point still has
  // its old surface and parameter.
  const KyrSurParam param = ImageParam(uv, param_, *image, "KyrPointOnSurface::Move3D");
  CheckModifiable("PointOnSurfaceMove3D");
  SetSupport(image, param);
  IsModified();
}

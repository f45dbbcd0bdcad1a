/*
 * Carries a p-line onto the image of its surface by mapping its two end points, which is enough
 * because an affine (u, v) map keeps a line straight and its parameter in proportion.
 */
#include "KyrGeometryCopy.h"
#include "KyrMathTransformation2D.h"
#include "KyrPLine.h"
#include "KyrSurface.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrPLine::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = SupportImage(manager, GetSurface(), uv);
  if (!image) return nullptr;
  const KyrSurParam ends[2] = {start_, end_};
  KyrSurParam images[2];
  ImageParams(uv, ends, images, 2, *image, "KyrPLine::Clone");
  return Answer(new KyrPLine(target, image, images[0], images[1]));
}

void KyrPLine::Move3D(KyrTransfoManager& manager) {
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = MovedSupport(manager, GetSurface(), uv);
  if (!image) return;
  const KyrSurParam ends[2] = {start_, end_};
  KyrSurParam images[2];
  // Both ends are mapped and checked before the freeze check and the first assignment, so a throw
  // leaves surface and ends matching.
  ImageParams(uv, ends, images, 2, *image, "KyrPLine::Move3D");
  CheckModifiable("PLineMove3D");
  SetSurface(image);
  start_ = images[0];
  end_ = images[1];
  IsModified();
}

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
  const KyrSurParam start = ImageParam(uv, start_, *image, "KyrPLine::Clone");
  const KyrSurParam end = ImageParam(uv, end_, *image, "KyrPLine::Clone");
  return Answer(new KyrPLine(target, image, start, end));
}

void KyrPLine::Move3D(KyrTransfoManager& manager) {
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = MovedSupport(manager, GetSurface(), uv);
  if (!image) return;
  const KyrSurParam start = ImageParam(uv, start_, *image, "KyrPLine::Move3D");
  const KyrSurParam end = ImageParam(uv, end_, *image, "KyrPLine::Move3D");
  CheckModifiable("PLineMove3D");
  SetSurface(image);
  start_ = start;
  end_ = end;
  IsModified();
}

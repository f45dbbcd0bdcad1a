/*
 * Copies a macro point, or replaces its points in place, through the image the manager gives for
 * each one.
 */
#include "KyrGeometryCopy.h"
#include "KyrMacroPoint.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrMacroPoint::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  auto* copy = new KyrMacroPoint(target);
  for (int i = 1; i <= points_.Size(); ++i) {
    KyrPoint* image = ImageOf(manager, points_[i]);
    if (!image) return nullptr;
    // Two points with the same image become one in the copy, since AddPoint turns down a repeat.
    copy->AddPoint(image);
  }
  return Answer(copy);
}

void KyrMacroPoint::Move3D(KyrTransfoManager& manager) {
  for (int i = 1; i <= points_.Size(); ++i) {
    KyrPoint* point = points_[i];
    KyrPoint* image = ImageOf(manager, point);
    if (!image || image == point) continue;
    CheckModifiable("MacroPointMove3D");
    // The set's reference passes by hand from the old point to the image.
    image->AddRef();
    points_[i] = image;
    point->Release();
    IsModified();
  }
}

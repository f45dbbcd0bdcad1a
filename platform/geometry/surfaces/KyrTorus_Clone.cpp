/*
 * Copies a torus into the manager's target factory, with or without a move, or moves it in place.
 * A move multiplies both radii by the ratio of the map and leaves vStart_, an angle, as it is.
 */
#include "KyrGeometryCopy.h"
#include "KyrTorus.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrTorus::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  return Answer(
      NewOnAxisSystem<KyrTorus>(target, OwnAxisSystem(), majorRadius_, minorRadius_, vStart_));
}

KyrIOrxObject* KyrTorus::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const AxisSystem image = AxisSystemImage(manager);
  auto* copy = NewOnAxisSystem<KyrTorus>(target, image, majorRadius_ * image.ratio,
                                         minorRadius_ * image.ratio, vStart_);
  copy->IsModified();
  return Answer(copy);
}

void KyrTorus::Move3D(KyrTransfoManager& manager) {
  // Comes first, so that a frozen torus is refused before anything changes.
  CheckModifiable("TorusMove3D");
  const double ratio = MoveAxisSystem(manager);
  majorRadius_ *= ratio;
  minorRadius_ *= ratio;
  IsModified();
}

/*
 * Copies and moves a cylinder by rebuilding it on its own axis system or on the image of it, the
 * radius following the ratio of the map.
 */
#include "KyrCylinder.h"
#include "KyrGeometryCopy.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrCylinder::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  return Answer(NewOnAxisSystem<KyrCylinder>(target, OwnAxisSystem(), radius_));
}

KyrIOrxObject* KyrCylinder::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const AxisSystem image = AxisSystemImage(manager);
  auto* copy = NewOnAxisSystem<KyrCylinder>(target, image, radius_ * image.ratio);
  copy->IsModified();
  // Recorded under this source cylinder: at ratio 2 its height 5 is height 10 on the copy.
  RecordHeightMap(manager, image.ratio);
  return Answer(copy);
}

void KyrCylinder::Move3D(KyrTransfoManager& manager) {
  CheckModifiable("CylinderMove3D");
  // The axis system is already replaced when the ratio comes back to scale the radius.
  const double ratio = MoveAxisSystem(manager);
  radius_ *= ratio;
  IsModified();
  RecordHeightMap(manager, ratio);
}

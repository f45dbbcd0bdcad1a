/*
 * Copies and moves a cone by carrying over its axis system and rebuilding the cone on it, the half
 * angle being kept.
 */
#include "KyrCone.h"
#include "KyrGeometryCopy.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrCone::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  return Answer(NewOnAxisSystem<KyrCone>(target, OwnAxisSystem(), radius_, halfAngle_));
}

KyrIOrxObject* KyrCone::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const AxisSystem image = AxisSystemImage(manager);
  // A map of ratio 2 takes radius 3 to 6; with the angle kept, the apex height -R / tan a doubles
  // as well.
  auto* copy = NewOnAxisSystem<KyrCone>(target, image, radius_ * image.ratio, halfAngle_);
  copy->IsModified();
  RecordHeightMap(manager, image.ratio);
  return Answer(copy);
}

void KyrCone::Move3D(KyrTransfoManager& manager) {
  CheckModifiable("ConeMove3D");
  // Replaces the axis system at once, so the ratio it returns must be kept for the radius and the
  // height map.
  const double ratio = MoveAxisSystem(manager);
  radius_ *= ratio;
  IsModified();
  RecordHeightMap(manager, ratio);
}

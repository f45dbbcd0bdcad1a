/*
 * Rebuilds the sphere from its axis system and radius: the copies go into the manager's target
 * factory, the move rewrites this object, and both multiply the radius by the ratio of the map.
 */
#include "KyrGeometryCopy.h"
#include "KyrSphere.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrSphere::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  return Answer(NewOnAxisSystem<KyrSphere>(target, OwnAxisSystem(), radius_));
}

KyrIOrxObject* KyrSphere::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const AxisSystem image = AxisSystemImage(manager);
  auto* copy = NewOnAxisSystem<KyrSphere>(target, image, radius_ * image.ratio);
  copy->IsModified();
  return Answer(copy);
}

void KyrSphere::Move3D(KyrTransfoManager& manager) {
  // Comes first, so a frozen sphere keeps its axis system and radius.
  CheckModifiable("SphereMove3D");
  const double ratio = MoveAxisSystem(manager);
  radius_ *= ratio;
  IsModified();
}

/*
 * Copies a cone into the manager's target factory, or moves it in place, by rebuilding it from its
 * axis system, radius and half angle. Both moving paths take the image axes and a length ratio
 * from AxisSystemImage and then record the height map with the manager; the plain copy needs
 * neither.
 */
#include "KyrCone.h"
#include "KyrGeometryCopy.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrCone::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  return Answer(new KyrCone(target, GetOrigin(), GetFirstDirection(), GetSecondDirection(),
                            GetThirdDirection(), radius_, halfAngle_));
}

KyrIOrxObject* KyrCone::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  double ratio = 1.0;
  AxisSystemImage(manager, origin, first, second, third, ratio);
  // The ratio applies to the radius only, since a uniform scaling keeps angles: with ratio 2,
  // radius 5 becomes 10 and the half angle stays.
  auto* copy = new KyrCone(target, origin, first, second, third, radius_ * ratio, halfAngle_);
  copy->IsModified();
  RecordHeightMap(manager, ratio);
  return Answer(copy);
}

void KyrCone::Move3D(KyrTransfoManager& manager) {
  CheckModifiable("ConeMove3D");
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  double ratio = 1.0;
  AxisSystemImage(manager, origin, first, second, third, ratio);
  SetAxisSystem(origin, first, second, third);
  radius_ *= ratio;
  IsModified();
  RecordHeightMap(manager, ratio);
}

/*
 * Copies a cylinder into the manager's target factory, or moves it in place, from its axis system
 * and radius. A plain copy keeps the values as they are, while the moving paths replace the axes
 * by their image, scale the radius by the ratio found with them, and record the height map under
 * that same ratio.
 */
#include "KyrCylinder.h"
#include "KyrGeometryCopy.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrCylinder::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  return Answer(new KyrCylinder(target, GetOrigin(), GetFirstDirection(), GetSecondDirection(),
                                GetThirdDirection(), radius_));
}

KyrIOrxObject* KyrCylinder::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  double ratio = 1.0;
  AxisSystemImage(manager, origin, first, second, third, ratio);
  auto* copy = new KyrCylinder(target, origin, first, second, third, radius_ * ratio);
  copy->IsModified();
  RecordHeightMap(manager, ratio);
  return Answer(copy);
}

// Changes this object itself, so no target factory is asked for and nothing is answered. The
// radius is multiplied where it is stored: 4 with ratio 0.5 becomes 2.
void KyrCylinder::Move3D(KyrTransfoManager& manager) {
  CheckModifiable("CylinderMove3D");
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  double ratio = 1.0;
  AxisSystemImage(manager, origin, first, second, third, ratio);
  SetAxisSystem(origin, first, second, third);
  radius_ *= ratio;
  IsModified();
  RecordHeightMap(manager, ratio);
}

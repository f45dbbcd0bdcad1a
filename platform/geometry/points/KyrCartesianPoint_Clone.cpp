/*
 * Copies or moves a point that holds its coordinates by value, so no other object needs an image.
 * Both clones build in the manager's target factory, while Move3D changes this object in place.
 */
#include "KyrCartesianPoint.h"
#include "KyrGeometryCopy.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrCartesianPoint::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  return target ? Answer(new KyrCartesianPoint(target, position_)) : nullptr;
}

KyrIOrxObject* KyrCartesianPoint::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  auto* copy = new KyrCartesianPoint(target, *manager.GetMathTransformation() * position_);
  copy->IsModified();
  return Answer(copy);
}

void KyrCartesianPoint::Move3D(KyrTransfoManager& manager) {
  // Checked before the assignment, so a frozen point keeps its coordinates.
  CheckModifiable("CartesianPointMove3D");
  position_ = *manager.GetMathTransformation() * position_;
  IsModified();
}

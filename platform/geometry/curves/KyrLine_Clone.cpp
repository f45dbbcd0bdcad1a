/*
 * Copies a line into a target factory, with or without a transformation, or transforms it in
 * place.
 */
#include "KyrGeometryCopy.h"
#include "KyrLine.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrLine::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  return target ? Answer(new KyrLine(target, origin_, vector_)) : nullptr;
}

KyrIOrxObject* KyrLine::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const KyrMathTransformation& t = *manager.GetMathTransformation();
  // The image vector is not normalised: under a scaling by 2 it doubles, so the point at t still
  // maps to the point at t.
  auto* copy = new KyrLine(target, t * origin_, t * vector_);
  copy->IsModified();
  return Answer(copy);
}

void KyrLine::Move3D(KyrTransfoManager& manager) {
  // Comes before any assignment, so a frozen line is left unmoved.
  CheckModifiable("LineMove3D");
  const KyrMathTransformation& t = *manager.GetMathTransformation();
  origin_ = t * origin_;
  vector_ = t * vector_;
  IsModified();
}

#include "KyrGeometryCopy.h"
#include "KyrTorus.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrTorus::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  return Answer(new KyrTorus(target, GetOrigin(), GetFirstDirection(), GetSecondDirection(),
                             GetThirdDirection(), majorRadius_, minorRadius_, vStart_));
}

KyrIOrxObject* KyrTorus::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  double ratio = 1.0;
  AxisSystemImage(manager, origin, first, second, third, ratio);
  auto* copy = new KyrTorus(target, origin, first, second, third, majorRadius_ * ratio,
                            minorRadius_ * ratio, vStart_);
  copy->IsModified();
  return Answer(copy);
}

void KyrTorus::Move3D(KyrTransfoManager& manager) {
  CheckModifiable("TorusMove3D");
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  double ratio = 1.0;
  AxisSystemImage(manager, origin, first, second, third, ratio);
  SetAxisSystem(origin, first, second, third);
  majorRadius_ *= ratio;
  minorRadius_ *= ratio;
  IsModified();
}

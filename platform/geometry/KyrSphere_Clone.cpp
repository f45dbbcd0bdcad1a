#include "KyrGeometryCopy.h"
#include "KyrSphere.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrSphere::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  return Answer(new KyrSphere(target, GetOrigin(), GetFirstDirection(), GetSecondDirection(),
                              GetThirdDirection(), radius_));
}

KyrIOrxObject* KyrSphere::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  double ratio = 1.0;
  AxisSystemImage(manager, origin, first, second, third, ratio);
  auto* copy = new KyrSphere(target, origin, first, second, third, radius_ * ratio);
  copy->IsModified();
  return Answer(copy);
}

void KyrSphere::Move3D(KyrTransfoManager& manager) {
  CheckModifiable("SphereMove3D");
  KyrMathPoint origin;
  KyrMathVector first, second, third;
  double ratio = 1.0;
  AxisSystemImage(manager, origin, first, second, third, ratio);
  SetAxisSystem(origin, first, second, third);
  radius_ *= ratio;
  IsModified();
}

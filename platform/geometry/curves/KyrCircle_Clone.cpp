#include "KyrCircle.h"
#include "KyrGeometryCopy.h"
#include "KyrMathTransformation.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

namespace {
// The image of a circle's frame: a similarity maps the circle onto a circle whose directions are
// the images of the directions made unit and whose radius is scaled by the ratio of the map.
struct CircleImage {
  KyrMathPoint centre;
  KyrMathVector first;
  KyrMathVector second;
  double radius;
};

// The managers take similarities only (KyrTransfoManager refuses the others), so the images of
// the two orthonormal directions keep equal lengths and a right angle: a circle again.
CircleImage ImageOf(const KyrMathTransformation& t, const KyrMathPoint& centre,
                    const KyrMathVector& first, const KyrMathVector& second, double radius) {
  KyrMathVector u = t * first;
  KyrMathVector v = t * second;
  const double ratio = u.Norm();
  u.Normalize();
  v.Normalize();
  return CircleImage{t * centre, u, v, radius * ratio};
}
}  // namespace

KyrIOrxObject* KyrCircle::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  return target ? Answer(new KyrCircle(target, centre_, first_, second_, radius_)) : nullptr;
}

KyrIOrxObject* KyrCircle::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const CircleImage image =
      ImageOf(*manager.GetMathTransformation(), centre_, first_, second_, radius_);
  auto* copy = new KyrCircle(target, image.centre, image.first, image.second, image.radius);
  copy->IsModified();
  return Answer(copy);
}

void KyrCircle::Move3D(KyrTransfoManager& manager) {
  CheckModifiable("CircleMove3D");
  const CircleImage image =
      ImageOf(*manager.GetMathTransformation(), centre_, first_, second_, radius_);
  centre_ = image.centre;
  first_ = image.first;
  second_ = image.second;
  normal_ = first_.Cross(second_);
  normal_.Normalize();
  radius_ = image.radius;
  IsModified();
}

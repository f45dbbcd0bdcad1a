#include "KyrEllipse.h"
#include "KyrGeometryCopy.h"
#include "KyrMathTransformation.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

namespace {
// The image of an ellipse's frame under a similarity: the directions' images made unit, the
// radii scaled by the ratio of the map (the managers take similarities only, which keep the
// right angle and the lengths' ratio, so the image is an ellipse of the same shape).
struct EllipseImage {
  KyrMathPoint centre;
  KyrMathVector first;
  KyrMathVector second;
  double major;
  double minor;
};

EllipseImage ImageOf(const KyrMathTransformation& t, const KyrMathPoint& centre,
                     const KyrMathVector& first, const KyrMathVector& second, double major,
                     double minor) {
  KyrMathVector u = t * first;
  KyrMathVector v = t * second;
  const double ratio = u.Norm();
  u.Normalize();
  v.Normalize();
  return EllipseImage{t * centre, u, v, major * ratio, minor * ratio};
}
}  // namespace

KyrIOrxObject* KyrEllipse::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  return target ? Answer(new KyrEllipse(target, centre_, first_, second_, major_, minor_))
                : nullptr;
}

KyrIOrxObject* KyrEllipse::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const EllipseImage image =
      ImageOf(*manager.GetMathTransformation(), centre_, first_, second_, major_, minor_);
  auto* copy =
      new KyrEllipse(target, image.centre, image.first, image.second, image.major, image.minor);
  copy->IsModified();
  return Answer(copy);
}

void KyrEllipse::Move3D(KyrTransfoManager& manager) {
  CheckModifiable("EllipseMove3D");
  const EllipseImage image =
      ImageOf(*manager.GetMathTransformation(), centre_, first_, second_, major_, minor_);
  centre_ = image.centre;
  first_ = image.first;
  second_ = image.second;
  normal_ = first_.Cross(second_);
  normal_.Normalize();
  major_ = image.major;
  minor_ = image.minor;
  IsModified();
}

#include "KyrGeometryCopy.h"
#include "KyrHelix.h"
#include "KyrMathTransformation.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

namespace {
// The image of a helix by a similarity: the images of the two orthonormal directions, made unit,
// keep a right angle; the radius and the pitch scale by the ratio of the map, and the pitch
// turns over where the new axis (first x second of the images) runs against the old axis's
// image (a mirror), so that every point keeps its parameter.
struct HelixImage {
  KyrMathPoint origin;
  KyrMathVector first;
  KyrMathVector second;
  double radius;
  double pitch;
};

HelixImage ImageOf(const KyrMathTransformation& t, const KyrMathPoint& origin,
                   const KyrMathVector& first, const KyrMathVector& second,
                   const KyrMathVector& axis, double radius, double pitch) {
  KyrMathVector u = t * first;
  KyrMathVector v = t * second;
  const KyrMathVector w = t * axis;
  const double ratio = u.Norm();
  u.Normalize();
  v.Normalize();
  const double sense = u.Cross(v).Dot(w) < 0.0 ? -1.0 : 1.0;
  return HelixImage{t * origin, u, v, radius * ratio, pitch * ratio * sense};
}
}  // namespace

KyrIOrxObject* KyrHelix::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  return target ? Answer(new KyrHelix(target, origin_, first_, second_, radius_, pitch_, turns_))
                : nullptr;
}

KyrIOrxObject* KyrHelix::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const HelixImage image =
      ImageOf(*manager.GetMathTransformation(), origin_, first_, second_, axis_, radius_, pitch_);
  auto* copy = new KyrHelix(target, image.origin, image.first, image.second, image.radius,
                            image.pitch, turns_);
  copy->IsModified();
  return Answer(copy);
}

void KyrHelix::Move3D(KyrTransfoManager& manager) {
  CheckModifiable("HelixMove3D");
  const HelixImage image =
      ImageOf(*manager.GetMathTransformation(), origin_, first_, second_, axis_, radius_, pitch_);
  origin_ = image.origin;
  first_ = image.first;
  second_ = image.second;
  axis_ = first_.Cross(second_);
  axis_.Normalize();
  radius_ = image.radius;
  pitch_ = image.pitch;
  IsModified();
}

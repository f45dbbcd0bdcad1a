/*
 * Copies and moves a B-spline curve through the managers. The two copying members need a target
 * factory and build the new curve there, while Move3D overwrites the curve's own spline; both
 * moves take their poles from ImageOf.
 */
#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrGeometryCopy.h"
#include "KyrMathTransformation.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

namespace {
// The spline with its poles mapped by `t` (knots and weights kept).
KyrSplineData ImageOf(const KyrMathTransformation& t, const KyrSplineData& data) {
  // Works on a copy, so the source curve of CloneAndMove3D keeps its poles.
  KyrSplineData image = data;
  std::vector<double>& poles = image.Poles();
  // Written as i + 2 < size because size() - 2 would wrap around for an empty array.
  for (size_t i = 0; i + 2 < poles.size(); i += 3) {
    const KyrMathPoint moved = t * KyrMathPoint(poles[i], poles[i + 1], poles[i + 2]);
    poles[i] = moved.GetX();
    poles[i + 1] = moved.GetY();
    poles[i + 2] = moved.GetZ();
  }
  return image;
}
}  // namespace

KyrIOrxObject* KyrBSplineCurve::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  return target ? Answer(new KyrBSplineCurve(target, data_)) : nullptr;
}

KyrIOrxObject* KyrBSplineCurve::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  auto* copy = new KyrBSplineCurve(target, ImageOf(*manager.GetMathTransformation(), data_));
  copy->IsModified();
  return Answer(copy);
}

void KyrBSplineCurve::Move3D(KyrTransfoManager& manager) {
  CheckModifiable("BSplineCurveMove3D");
  data_ = ImageOf(*manager.GetMathTransformation(), data_);
  IsModified();
}

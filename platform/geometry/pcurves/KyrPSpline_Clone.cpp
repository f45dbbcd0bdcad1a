/*
 * Carries a p-spline onto the image of its surface by mapping its poles one by one. Degree, knots
 * and weights are copied as they are, which is why the parameter is kept.
 */
#include <vector>

#include "KyrGeometryCopy.h"
#include "KyrMathTransformation2D.h"
#include "KyrPSpline.h"
#include "KyrSurface.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

namespace {
// The spline with its (u, v) poles mapped by `uv` (null: the identity).
KyrSplineData ImageOf(const KyrMathTransformation2D* uv, const KyrSplineData& data) {
  KyrSplineData image = data;
  if (!uv) return image;
  const KyrMathPoint2D shift = uv->GetTranslation();
  const double b[2] = {shift.GetU(), shift.GetV()};
  std::vector<double>& poles = image.Poles();
  for (size_t i = 0; i + 1 < poles.size(); i += 2) {
    // Both coordinates are saved first because row 0 overwrites poles[i], which row 1 still needs:
    // swapping u and v turns (1, 2) into (2, 1), but would give (2, 2) without the copies.
    const double u = poles[i], v = poles[i + 1];
    for (int row = 0; row < 2; ++row)
      poles[i + row] = uv->GetCoefficient(row, 0) * u + uv->GetCoefficient(row, 1) * v + b[row];
  }
  return image;
}
}  // namespace

KyrIOrxObject* KyrPSpline::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = SupportImage(manager, GetSurface(), uv);
  if (!image) return nullptr;
  return Answer(new KyrPSpline(target, image, ImageOf(uv, data_)));
}

void KyrPSpline::Move3D(KyrTransfoManager& manager) {
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = MovedSupport(manager, GetSurface(), uv);
  if (!image) return;
  // The mapped spline is built aside, so a freeze error leaves the poles on their old surface.
  KyrSplineData data = ImageOf(uv, data_);
  CheckModifiable("PSplineMove3D");
  SetSurface(image);
  data_ = std::move(data);
  IsModified();
}

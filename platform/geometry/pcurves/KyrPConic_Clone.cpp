/*
 * Carries a p-conic onto the image of its surface, either as a new object or in place. Both ways
 * take the image surface and an optional (u, v) map from the manager, and fold that map into the
 * p-conic's own, leaving the conic's frame coordinates as they are.
 */
#include <algorithm>

#include "KyrGeometryCopy.h"
#include "KyrMathTransformation2D.h"
#include "KyrPConic.h"
#include "KyrSurface.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

namespace {

// The map `uv` after `map` (rows (a11 a12 b1 / a21 a22 b2)); `map` itself without `uv`.
void Compose(const KyrMathTransformation2D* uv, const double map[6], double composed[6]) {
  if (!uv) {
    for (int i = 0; i < 6; ++i) composed[i] = map[i];
    return;
  }
  // With the identity map shifted by 2 pi in u, a `uv` that doubles u and adds 1 gives the u
  // translation 2 * 2 pi + 1.
  const KyrMathPoint2D shift = uv->GetTranslation();
  const double b[2] = {shift.GetU(), shift.GetV()};
  for (int row = 0; row < 2; ++row) {
    const double r0 = uv->GetCoefficient(row, 0), r1 = uv->GetCoefficient(row, 1);
    composed[3 * row + 0] = r0 * map[0] + r1 * map[3];
    composed[3 * row + 1] = r0 * map[1] + r1 * map[4];
    composed[3 * row + 2] = r0 * map[2] + r1 * map[5] + b[row];
  }
}

}  // namespace

KyrIOrxObject* KyrPConic::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = SupportImage(manager, GetSurface(), uv);
  if (!image) return nullptr;
  double map[6];
  Compose(uv, map_, map);
  return Answer(new KyrPConic(target, image, centre_, first_, second_, latitude_, nappe_, map));
}

void KyrPConic::Move3D(KyrTransfoManager& manager) {
  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* image = MovedSupport(manager, GetSurface(), uv);
  if (!image) return;
  double map[6];
  Compose(uv, map_, map);
  // Comes before the first change, so a refusal finds surface and map still matching. Prepare is
  // not needed afterwards, since the conic it reads stays the same.
  CheckModifiable("PConicMove3D");
  SetSurface(image);
  std::copy(map, map + 6, map_);
  IsModified();
}

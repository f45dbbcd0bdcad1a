/*
 * Derives the unit normal from the virtual first derivatives, so a concrete surface supplies only
 * those derivatives.
 */
#include "KyrSurface.h"

#include "KyrGeometryMetaDefine.h"

KYR_GEOMETRY_DEFINE_META(KyrSurface, KyrGeometry)

bool KyrSurface::EvalNormal(const KyrSurParam& param, KyrMathVector& normal) const {
  KyrMathVector du;
  KyrMathVector dv;
  EvalFirstDerivatives(param, du, dv);
  normal = du.Cross(dv);
  if (normal.Normalize() == 0.0) {
    normal = KyrMathVector();
    return false;
  }
  return true;
}

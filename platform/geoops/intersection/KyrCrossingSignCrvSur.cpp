/*
 * Compares only the directions of the curve's first derivative and the surface's normal, so the
 * curve's speed and the normal's length don't affect the answer.
 */
#include "KyrCrossingSignCrvSur.h"

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrMathVector.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"

short KyrCrossingSign(const KyrCurve& curve, const KyrCrvParam& t, const KyrSurface& surface,
                      const KyrSurParam& uv) {
  KyrMathVector normal;
  if (!surface.EvalNormal(uv, normal)) return 0;
  const KyrMathVector tangent = curve.EvalFirstDerivative(t);
  const double lengths = tangent.Norm() * normal.Norm();
  // Guards the division below, since a null vector has no direction.
  if (lengths == 0.0) return 0;
  const double cosine = tangent.Dot(normal) / lengths;
  if (std::fabs(cosine) <= surface.GetTolerance().GetAngleTolerance()) return 0;
  return cosine > 0.0 ? 1 : -1;
}

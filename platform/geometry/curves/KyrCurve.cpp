/*
 * Compares parameters within a gap that grows with their size: 1e-10 up to magnitude 1, 1e-7 at
 * 1000.
 */
#include "KyrCurve.h"

#include <algorithm>
#include <cmath>

#include "KyrGeometryMetaDefine.h"

KYR_GEOMETRY_DEFINE_META(KyrCurve, KyrGeometry)

bool KyrCurve::IsEqualForCrvParam(const KyrCrvParam& first, const KyrCrvParam& second) const {
  const double a = first.GetParam();
  const double b = second.GetParam();
  const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= kRelativeParamEpsilon * scale;
}

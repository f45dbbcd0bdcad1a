/*
 * Gives every point a box whose two corners are both GetMathPoint().
 */
#include "KyrPoint.h"

#include "KyrGeometryMetaDefine.h"

KYR_GEOMETRY_DEFINE_META(KyrPoint, KyrGeometry)

KyrMathBox KyrPoint::GetBoundingBox() const {
  const KyrMathPoint p = GetMathPoint();
  return KyrMathBox(p, p);
}

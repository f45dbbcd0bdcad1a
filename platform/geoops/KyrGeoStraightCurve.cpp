#include "KyrGeoStraightCurve.h"

#include "KyrCastCache.h"
#include "KyrCone.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrHostedSurface.h"
#include "KyrLine.h"
#include "KyrPLine.h"
#include "KyrPlane.h"

namespace {
// Whether the points of `curve` are affine in its parameter: a line, a p-line on a plane (its
// (u, v) are affine in the parameter and the plane is affine in (u, v)), a p-line along a
// meridian of a cylinder or of a cone (one angle: the surface is affine in its height there),
// or an edge curve whose reference curve is such a curve (its maps are linear). A surface on a
// host is read as its host.
bool IsAffine(const KyrCurve* curve) {
  if (!curve) return false;
  if (KyrCachedCast<const KyrLine>(curve)) return true;
  if (const auto* pline = KyrCachedCast<const KyrPLine>(curve)) {
    const KyrSurface* surface = KyrSurfaceOnHost::ShapeOf(pline->GetSurface());
    if (KyrCachedCast<const KyrCylinder>(surface) || KyrCachedCast<const KyrCone>(surface))
      return pline->GetStartParam().GetU() == pline->GetEndParam().GetU();
    return KyrCachedCast<const KyrPlane>(surface) != nullptr;
  }
  if (const auto* edgeCurve = KyrCachedCast<const KyrEdgeCurve>(curve))
    return IsAffine(edgeCurve->GetReferenceCurve());
  return false;
}
}  // namespace

bool KyrGeoStraightCurve::Of(const KyrCurve* curve, KyrGeoStraightCurve& carrier) {
  if (!IsAffine(curve)) return false;
  const KyrMathVector vector = curve->EvalFirstDerivative(KyrCrvParam(0.0));
  if (vector.SquareNorm() == 0.0) return false;
  carrier.origin_ = curve->EvalPoint(KyrCrvParam(0.0));
  carrier.vector_ = vector;
  return true;
}

double KyrGeoStraightCurve::ParamOf(const KyrMathPoint& point) const {
  return (point - origin_).Dot(vector_) / vector_.SquareNorm();
}

double KyrGeoStraightCurve::DistanceTo(const KyrMathPoint& point) const {
  return point.DistanceTo(PointAt(ParamOf(point)));
}

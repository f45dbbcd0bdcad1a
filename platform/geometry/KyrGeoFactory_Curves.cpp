// Creation of circles and intersection curves by the geometry factory.

#include <cmath>

#include "KyrCircle.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCurve.h"
#include "KyrMathDirection.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"

namespace {
// The u direction about a unit normal: the coordinate axis least aligned with it (x, then y,
// then z on ties) made orthogonal to it and unit; the rule of CreatePlane(origin, normal), so
// that a circle about a normal has the frame of the plane about that normal.
KyrMathVector FirstDirectionAbout(const KyrMathVector& n) {
  const double x = std::fabs(n.GetX());
  const double y = std::fabs(n.GetY());
  const double z = std::fabs(n.GetZ());
  KyrMathVector axis(0.0, 0.0, 1.0);
  if (x <= y && x <= z) {
    axis = KyrMathVector(1.0, 0.0, 0.0);
  } else if (y <= z) {
    axis = KyrMathVector(0.0, 1.0, 0.0);
  }
  KyrMathVector u = axis - n * n.Dot(axis);
  u.Normalize();
  return u;
}
}  // namespace

KyrCircle* KyrGeoFactory::CreateCircle(const KyrMathPoint& centre, const KyrMathDirection& normal,
                                       double radius) {
  if (normal.IsNull() || !std::isfinite(radius) || !(radius > GetResolution())) return nullptr;
  const KyrMathVector& n = normal.GetVector();
  const KyrMathVector u = FirstDirectionAbout(n);
  return new KyrCircle(this, centre, u, n.Cross(u), radius);
}

KyrIntersectionCurve* KyrGeoFactory::CreateIntersectionCurve(KyrPCurve* first, KyrPCurve* second) {
  if (!first || !second) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (!first->GetSurface() || !second->GetSurface() ||
      first->GetSurface() == second->GetSurface()) {
    return nullptr;
  }
  auto* curve = new KyrIntersectionCurve(this);
  if (!curve->AddCurve(first) || !curve->AddCurve(second)) {
    Remove(curve);
    return nullptr;
  }
  return curve;
}

// Creation of circles and intersection curves by the geometry factory.

#include <cmath>

#include "KyrCircle.h"
#include "KyrEllipse.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryFrames.h"
#include "KyrIntersectionCurve.h"
#include "KyrMathDirection.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"

KyrCircle* KyrGeoFactory::CreateCircle(const KyrMathPoint& centre, const KyrMathDirection& normal,
                                       double radius) {
  if (normal.IsNull() || !std::isfinite(radius) || !(radius > GetResolution())) return nullptr;
  const KyrMathVector& n = normal.GetVector();
  const KyrMathVector u = KyrGeoFirstDirectionAbout(n);
  return new KyrCircle(this, centre, u, n.Cross(u), radius);
}

KyrEllipse* KyrGeoFactory::CreateEllipse(const KyrMathPoint& centre, const KyrMathDirection& normal,
                                         const KyrMathDirection& major, double majorRadius,
                                         double minorRadius) {
  if (normal.IsNull() || major.IsNull() || !std::isfinite(majorRadius) ||
      !std::isfinite(minorRadius) || !(minorRadius > GetResolution()) || majorRadius < minorRadius)
    return nullptr;
  const KyrMathVector& n = normal.GetVector();
  KyrMathVector u = major.GetVector() - n * major.GetVector().Dot(n);
  // Within the rounding of a unit vector, the major direction runs along the normal.
  if (!(u.Norm() > 1.0e-12)) return nullptr;
  u.Normalize();
  return new KyrEllipse(this, centre, u, n.Cross(u), majorRadius, minorRadius);
}

// |A cos s + B sin s|^2 = (A.A + B.B) / 2 + (A.A - B.B) / 2 cos 2s + A.B sin 2s is largest at
// 2 s0 = atan2(2 A.B, A.A - B.B): the major half axis is M = A cos s0 + B sin s0 and the minor
// one m = -A sin s0 + B cos s0, orthogonal to it, with M x m = A x B; then
// C + A cos s + B sin s = C + M cos(s - s0) + m sin(s - s0).
KyrEllipse* KyrGeoFactory::CreateEllipse(const KyrMathPoint& centre, const KyrMathVector& a,
                                         const KyrMathVector& b, double& shift) {
  const double aa = a.SquareNorm();
  const double bb = b.SquareNorm();
  const double ab = a.Dot(b);
  if (!std::isfinite(aa) || !std::isfinite(bb) || !std::isfinite(centre.GetX()) ||
      !std::isfinite(centre.GetY()) || !std::isfinite(centre.GetZ()))
    return nullptr;
  const double s0 = 0.5 * std::atan2(2.0 * ab, aa - bb);
  const double c = std::cos(s0);
  const double s = std::sin(s0);
  KyrMathVector majorAxis = a * c + b * s;
  KyrMathVector minorAxis = b * c - a * s;
  const double majorRadius = majorAxis.Norm();
  const double minorRadius = minorAxis.Norm();
  if (!(minorRadius > GetResolution())) return nullptr;
  majorAxis.Normalize();
  minorAxis.Normalize();
  // The rounding of the axes' directions: make the second exactly orthogonal to the first.
  minorAxis = minorAxis - majorAxis * minorAxis.Dot(majorAxis);
  minorAxis.Normalize();
  shift = s0;
  return new KyrEllipse(this, centre, majorAxis, minorAxis, majorRadius,
                        std::fmin(minorRadius, majorRadius));
}

KyrIntersectionCurve* KyrGeoFactory::CreateIntersectionCurve(KyrPCurve* first, KyrPCurve* second) {
  return CreateIntersectionCurve(first, KyrMapX(), second, KyrMapX());
}

KyrIntersectionCurve* KyrGeoFactory::CreateIntersectionCurve(KyrPCurve* first,
                                                             const KyrMapX& firstMap,
                                                             KyrPCurve* second,
                                                             const KyrMapX& secondMap) {
  if (!first || !second) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (!first->GetSurface() || !second->GetSurface() ||
      first->GetSurface() == second->GetSurface()) {
    return nullptr;
  }
  auto* curve = new KyrIntersectionCurve(this);
  if (!curve->AddCurve(first, firstMap) || !curve->AddCurve(second, secondMap)) {
    Remove(curve);
    return nullptr;
  }
  return curve;
}

// Creation of circles and intersection curves by the geometry factory.

#include <cmath>

#include "KyrCircle.h"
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

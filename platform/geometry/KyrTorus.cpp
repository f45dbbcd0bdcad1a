#include "KyrTorus.h"

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathConstants.h"

KyrTorus::KyrTorus(KyrOrxContainer* container, const KyrMathPoint& origin,
                   const KyrMathVector& first, const KyrMathVector& second,
                   const KyrMathVector& third, double majorRadius, double minorRadius)
    : KyrTorusSurface(container, origin, first, second, third),
      majorRadius_(majorRadius),
      minorRadius_(minorRadius) {}

KyrTorus::KyrTorus(KyrOrxContainer* container) : KyrTorusSurface(container) {}

KYR_GEOMETRY_DEFINE_META(KyrTorus, KyrElementarySurface)

void KyrTorus::GetLimits(KyrSurLimits& limits) const {
  limits = KyrSurLimits(0.0, 0.0, 2.0 * KyrPI, 2.0 * KyrPI);
}

bool KyrTorus::IsClosedV() const { return true; }

unsigned int KyrTorus::GetVolatileType() const { return KyrGeometricTypes::kTorus; }

KyrOrxObject* KyrTorus::NewSameType(KyrOrxContainer* container) const {
  return new KyrTorus(container);
}

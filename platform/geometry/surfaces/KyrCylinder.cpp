/*
 * Gives the cylinder its radius, its maximal limits and its type, while the profile that turns (u,
 * v) into points comes from KyrCylinderSurface, which reads the radius through GetRadius.
 */
#include "KyrCylinder.h"

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathConstants.h"
#include "KyrTolerance.h"

KyrCylinder::KyrCylinder(KyrOrxContainer* container, const KyrMathPoint& origin,
                         const KyrMathVector& first, const KyrMathVector& second,
                         const KyrMathVector& third, double radius)
    : KyrCylinderSurface(container, origin, first, second, third), radius_(radius) {}

KyrCylinder::KyrCylinder(KyrOrxContainer* container) : KyrCylinderSurface(container) {}

KYR_GEOMETRY_DEFINE_META(KyrCylinder, KyrElementarySurface)

void KyrCylinder::GetLimits(KyrSurLimits& limits) const {
  const double reach = GetTolerance().GetInfiniteLength();
  // The arguments run low u, low v, high u, high v; the same reach bounds ProjectOnProfile, so
  // projected heights stay within these limits.
  limits = KyrSurLimits(0.0, -reach, 2.0 * KyrPI, reach);
}

bool KyrCylinder::IsClosedV() const { return false; }

unsigned int KyrCylinder::GetVolatileType() const { return KyrGeometricTypes::kCylinder; }

KyrOrxObject* KyrCylinder::NewSameType(KyrOrxContainer* container) const {
  return new KyrCylinder(container);
}

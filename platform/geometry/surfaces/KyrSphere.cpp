#include "KyrSphere.h"

#include <cmath>

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathConstants.h"

KyrSphere::KyrSphere(KyrOrxContainer* container, const KyrMathPoint& origin,
                     const KyrMathVector& first, const KyrMathVector& second,
                     const KyrMathVector& third, double radius)
    : KyrElementarySurface(container, origin, first, second, third), radius_(radius) {}

KyrSphere::KyrSphere(KyrOrxContainer* container) : KyrElementarySurface(container) {}

KYR_GEOMETRY_DEFINE_META(KyrSphere, KyrElementarySurface)

void KyrSphere::GetLimits(KyrSurLimits& limits) const {
  limits = KyrSurLimits(0.0, -0.5 * KyrPI, 2.0 * KyrPI, 0.5 * KyrPI);
}

bool KyrSphere::IsClosedV() const { return false; }

void KyrSphere::EvalProfile(double v, int order, double& radius, double& height) const {
  // The k-th derivatives of cos v and sin v are cos and sin of v + k pi / 2.
  const double shifted = v + 0.5 * KyrPI * order;
  radius = radius_ * std::cos(shifted);
  height = radius_ * std::sin(shifted);
}

double KyrSphere::ProjectOnProfile(double radius, double height) const {
  if (radius == 0.0 && height == 0.0) return 0.0;
  return std::atan2(height, radius);
}

// radial R cos v + axial R sin v is stationary where -radial sin v + axial cos v = 0.
int KyrSphere::GetStationaryProfileParams(double radial, double axial, double params[2]) const {
  if (radial == 0.0 && axial == 0.0) return 0;
  params[0] = std::atan2(axial, radial);
  params[1] = params[0] - KyrPI;
  return 2;
}

unsigned int KyrSphere::GetVolatileType() const { return KyrGeometricTypes::kSphere; }

KyrOrxObject* KyrSphere::NewSameType(KyrOrxContainer* container) const {
  return new KyrSphere(container);
}

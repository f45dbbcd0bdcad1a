/*
 * Gives the torus a v range of one full turn starting at vStart_, and brings the tube angle that
 * the base class finds on the profile into that range. The blank torus takes its radii and seam
 * from the member defaults.
 */
#include "KyrTorus.h"

#include <cmath>

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathConstants.h"

KyrTorus::KyrTorus(KyrOrxContainer* container, const KyrMathPoint& origin,
                   const KyrMathVector& first, const KyrMathVector& second,
                   const KyrMathVector& third, double majorRadius, double minorRadius,
                   double vStart)
    : KyrTorusSurface(container, origin, first, second, third),
      majorRadius_(majorRadius),
      minorRadius_(minorRadius),
      vStart_(vStart) {}

KyrTorus::KyrTorus(KyrOrxContainer* container) : KyrTorusSurface(container) {}

KYR_GEOMETRY_DEFINE_META(KyrTorus, KyrElementarySurface)

void KyrTorus::GetLimits(KyrSurLimits& limits) const {
  limits = KyrSurLimits(0.0, vStart_, 2.0 * KyrPI, vStart_ + 2.0 * KyrPI);
}

// The angle in [0, 2 pi) of the profile, moved by whole turns into the torus's v range.
double KyrTorus::ProjectOnProfile(double radius, double height) const {
  const double turn = 2.0 * KyrPI;
  double v = KyrTorusSurface::ProjectOnProfile(radius, height);
  // With vStart_ = pi and a base angle of pi / 2, the floor of -0.25 is -1, so v becomes 5 pi / 2.
  v -= std::floor((v - vStart_) / turn) * turn;
  // Rounding can leave v on the excluded upper end, which is the seam again.
  return v < vStart_ + turn ? v : vStart_;
}

bool KyrTorus::IsClosedV() const { return true; }

unsigned int KyrTorus::GetVolatileType() const { return KyrGeometricTypes::kTorus; }

KyrOrxObject* KyrTorus::NewSameType(KyrOrxContainer* container) const {
  return new KyrTorus(container);
}

#include "KyrCone.h"

#include <algorithm>
#include <cmath>

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrTolerance.h"

KyrCone::KyrCone(KyrOrxContainer* container, const KyrMathPoint& origin, const KyrMathVector& first,
                 const KyrMathVector& second, const KyrMathVector& third, double radius,
                 double halfAngle)
    : KyrElementarySurface(container, origin, first, second, third),
      radius_(radius),
      halfAngle_(halfAngle) {}

KyrCone::KyrCone(KyrOrxContainer* container) : KyrElementarySurface(container) {}

KYR_GEOMETRY_DEFINE_META(KyrCone, KyrElementarySurface)

double KyrCone::GetApexHeight() const { return -radius_ / std::tan(halfAngle_); }

KyrMathPoint KyrCone::GetApex() const {
  return GetOrigin() + GetThirdDirection() * GetApexHeight();
}

void KyrCone::GetLimits(KyrSurLimits& limits) const {
  const double reach = GetTolerance().GetInfiniteLength();
  limits = KyrSurLimits(0.0, std::max(-reach, GetApexHeight()), 2.0 * KyrPI, reach);
}

bool KyrCone::IsClosedV() const { return false; }

void KyrCone::EvalProfile(double v, int order, double& radius, double& height) const {
  const double slope = std::tan(halfAngle_);
  radius = order == 0 ? radius_ + v * slope : (order == 1 ? slope : 0.0);
  height = order == 0 ? v : (order == 1 ? 1.0 : 0.0);
}

// The generating line of the half plane runs from (R, 0) along (sin a, cos a); the projection's
// distance along it is t = (radius - R) sin a + height cos a, at the height t cos a. Beyond the
// apex the nearest point of the nappe is the apex.
double KyrCone::ProjectOnProfile(double radius, double height) const {
  const double along = (radius - radius_) * std::sin(halfAngle_) + height * std::cos(halfAngle_);
  KyrSurLimits limits;
  GetLimits(limits);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  return std::clamp(along * std::cos(halfAngle_), lowV, highV);
}

int KyrCone::GetStationaryProfileParams(double, double, double[2]) const { return 0; }

unsigned int KyrCone::GetVolatileType() const { return KyrGeometricTypes::kCone; }

KyrOrxObject* KyrCone::NewSameType(KyrOrxContainer* container) const {
  return new KyrCone(container);
}

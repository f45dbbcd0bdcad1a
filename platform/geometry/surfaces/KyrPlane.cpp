#include "KyrPlane.h"

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrTolerance.h"

KyrPlane::KyrPlane(KyrOrxContainer* container, const KyrMathPoint& origin,
                   const KyrMathVector& first, const KyrMathVector& second)
    : KyrSurface(container),
      origin_(origin),
      first_(first),
      second_(second),
      normal_(first.Cross(second)) {
  normal_.Normalize();
}

KyrPlane::KyrPlane(KyrOrxContainer* container) : KyrSurface(container) {}

KYR_GEOMETRY_DEFINE_META(KyrPlane, KyrSurface)

KyrMathPoint KyrPlane::EvalPoint(const KyrSurParam& param) const {
  return origin_ + (first_ * param.GetU() + second_ * param.GetV());
}

void KyrPlane::EvalFirstDerivatives(const KyrSurParam&, KyrMathVector& du,
                                    KyrMathVector& dv) const {
  du = first_;
  dv = second_;
}

void KyrPlane::EvalSecondDerivatives(const KyrSurParam&, KyrMathVector& duu, KyrMathVector& duv,
                                     KyrMathVector& dvv) const {
  duu = KyrMathVector();
  duv = KyrMathVector();
  dvv = KyrMathVector();
}

bool KyrPlane::InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const {
  const KyrMathVector offset = point - origin_;
  param.SetParams(offset.Dot(first_), offset.Dot(second_));
  return true;
}

void KyrPlane::GetLimits(KyrSurLimits& limits) const {
  if (HasOwnLimits()) {
    limits = ownLimits_;
    return;
  }
  GetMaxLimits(limits);
}

void KyrPlane::GetMaxLimits(KyrSurLimits& limits) const {
  const double reach = GetTolerance().GetInfiniteLength();
  limits = KyrSurLimits(-reach, -reach, reach, reach);
}

bool KyrPlane::SetLimits(const KyrSurLimits& limits) {
  CheckModifiable("PlaneSetLimits");
  if (!limits.IsEmpty()) {
    KyrSurLimits max;
    GetMaxLimits(max);
    if (!max.IsContaining(limits)) return false;
  }
  ownLimits_ = limits;
  IsModified();
  return true;
}

unsigned int KyrPlane::GetVolatileType() const { return KyrGeometricTypes::kPlane; }

KyrOrxObject* KyrPlane::NewSameType(KyrOrxContainer* container) const {
  return new KyrPlane(container);
}

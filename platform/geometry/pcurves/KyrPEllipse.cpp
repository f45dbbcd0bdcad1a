#include "KyrPEllipse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyrElementarySurface.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathBox.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"

KyrPEllipse::KyrPEllipse(KyrOrxContainer* container, KyrSurface* surface, const KyrSurParam& centre,
                         const KyrMathVector2D& sweep, const KyrMathVector2D& first,
                         const KyrMathVector2D& second)
    : KyrPCurve(container, surface),
      centre_(centre),
      sweep_(sweep),
      first_(first),
      second_(second) {}

KyrPEllipse::KyrPEllipse(KyrOrxContainer* container) : KyrPCurve(container, nullptr) {}

KYR_GEOMETRY_DEFINE_META(KyrPEllipse, KyrPCurve)

namespace {

// Calls `add` with each t of [low, high] where c + s t + a cos t + b sin t is stationary:
// s - a sin t + b cos t = 0, that is rho cos(t + psi) = -s with rho = hypot(a, b) and
// psi = atan2(a, b); each of the two families of roots is taken at every turn inside.
template <typename Add>
void ForEachStationary(double s, double a, double b, double low, double high, Add&& add) {
  const double rho = std::hypot(a, b);
  if (rho == 0.0 || std::fabs(s) > rho) return;
  const double turn = 2.0 * std::numbers::pi;
  const double psi = std::atan2(a, b);
  const double half = std::acos(std::clamp(-s / rho, -1.0, 1.0));
  for (const double root : {half - psi, -half - psi})
    for (double t = root + std::ceil((low - root) / turn) * turn; t <= high; t += turn) add(t);
}

}  // namespace

KyrSurParam KyrPEllipse::EvalParam(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  const double c = std::cos(t), s = std::sin(t);
  return KyrSurParam(centre_.GetU() + sweep_.GetU() * t + first_.GetU() * c + second_.GetU() * s,
                     centre_.GetV() + sweep_.GetV() * t + first_.GetV() * c + second_.GetV() * s);
}

void KyrPEllipse::EvalParamFirstDerivative(const KyrCrvParam& param, double& du, double& dv) const {
  const double c = std::cos(param.GetParam()), s = std::sin(param.GetParam());
  du = sweep_.GetU() + second_.GetU() * c - first_.GetU() * s;
  dv = sweep_.GetV() + second_.GetV() * c - first_.GetV() * s;
}

void KyrPEllipse::EvalParamSecondDerivative(const KyrCrvParam& param, double& duu,
                                            double& dvv) const {
  const double c = std::cos(param.GetParam()), s = std::sin(param.GetParam());
  duu = -(first_.GetU() * c + second_.GetU() * s);
  dvv = -(first_.GetV() * c + second_.GetV() * s);
}

void KyrPEllipse::GetSurLimits(const KyrCrvLimits& limits, KyrSurLimits& covered) const {
  const double low = limits.GetLow().GetParam(), high = limits.GetHigh().GetParam();
  const KyrSurParam a = EvalParam(limits.GetLow()), b = EvalParam(limits.GetHigh());
  double lowU = std::fmin(a.GetU(), b.GetU()), highU = std::fmax(a.GetU(), b.GetU());
  double lowV = std::fmin(a.GetV(), b.GetV()), highV = std::fmax(a.GetV(), b.GetV());
  auto add = [&](double t) {
    const KyrSurParam p = EvalParam(KyrCrvParam(t));
    lowU = std::fmin(lowU, p.GetU()), highU = std::fmax(highU, p.GetU());
    lowV = std::fmin(lowV, p.GetV()), highV = std::fmax(highV, p.GetV());
  };
  ForEachStationary(sweep_.GetU(), first_.GetU(), second_.GetU(), low, high, add);
  ForEachStationary(sweep_.GetV(), first_.GetV(), second_.GetV(), low, high, add);
  covered = KyrSurLimits(lowU, lowV, highU, highV);
}

void KyrPEllipse::GetLimits(KyrCrvLimits& limits) const {
  limits = KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(2.0 * std::numbers::pi));
}

// On a plane each coordinate of space is c + s t + a cos t + b sin t. On an elementary surface
// with the sweep (sigma, 0), sigma = +-1, and axes along v, the point is
//   O + r(v) e(u0 + sigma t) + h(v) Z
// and for a cylinder (r constant, h = v) an ellipse C + A cos t + B sin t of space with
//   C = O + v0 Z, A = r e(u0) + a Z, B = sigma r e'(u0) + b Z.
bool KyrPEllipse::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  const KyrSurface* surface = GetSurface();
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrMathVector sweep, a, b;
  if (const auto* plane = dynamic_cast<const KyrPlane*>(surface)) {
    const KyrMathVector& u = plane->GetFirstDirection();
    const KyrMathVector& v = plane->GetSecondDirection();
    sweep = u * sweep_.GetU() + v * sweep_.GetV();
    a = u * first_.GetU() + v * first_.GetV();
    b = u * second_.GetU() + v * second_.GetV();
  } else if (surface->IsATypeOf(KyrGeometricTypes::kCylinder) && std::fabs(sweep_.GetU()) == 1.0 &&
             sweep_.GetV() == 0.0 && first_.GetU() == 0.0 && second_.GetU() == 0.0) {
    const auto* cylinder = static_cast<const KyrElementarySurface*>(surface);
    // The radius: the distance from the axis of the point at height 0.
    const double u0 = centre_.GetU();
    const double r = (cylinder->EvalPoint(KyrSurParam(u0, 0.0)) - cylinder->GetOrigin()).Norm();
    const KyrMathVector e = cylinder->GetFirstDirection() * std::cos(u0) +
                            cylinder->GetSecondDirection() * std::sin(u0);
    const KyrMathVector de = cylinder->GetSecondDirection() * std::cos(u0) -
                             cylinder->GetFirstDirection() * std::sin(u0);
    const KyrMathVector& z = cylinder->GetThirdDirection();
    a = e * r + z * first_.GetV();
    b = de * (r * sweep_.GetU()) + z * second_.GetV();
  } else {
    return false;
  }
  const double low = limits.GetLow().GetParam(), high = limits.GetHigh().GetParam();
  KyrMathBox result(EvalPoint(limits.GetLow()), EvalPoint(limits.GetHigh()));
  auto add = [&](double t) { result.AddInside(EvalPoint(KyrCrvParam(t))); };
  ForEachStationary(sweep.GetX(), a.GetX(), b.GetX(), low, high, add);
  ForEachStationary(sweep.GetY(), a.GetY(), b.GetY(), low, high, add);
  ForEachStationary(sweep.GetZ(), a.GetZ(), b.GetZ(), low, high, add);
  box = result;
  return true;
}

unsigned int KyrPEllipse::GetVolatileType() const { return KyrGeometricTypes::kPEllipse; }

KyrOrxObject* KyrPEllipse::NewSameType(KyrOrxContainer* container) const {
  return new KyrPEllipse(container);
}

/*
 * Evaluates a circle or ellipse of the (u, v) plane from its centre and two axes, with its
 * derivatives, limits and boxes. Both box methods share one scheme: they start from the two ends
 * of the arc, then let ForEachExtreme feed in the angles where a coordinate turns back. The
 * surface matters only to the methods that answer in space, which recognise a plane by
 * dynamic_cast and otherwise use the base class or decline.
 */
#include "KyrPCircle.h"

#include <cmath>
#include <numbers>

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathBox.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"

KyrPCircle::KyrPCircle(KyrOrxContainer* container, KyrSurface* surface, const KyrSurParam& centre,
                       const KyrMathVector2D& first, const KyrMathVector2D& second)
    : KyrPCurve(container, surface), centre_(centre), first_(first), second_(second) {}

KyrPCircle::KyrPCircle(KyrOrxContainer* container) : KyrPCurve(container, nullptr) {}

KYR_GEOMETRY_DEFINE_META(KyrPCircle, KyrPCurve)

namespace {

// Calls `add` with each angle of [low, high] where a coordinate c + a cos t + b sin t is
// extreme (tan t = b / a), the first at or after `low` of each of the two families a half turn
// apart (the later ones, whole turns away, are the same points).
template <typename Add>
void ForEachExtreme(double a, double b, double low, double high, Add&& add) {
  // A constant coordinate has no turning point, and the ends of the arc, which both callers take
  // first, already give its value.
  if (a == 0.0 && b == 0.0) return;
  const double turn = 2.0 * std::numbers::pi;
  const double base = std::atan2(b, a);
  for (const double extreme : {base, base + std::numbers::pi}) {
    // Moves the extreme by whole turns to the first one not before `low`. With a = 1, b = 0 on
    // [4.71, 7.0], the extreme 0 gets ceil(0.75) = 1 turn and is added at 6.28; the extreme 3.14
    // gets ceil(0.25) = 1 turn, lands at 9.42 and is dropped.
    const double t = extreme + std::ceil((low - extreme) / turn) * turn;
    if (t <= high) add(t);
  }
}

}  // namespace

KyrSurParam KyrPCircle::EvalParam(const KyrCrvParam& param) const {
  const double c = std::cos(param.GetParam()), s = std::sin(param.GetParam());
  return KyrSurParam(centre_.GetU() + first_.GetU() * c + second_.GetU() * s,
                     centre_.GetV() + first_.GetV() * c + second_.GetV() * s);
}

void KyrPCircle::EvalParamFirstDerivative(const KyrCrvParam& param, double& du, double& dv) const {
  const double c = std::cos(param.GetParam()), s = std::sin(param.GetParam());
  du = second_.GetU() * c - first_.GetU() * s;
  dv = second_.GetV() * c - first_.GetV() * s;
}

void KyrPCircle::EvalParamSecondDerivative(const KyrCrvParam& param, double& duu,
                                           double& dvv) const {
  const double c = std::cos(param.GetParam()), s = std::sin(param.GetParam());
  duu = -(first_.GetU() * c + second_.GetU() * s);
  dvv = -(first_.GetV() * c + second_.GetV() * s);
}

KyrMathVector KyrPCircle::EvalThirdDerivative(const KyrCrvParam& param) const {
  const KyrSurface* surface = GetSurface();
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathVector();
  }
  const auto* plane = dynamic_cast<const KyrPlane*>(surface);
  if (!plane) return KyrCurve::EvalThirdDerivative(param);
  const double c = std::cos(param.GetParam()), s = std::sin(param.GetParam());
  // Deriving three times gives the first derivative with its sign turned: cos t becomes sin t, and
  // sin t becomes -cos t.
  const double duuu = first_.GetU() * s - second_.GetU() * c;
  const double dvvv = first_.GetV() * s - second_.GetV() * c;
  return plane->GetFirstDirection() * duuu + plane->GetSecondDirection() * dvvv;
}

void KyrPCircle::GetSurLimits(const KyrCrvLimits& limits, KyrSurLimits& covered) const {
  const double low = limits.GetLow().GetParam(), high = limits.GetHigh().GetParam();
  const KyrSurParam a = EvalParam(limits.GetLow()), b = EvalParam(limits.GetHigh());
  double lowU = std::fmin(a.GetU(), b.GetU()), highU = std::fmax(a.GetU(), b.GetU());
  double lowV = std::fmin(a.GetV(), b.GetV()), highV = std::fmax(a.GetV(), b.GetV());
  auto add = [&](double t) {
    const KyrSurParam p = EvalParam(KyrCrvParam(t));
    lowU = std::fmin(lowU, p.GetU()), highU = std::fmax(highU, p.GetU());
    lowV = std::fmin(lowV, p.GetV()), highV = std::fmax(highV, p.GetV());
  };
  // u and v turn back at different angles, so each gets its own pass. On the blank circle over [0,
  // pi] the ends (1, 0) and (-1, 0) give v = 0 only; the pass for v adds pi / 2 and raises highV
  // to 1.
  ForEachExtreme(first_.GetU(), second_.GetU(), low, high, add);
  ForEachExtreme(first_.GetV(), second_.GetV(), low, high, add);
  covered = KyrSurLimits(lowU, lowV, highU, highV);
}

void KyrPCircle::GetLimits(KyrCrvLimits& limits) const {
  limits = KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(2.0 * std::numbers::pi));
}

// On a plane the point is origin + U u + V v: along each axis of space a coordinate
// c + a cos t + b sin t, as on a circle of space.
bool KyrPCircle::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  const KyrSurface* surface = GetSurface();
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const auto* plane = dynamic_cast<const KyrPlane*>(surface);
  if (!plane) return false;
  const KyrMathVector& u = plane->GetFirstDirection();
  const KyrMathVector& v = plane->GetSecondDirection();
  // The half diameters of the curve in space. The plane's origin and the centre are left out: they
  // shift each coordinate by a constant and so do not move the extreme angles.
  const KyrMathVector a = u * first_.GetU() + v * first_.GetV();
  const KyrMathVector b = u * second_.GetU() + v * second_.GetV();
  const double low = limits.GetLow().GetParam(), high = limits.GetHigh().GetParam();
  KyrMathBox result(EvalPoint(limits.GetLow()), EvalPoint(limits.GetHigh()));
  auto add = [&](double t) { result.AddInside(EvalPoint(KyrCrvParam(t))); };
  ForEachExtreme(a.GetX(), b.GetX(), low, high, add);
  ForEachExtreme(a.GetY(), b.GetY(), low, high, add);
  ForEachExtreme(a.GetZ(), b.GetZ(), low, high, add);
  // Assigned once complete, so the false returns above leave the caller's box as it was.
  box = result;
  return true;
}

unsigned int KyrPCircle::GetVolatileType() const { return KyrGeometricTypes::kPCircle; }

KyrOrxObject* KyrPCircle::NewSameType(KyrOrxContainer* container) const {
  return new KyrPCircle(container);
}

#include "KyrCircle.h"

#include <cmath>
#include <numbers>

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathPlane.h"

KyrCircle::KyrCircle(KyrOrxContainer* container, const KyrMathPoint& centre,
                     const KyrMathVector& first, const KyrMathVector& second, double radius)
    : KyrCurve(container),
      centre_(centre),
      first_(first),
      second_(second),
      normal_(first.Cross(second)),
      radius_(radius) {}

KyrCircle::KyrCircle(KyrOrxContainer* container) : KyrCurve(container) {}

KYR_GEOMETRY_DEFINE_META(KyrCircle, KyrCurve)

void KyrCircle::GetMathPlane(KyrMathPlane& plane) const {
  plane.Set(centre_, KyrMathDirection(normal_));
}

KyrMathPoint KyrCircle::EvalPoint(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return centre_ + (first_ * std::cos(t) + second_ * std::sin(t)) * radius_;
}

KyrMathVector KyrCircle::EvalFirstDerivative(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return (first_ * -std::sin(t) + second_ * std::cos(t)) * radius_;
}

KyrMathVector KyrCircle::EvalSecondDerivative(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return (first_ * std::cos(t) + second_ * std::sin(t)) * -radius_;
}

void KyrCircle::GetLimits(KyrCrvLimits& limits) const {
  limits = KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(2.0 * std::numbers::pi));
}

// Along each axis the coordinate is c + r (a cos t + b sin t), extreme where tan t = b / a: at
// the angle atan2(b, a) and the opposite one. Each such point whose angle, shifted by whole
// turns, falls inside the limits joins the two ends in the box.
bool KyrCircle::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  const double low = limits.GetLow().GetParam();
  const double high = limits.GetHigh().GetParam();
  KyrMathBox result(EvalPoint(limits.GetLow()), EvalPoint(limits.GetHigh()));
  const double turn = 2.0 * std::numbers::pi;
  const double a[3] = {first_.GetX(), first_.GetY(), first_.GetZ()};
  const double b[3] = {second_.GetX(), second_.GetY(), second_.GetZ()};
  for (int axis = 0; axis < 3; ++axis) {
    if (a[axis] == 0.0 && b[axis] == 0.0) continue;
    const double base = std::atan2(b[axis], a[axis]);
    for (const double extreme : {base, base + std::numbers::pi}) {
      // The first angle of this extreme at or after the low limit: the later ones, a whole turn
      // apart, are the same point.
      const double t = extreme + std::ceil((low - extreme) / turn) * turn;
      if (t <= high) result.AddInside(EvalPoint(KyrCrvParam(t)));
    }
  }
  box = result;
  return true;
}

KyrCrvParam KyrCircle::InvertPoint(const KyrMathPoint& point) const {
  const KyrMathVector offset = point - centre_;
  double t = std::atan2(offset.Dot(second_), offset.Dot(first_));
  if (t < 0.0) t += 2.0 * std::numbers::pi;
  if (t >= 2.0 * std::numbers::pi) t = 0.0;
  return KyrCrvParam(t);
}

unsigned int KyrCircle::GetVolatileType() const { return KyrGeometricTypes::kCircle; }

KyrOrxObject* KyrCircle::NewSameType(KyrOrxContainer* container) const {
  return new KyrCircle(container);
}

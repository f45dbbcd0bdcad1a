#include "KyrEllipse.h"

#include <cmath>
#include <numbers>

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathPlane.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// The nearest point (x0, x1) of the ellipse (x0 / e0)^2 + (x1 / e1)^2 = 1, e0 >= e1 > 0, to the
// point (y0, y1) of the first quadrant. Inside the quadrant the foot is
//   x0 = e0^2 y0 / (s + e0^2),  x1 = e1^2 y1 / (s + e1^2)
// for the one root s > -e1^2 of (e0 y0 / (s + e0^2))^2 + (e1 y1 / (s + e1^2))^2 = 1, which the
// function brackets and decreases through: bisection to the last bit finds it. On the minor axis
// the foot is its end; on the major axis the foot leaves the axis while the point lies between
// the centre and the centre of curvature of the major axis's end.
void NearestInQuadrant(double e0, double e1, double y0, double y1, double& x0, double& x1) {
  if (y1 > 0.0) {
    if (y0 > 0.0) {
      const double z0 = y0 / e0;
      const double z1 = y1 / e1;
      const double ratio = (e0 / e1) * (e0 / e1);
      const double g = z0 * z0 + z1 * z1 - 1.0;
      if (g == 0.0) {
        x0 = y0;
        x1 = y1;
        return;
      }
      const double n0 = ratio * z0;
      double s0 = z1 - 1.0;
      double s1 = g < 0.0 ? 0.0 : std::hypot(n0, z1) - 1.0;
      double s = 0.0;
      for (int i = 0; i < 1100; ++i) {  // Enough halvings to exhaust the doubles.
        s = 0.5 * (s0 + s1);
        if (s == s0 || s == s1) break;
        const double r0 = n0 / (s + ratio);
        const double r1 = z1 / (s + 1.0);
        const double value = r0 * r0 + r1 * r1 - 1.0;
        if (value > 0.0)
          s0 = s;
        else if (value < 0.0)
          s1 = s;
        else
          break;
      }
      x0 = ratio * y0 / (s + ratio);
      x1 = y1 / (s + 1.0);
      return;
    }
    x0 = 0.0;
    x1 = e1;
    return;
  }
  const double numerator = e0 * y0;
  const double denominator = e0 * e0 - e1 * e1;
  if (numerator < denominator) {
    const double ratio = numerator / denominator;
    x0 = e0 * ratio;
    x1 = e1 * std::sqrt(std::fmax(0.0, 1.0 - ratio * ratio));
  } else {
    x0 = e0;
    x1 = 0.0;
  }
}

}  // namespace

KyrEllipse::KyrEllipse(KyrOrxContainer* container, const KyrMathPoint& centre,
                       const KyrMathVector& first, const KyrMathVector& second, double major,
                       double minor)
    : KyrCurve(container),
      centre_(centre),
      first_(first),
      second_(second),
      normal_(first.Cross(second)),
      major_(major),
      minor_(minor) {}

KyrEllipse::KyrEllipse(KyrOrxContainer* container) : KyrCurve(container) {}

KYR_GEOMETRY_DEFINE_META(KyrEllipse, KyrCurve)

void KyrEllipse::GetMathPlane(KyrMathPlane& plane) const {
  plane.Set(centre_, KyrMathDirection(normal_));
}

KyrMathPoint KyrEllipse::EvalPoint(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return centre_ + first_ * (major_ * std::cos(t)) + second_ * (minor_ * std::sin(t));
}

KyrMathVector KyrEllipse::EvalFirstDerivative(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return first_ * (-major_ * std::sin(t)) + second_ * (minor_ * std::cos(t));
}

KyrMathVector KyrEllipse::EvalSecondDerivative(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return first_ * (-major_ * std::cos(t)) + second_ * (-minor_ * std::sin(t));
}

KyrMathVector KyrEllipse::EvalThirdDerivative(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return first_ * (major_ * std::sin(t)) + second_ * (-minor_ * std::cos(t));
}

void KyrEllipse::GetLimits(KyrCrvLimits& limits) const {
  limits = KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(kTurn));
}

// Along each axis the coordinate is c + a cos t + b sin t with a = major first[axis] and
// b = minor second[axis], extreme at the angle atan2(b, a) and the opposite one. Each such point
// whose angle, shifted by whole turns, falls inside the limits joins the two ends in the box.
bool KyrEllipse::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  const double low = limits.GetLow().GetParam();
  const double high = limits.GetHigh().GetParam();
  KyrMathBox result(EvalPoint(limits.GetLow()), EvalPoint(limits.GetHigh()));
  const double a[3] = {major_ * first_.GetX(), major_ * first_.GetY(), major_ * first_.GetZ()};
  const double b[3] = {minor_ * second_.GetX(), minor_ * second_.GetY(), minor_ * second_.GetZ()};
  for (int axis = 0; axis < 3; ++axis) {
    if (a[axis] == 0.0 && b[axis] == 0.0) continue;
    const double base = std::atan2(b[axis], a[axis]);
    for (const double extreme : {base, base + std::numbers::pi}) {
      const double t = extreme + std::ceil((low - extreme) / kTurn) * kTurn;
      if (t <= high) result.AddInside(EvalPoint(KyrCrvParam(t)));
    }
  }
  box = result;
  return true;
}

KyrCrvParam KyrEllipse::InvertPoint(const KyrMathPoint& point) const {
  const KyrMathVector offset = point - centre_;
  const double x = offset.Dot(first_);
  const double y = offset.Dot(second_);
  double x0 = 0.0, x1 = 0.0;
  NearestInQuadrant(major_, minor_, std::fabs(x), std::fabs(y), x0, x1);
  if (x < 0.0) x0 = -x0;
  if (y < 0.0) x1 = -x1;
  double t = std::atan2(x1 / minor_, x0 / major_);
  if (t < 0.0) t += kTurn;
  if (t >= kTurn) t = 0.0;
  return KyrCrvParam(t);
}

unsigned int KyrEllipse::GetVolatileType() const { return KyrGeometricTypes::kEllipse; }

KyrOrxObject* KyrEllipse::NewSameType(KyrOrxContainer* container) const {
  return new KyrEllipse(container);
}

#include "KyrPatternRotation.h"

#include <algorithm>
#include <cmath>

bool KyrGetRotationOf(const KyrMathTransformation& t, KyrMathPoint& origin,
                      KyrMathVector& direction, double& angle, double tolerance) {
  if (!t.IsKeepingAngles() || std::fabs(t.GetDeterminant() - 1.0) > tolerance) return false;
  // A proper orthogonal matrix of determinant 1: a rotation of the vectors.
  KyrMathTransformation linear = t;
  linear.SetTranslation(KyrMathVector(0.0, 0.0, 0.0));
  if (linear.IsIdentity(tolerance)) return false;
  auto m = [&](int i, int j) { return t.GetCoefficient(i, j); };
  const double trace = m(0, 0) + m(1, 1) + m(2, 2);
  // The antisymmetric part holds 2 sin(angle) times the unit axis.
  KyrMathVector axis(m(2, 1) - m(1, 2), m(0, 2) - m(2, 0), m(1, 0) - m(0, 1));
  double norm = axis.Norm();
  if (norm < tolerance) {
    // A half turn: the axis is the longest column of M + I.
    const KyrMathVector columns[3] = {KyrMathVector(m(0, 0) + 1.0, m(1, 0), m(2, 0)),
                                      KyrMathVector(m(0, 1), m(1, 1) + 1.0, m(2, 1)),
                                      KyrMathVector(m(0, 2), m(1, 2), m(2, 2) + 1.0)};
    axis = columns[0];
    for (const KyrMathVector& column : columns)
      if (column.Norm() > axis.Norm()) axis = column;
    norm = axis.Norm();
    if (norm < tolerance) return false;
    angle = std::acos(-1.0);
  } else {
    angle = std::atan2(norm / 2.0, (trace - 1.0) / 2.0);
  }
  const KyrMathVector n(axis.GetX() / norm, axis.GetY() / norm, axis.GetZ() / norm);
  const KyrMathVector& v = t.GetTranslation();
  const double along = v.GetX() * n.GetX() + v.GetY() * n.GetY() + v.GetZ() * n.GetZ();
  if (std::fabs(along) > tolerance * (1.0 + v.Norm())) return false;
  // The fixed point p orthogonal to the axis solves (I - M) p = v; in the plane orthogonal to
  // the axis, (I - M) is inverted by (I + cot(angle / 2) n x .) / 2.
  const double cot = std::cos(angle / 2.0) / std::sin(angle / 2.0);
  const KyrMathVector cross(n.GetY() * v.GetZ() - n.GetZ() * v.GetY(),
                            n.GetZ() * v.GetX() - n.GetX() * v.GetZ(),
                            n.GetX() * v.GetY() - n.GetY() * v.GetX());
  origin = KyrMathPoint(0.5 * (v.GetX() + cot * cross.GetX()), 0.5 * (v.GetY() + cot * cross.GetY()),
                        0.5 * (v.GetZ() + cot * cross.GetZ()));
  direction = n;
  return true;
}

/*
 * Keeps an orthonormal frame on the plane, built either from two spanning vectors or from the
 * normal alone, and uses it to pass between space and plane coordinates.
 */
#include "KyrMathPlane.h"

#include <cmath>

#include "KyrOrxOutput.h"

KyrMathPlane::KyrMathPlane(const KyrMathPoint& origin, const KyrMathVector& first,
                           const KyrMathVector& second)
    : origin_(origin) {
  KyrMathVector u = first;
  u.Normalize();
  // Removes the part along `u`: (2, 0, 0) and (1, 3, 0) give u = (1, 0, 0), v = (0, 1, 0) and the
  // normal (0, 0, 1).
  KyrMathVector v = second - u * u.Dot(second);
  v.Normalize();
  first_ = KyrMathDirection(u);
  second_ = KyrMathDirection(v);
  normal_ = KyrMathDirection(u.Cross(v));
}

void KyrMathPlane::SetDirectionsFromNormal() {
  const KyrMathVector& n = normal_.GetVector();
  // A null normal leaves the two directions as they were.
  if (n.SquareNorm() == 0.0) return;
  const double ax = std::fabs(n.GetX()), ay = std::fabs(n.GetY()), az = std::fabs(n.GetZ());
  // The axis least along the normal keeps a long part in the plane, so normalising it is stable.
  // Ties prefer x, then y: the normal (0, 0, 1) gives u = (1, 0, 0) and v = (0, 1, 0).
  KyrMathVector axis = ax <= ay && ax <= az ? KyrMathVector(1, 0, 0)
                       : ay <= az           ? KyrMathVector(0, 1, 0)
                                            : KyrMathVector(0, 0, 1);
  KyrMathVector u = axis - n * n.Dot(axis);
  u.Normalize();
  first_ = KyrMathDirection(u);
  second_ = KyrMathDirection(n.Cross(u));
}

double KyrMathPlane::DistanceTo(const KyrMathPoint& point) const {
  return std::fabs(SignedDistanceTo(point));
}

// The offset along the normal is dropped, so EvalPoint gives back `point` only when it lies in the
// plane.
void KyrMathPlane::Project(const KyrMathPoint& point, double& u, double& v) const {
  const KyrMathVector d = point - origin_;
  u = first_.Dot(d);
  v = second_.Dot(d);
}

KyrMathPoint KyrMathPlane::EvalPoint(double u, double v) const {
  return origin_ + first_ * u + second_ * v;
}

void KyrMathPlane::Dump(KyrOrxOutput* out) const {
  KyrOrxOutput& o = out ? *out : KyrOrxOutput::GetOut();
  const auto line = [&o](const char* label, double x, double y, double z) {
    o << label << " : " << x << " " << y << " " << z << "\n";
  };
  line("Origin", origin_.GetX(), origin_.GetY(), origin_.GetZ());
  line("U", first_.GetX(), first_.GetY(), first_.GetZ());
  line("V", second_.GetX(), second_.GetY(), second_.GetZ());
  line("Normal", normal_.GetX(), normal_.GetY(), normal_.GetZ());
}

/*
 * Componentwise arithmetic, products and length of a 3D vector. The plain operators return new
 * vectors, while the compound ones and Normalize change this one. Norm and Normalize both rest on
 * SquareNorm, so its range limits theirs.
 */
#include "KyrMathVector.h"

#include <cmath>

KyrMathVector KyrMathVector::operator+(const KyrMathVector& other) const {
  return {x_ + other.x_, y_ + other.y_, z_ + other.z_};
}

KyrMathVector KyrMathVector::operator-(const KyrMathVector& other) const {
  return {x_ - other.x_, y_ - other.y_, z_ - other.z_};
}

KyrMathVector KyrMathVector::operator-() const { return {-x_, -y_, -z_}; }

KyrMathVector& KyrMathVector::operator+=(const KyrMathVector& other) {
  x_ += other.x_;
  y_ += other.y_;
  z_ += other.z_;
  return *this;
}

KyrMathVector& KyrMathVector::operator-=(const KyrMathVector& other) {
  x_ -= other.x_;
  y_ -= other.y_;
  z_ -= other.z_;
  return *this;
}

KyrMathVector KyrMathVector::operator*(double factor) const {
  return {x_ * factor, y_ * factor, z_ * factor};
}

KyrMathVector& KyrMathVector::operator*=(double factor) {
  x_ *= factor;
  y_ *= factor;
  z_ *= factor;
  return *this;
}

double KyrMathVector::Dot(const KyrMathVector& other) const {
  return x_ * other.x_ + y_ * other.y_ + z_ * other.z_;
}

// Right-handed: x cross y gives z, and swapping the operands flips the sign.
KyrMathVector KyrMathVector::Cross(const KyrMathVector& other) const {
  return {y_ * other.z_ - z_ * other.y_, z_ * other.x_ - x_ * other.z_,
          x_ * other.y_ - y_ * other.x_};
}

double KyrMathVector::Norm() const { return std::sqrt(SquareNorm()); }

double KyrMathVector::SquareNorm() const { return x_ * x_ + y_ * y_ + z_ * z_; }

// Dividing by the norm keeps the direction; a null norm has no direction to keep, so the vector
// is left as it is and the caller learns it from the 0 answer.
double KyrMathVector::Normalize() {
  const double norm = Norm();
  // The test is exact, so short vectors are still normalised; components near 1e-200, however,
  // have squares that underflow to 0, and such a vector counts as null.
  if (norm == 0.0) return 0.0;
  x_ /= norm;
  y_ /= norm;
  z_ /= norm;
  // The length before the division: (3, 0, 4) answers 5 and becomes (0.6, 0, 0.8).
  return norm;
}

KyrMathVector operator*(double factor, const KyrMathVector& v) { return v * factor; }

/*
 * Measures distances in the parameter plane; the plain distance is the square root of the squared
 * one.
 */
#include "KyrMathPoint2D.h"

#include <cmath>

double KyrMathPoint2D::DistanceTo(const KyrMathPoint2D& other) const {
  return std::sqrt(SquareDistanceTo(other));
}

double KyrMathPoint2D::SquareDistanceTo(const KyrMathPoint2D& other) const {
  const double du = u_ - other.u_;
  const double dv = v_ - other.v_;
  return du * du + dv * dv;
}

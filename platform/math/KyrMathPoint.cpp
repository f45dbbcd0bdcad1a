/*
 * Combines points and vectors coordinate by coordinate; both distances go through the difference
 * of two points.
 */
#include "KyrMathPoint.h"

#include <cmath>

KyrMathPoint KyrMathPoint::operator+(const KyrMathVector& v) const {
  return {x_ + v.GetX(), y_ + v.GetY(), z_ + v.GetZ()};
}

KyrMathPoint KyrMathPoint::operator-(const KyrMathVector& v) const {
  return {x_ - v.GetX(), y_ - v.GetY(), z_ - v.GetZ()};
}

// The vector runs from `other` to this point.
KyrMathVector KyrMathPoint::operator-(const KyrMathPoint& other) const {
  return {x_ - other.x_, y_ - other.y_, z_ - other.z_};
}

double KyrMathPoint::DistanceTo(const KyrMathPoint& other) const {
  return std::sqrt(SquareDistanceTo(other));
}

// Avoids the square root, which is enough for comparing distances.
double KyrMathPoint::SquareDistanceTo(const KyrMathPoint& other) const {
  return (*this - other).SquareNorm();
}

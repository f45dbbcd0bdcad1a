#pragma once

#include <cmath>

/// A vector of a plane (two doubles). Plain value type; the default is the null vector.
class KyrMathVector2D {
 public:
  KyrMathVector2D() = default;
  KyrMathVector2D(double x, double y) : x_(x), y_(y) {}
  double GetX() const { return x_; }
  double GetY() const { return y_; }
  void SetCoord(double x, double y) {
    x_ = x;
    y_ = y;
  }
  double Norm() const { return std::sqrt(x_ * x_ + y_ * y_); }
  double SquareNorm() const { return x_ * x_ + y_ * y_; }
  double Dot(const KyrMathVector2D& other) const { return x_ * other.x_ + y_ * other.y_; }
  /// The z component of the cross product (this x other).
  double Cross(const KyrMathVector2D& other) const { return x_ * other.y_ - y_ * other.x_; }
  /// The signed angle from this vector to `other`, in (-pi, pi], counter-clockwise positive;
  /// 0 when either is null.
  double GetAngleTo(const KyrMathVector2D& other) const {
    const double cross = Cross(other);
    const double dot = Dot(other);
    if (cross == 0.0 && dot == 0.0) return 0.0;
    return std::atan2(cross, dot);
  }
  KyrMathVector2D operator-() const { return KyrMathVector2D(-x_, -y_); }
  KyrMathVector2D operator*(double s) const { return KyrMathVector2D(x_ * s, y_ * s); }

 private:
  double x_ = 0.0;
  double y_ = 0.0;
};

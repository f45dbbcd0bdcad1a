#pragma once

#include <cmath>

/// A vector of a plane (two coordinates). Plain value type; the default is (0, 0). The
/// coordinates read as (x, y), or as (u, v) where the plane is a parameter plane.
class KyrMathVector2D {
 public:
  KyrMathVector2D() = default;
  KyrMathVector2D(double x, double y) : x_(x), y_(y) {}

  double GetX() const { return x_; }
  double GetY() const { return y_; }
  double GetU() const { return x_; }
  double GetV() const { return y_; }
  void SetCoord(double x, double y) {
    x_ = x;
    y_ = y;
  }

  KyrMathVector2D operator+(const KyrMathVector2D& o) const { return {x_ + o.x_, y_ + o.y_}; }
  KyrMathVector2D operator-(const KyrMathVector2D& o) const { return {x_ - o.x_, y_ - o.y_}; }
  KyrMathVector2D operator-() const { return {-x_, -y_}; }
  KyrMathVector2D operator*(double f) const { return {x_ * f, y_ * f}; }
  double Dot(const KyrMathVector2D& o) const { return x_ * o.x_ + y_ * o.y_; }
  /// The z component of the cross product (positive when `o` turns counter-clockwise).
  double Cross(const KyrMathVector2D& o) const { return x_ * o.y_ - y_ * o.x_; }
  double Norm() const { return std::hypot(x_, y_); }
  double SquareNorm() const { return x_ * x_ + y_ * y_; }
  /// The signed angle in ]-pi, pi] turning this vector onto `other`; 0 when either is null.
  double GetAngleTo(const KyrMathVector2D& other) const {
    const double c = Cross(other), d = Dot(other);
    return c == 0.0 && d == 0.0 ? 0.0 : std::atan2(c, d);
  }
  bool operator==(const KyrMathVector2D& other) const = default;

 private:
  double x_ = 0.0;
  double y_ = 0.0;
};

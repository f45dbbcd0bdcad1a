#pragma once

#include <cmath>

/// A vector of a plane (two coordinates). Plain value type; the default is (0, 0).
class KyrMathVector2D {
 public:
  KyrMathVector2D() = default;
  KyrMathVector2D(double u, double v) : u_(u), v_(v) {}

  double GetU() const { return u_; }
  double GetV() const { return v_; }
  void SetCoord(double u, double v) {
    u_ = u;
    v_ = v;
  }
  KyrMathVector2D operator+(const KyrMathVector2D& o) const { return {u_ + o.u_, v_ + o.v_}; }
  KyrMathVector2D operator-(const KyrMathVector2D& o) const { return {u_ - o.u_, v_ - o.v_}; }
  KyrMathVector2D operator-() const { return {-u_, -v_}; }
  KyrMathVector2D operator*(double f) const { return {u_ * f, v_ * f}; }
  double Dot(const KyrMathVector2D& o) const { return u_ * o.u_ + v_ * o.v_; }
  /// The third coordinate of the cross product.
  double Cross(const KyrMathVector2D& o) const { return u_ * o.v_ - v_ * o.u_; }
  double Norm() const { return std::hypot(u_, v_); }
  /// The signed angle from this vector to `other`, in ]-pi, pi], counter-clockwise positive
  /// (0 when either is null).
  double GetAngleTo(const KyrMathVector2D& other) const {
    const double c = Cross(other), d = Dot(other);
    return c == 0.0 && d == 0.0 ? 0.0 : std::atan2(c, d);
  }
  bool operator==(const KyrMathVector2D& other) const = default;

 private:
  double u_ = 0.0;
  double v_ = 0.0;
};

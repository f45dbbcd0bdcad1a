#pragma once

#include "KyrMathVector.h"

/// A point of three-dimensional space (x, y, z). Plain value type: comparisons are exact; the
/// model's tolerances are applied by the callers (see KyrTolerance).
class KyrMathPoint {
 public:
  /// The origin (0, 0, 0).
  KyrMathPoint() = default;
  /// The point (x, y, z).
  KyrMathPoint(double x, double y, double z) : x_(x), y_(y), z_(z) {}

  /// The x coordinate.
  double GetX() const { return x_; }
  /// The y coordinate.
  double GetY() const { return y_; }
  /// The z coordinate.
  double GetZ() const { return z_; }
  /// Sets the three coordinates.
  void SetCoord(double x, double y, double z) {
    x_ = x;
    y_ = y;
    z_ = z;
  }
  /// Gives the three coordinates in `x`, `y`, `z`.
  void GetCoord(double& x, double& y, double& z) const {
    x = x_;
    y = y_;
    z = z_;
  }

  /// The point moved by `v`.
  KyrMathPoint operator+(const KyrMathVector& v) const;
  /// The point moved by the opposite of `v`.
  KyrMathPoint operator-(const KyrMathVector& v) const;
  /// The vector from `other` to this point.
  KyrMathVector operator-(const KyrMathPoint& other) const;

  /// Euclidean distance to `other`.
  double DistanceTo(const KyrMathPoint& other) const;
  /// Square of the euclidean distance to `other` (no square root taken).
  double SquareDistanceTo(const KyrMathPoint& other) const;

  /// Exact equality of the three coordinates.
  bool operator==(const KyrMathPoint& other) const = default;

 private:
  double x_ = 0.0;
  double y_ = 0.0;
  double z_ = 0.0;
};

#pragma once

#include "KyrMathVector.h"

/// A direction of three-dimensional space: a vector of unit length. It is made unit on
/// construction and on every Set; a null vector has no direction, so it leaves the direction
/// null (0, 0, 0) and makes a null report (KyrOrxnull).
class KyrMathDirection {
 public:
  /// The direction of the x axis (1, 0, 0).
  KyrMathDirection() = default;
  /// The direction of `v`; (0, 0, 0) and a null report when `v` is null.
  explicit KyrMathDirection(const KyrMathVector& v);
  /// The direction of the vector (x, y, z); (0, 0, 0) and a null report when it is null.
  KyrMathDirection(double x, double y, double z);

  /// The x coordinate.
  double GetX() const { return unit_.GetX(); }
  /// The y coordinate.
  double GetY() const { return unit_.GetY(); }
  /// The z coordinate.
  double GetZ() const { return unit_.GetZ(); }
  /// The unit vector of the direction ((0, 0, 0) when it was made from a null vector).
  const KyrMathVector& GetVector() const { return unit_; }
  /// Sets the direction to that of `v`; (0, 0, 0) and a null report when `v` is null.
  void SetVector(const KyrMathVector& v);
  /// Whether the direction was made from a null vector (it is then (0, 0, 0)).
  bool IsNull() const { return unit_ == KyrMathVector(); }

  /// The opposite direction.
  KyrMathDirection operator-() const;
  /// The vector of length `length` along the direction.
  KyrMathVector operator*(double length) const { return unit_ * length; }
  /// Scalar product with `v` (the length of the projection of `v` on the direction).
  double Dot(const KyrMathVector& v) const { return unit_.Dot(v); }
  /// Vector product of the unit vector with `v`.
  KyrMathVector Cross(const KyrMathVector& v) const { return unit_.Cross(v); }

  /// Exact equality of the unit vectors.
  bool operator==(const KyrMathDirection& other) const = default;

 private:
  KyrMathVector unit_{1.0, 0.0, 0.0};
};

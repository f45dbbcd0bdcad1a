#pragma once

/// A point of a parameter plane (u, v), as used by curves drawn on surfaces. Plain value type:
/// comparisons are exact.
class KyrMathPoint2D {
 public:
  /// The point (0, 0).
  KyrMathPoint2D() = default;
  /// The point (u, v).
  KyrMathPoint2D(double u, double v) : u_(u), v_(v) {}

  /// The u coordinate.
  double GetU() const { return u_; }
  /// The v coordinate.
  double GetV() const { return v_; }
  /// Sets both coordinates.
  void SetCoord(double u, double v) {
    u_ = u;
    v_ = v;
  }
  /// Gives both coordinates in `u` and `v`.
  void GetCoord(double& u, double& v) const {
    u = u_;
    v = v_;
  }

  /// Euclidean distance to `other` in the (u, v) plane.
  double DistanceTo(const KyrMathPoint2D& other) const;
  /// Square of the euclidean distance to `other` (no square root taken).
  double SquareDistanceTo(const KyrMathPoint2D& other) const;

  /// Exact equality of both coordinates.
  bool operator==(const KyrMathPoint2D& other) const = default;

 private:
  double u_ = 0.0;
  double v_ = 0.0;
};

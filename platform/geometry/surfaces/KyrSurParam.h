#pragma once

#include "KyrMathPoint2D.h"

/// A parameter (u, v) on a surface. Plain value type: comparisons are exact.
class KyrSurParam {
 public:
  /// The parameter (0, 0).
  KyrSurParam() = default;
  /// The parameter (u, v).
  KyrSurParam(double u, double v) : u_(u), v_(v) {}
  /// The parameter at the point `uv` of the parameter plane.
  explicit KyrSurParam(const KyrMathPoint2D& uv) : u_(uv.GetU()), v_(uv.GetV()) {}

  /// The u value.
  double GetU() const { return u_; }
  /// The v value.
  double GetV() const { return v_; }
  /// Gives both values in `u` and `v`.
  void GetParams(double& u, double& v) const {
    u = u_;
    v = v_;
  }
  /// Sets both values.
  void SetParams(double u, double v) {
    u_ = u;
    v_ = v;
  }
  /// The parameter as a point of the (u, v) plane.
  KyrMathPoint2D GetPoint2D() const { return KyrMathPoint2D(u_, v_); }

  /// Exact equality of both values.
  bool operator==(const KyrSurParam& other) const = default;

 private:
  double u_ = 0.0;
  double v_ = 0.0;
};

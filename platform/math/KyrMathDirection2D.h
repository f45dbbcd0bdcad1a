#pragma once

#include "KyrMathVector2D.h"

/// A unit vector of a plane; made from a null vector it is (1, 0).
class KyrMathDirection2D : public KyrMathVector2D {
 public:
  KyrMathDirection2D() : KyrMathVector2D(1.0, 0.0) {}
  explicit KyrMathDirection2D(const KyrMathVector2D& v) { SetVector(v); }
  KyrMathDirection2D(double u, double v) { SetVector(KyrMathVector2D(u, v)); }
  /// Replaces the direction by `v` normalised ((1, 0) for a null vector).
  void SetVector(const KyrMathVector2D& v) {
    const double n = v.Norm();
    if (n > 0.0)
      SetCoord(v.GetU() / n, v.GetV() / n);
    else
      SetCoord(1.0, 0.0);
  }
};

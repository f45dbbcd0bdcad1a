#pragma once

#include <cmath>

#include "KyrMathPoint2D.h"
#include "KyrMathVector2D.h"

/// An oriented box of a parameter plane: a centre, two unit axes and the half extent along
/// each. Undefined until set (the default).
class KyrMathOBB2D {
 public:
  KyrMathOBB2D() = default;
  /// The box about `centre` with the axes `axis1`, `axis2` (normalised here) and the half
  /// extents `half1`, `half2`.
  KyrMathOBB2D(const KyrMathPoint2D& centre, const KyrMathVector2D& axis1,
               const KyrMathVector2D& axis2, double half1, double half2)
      : centre_(centre), half1_(half1), half2_(half2), defined_(true) {
    const double n1 = axis1.Norm(), n2 = axis2.Norm();
    axis1_ = n1 > 0.0 ? axis1 * (1.0 / n1) : axis1;
    axis2_ = n2 > 0.0 ? axis2 * (1.0 / n2) : axis2;
  }
  bool IsDefined() const { return defined_; }
  const KyrMathPoint2D& GetCentre() const { return centre_; }
  const KyrMathVector2D& GetAxis1() const { return axis1_; }
  const KyrMathVector2D& GetAxis2() const { return axis2_; }
  double GetHalf1() const { return half1_; }
  double GetHalf2() const { return half2_; }
  /// Whether `point` lies in the box widened by `tolerance` (false when undefined).
  bool IsContaining(const KyrMathPoint2D& point, double tolerance = 0.0) const {
    if (!defined_) return false;
    const KyrMathVector2D d(point.GetU() - centre_.GetU(), point.GetV() - centre_.GetV());
    return std::fabs(d.Dot(axis1_)) <= half1_ + tolerance &&
           std::fabs(d.Dot(axis2_)) <= half2_ + tolerance;
  }

 private:
  KyrMathPoint2D centre_;
  KyrMathVector2D axis1_;
  KyrMathVector2D axis2_;
  double half1_ = 0.0;
  double half2_ = 0.0;
  bool defined_ = false;
};

#pragma once

#include "KyrMapX.h"

class KyrBSplineCurve;
class KyrCurve;

/// The B-spline curve that carries a curve, as the operators on splines read it: a B-spline
/// curve itself, or an edge curve whose reference curve (at any depth of edge curves) is one,
/// with the map from the curve's parameter to the spline's (the composition of the reference
/// maps on the way).
class KyrSplineCarrier {
 public:
  /// Fills `carrier` and answers true when `curve` is carried by a B-spline curve as the class
  /// comment says (with an invertible map); answers false otherwise (a null curve too).
  static bool Of(const KyrCurve* curve, KyrSplineCarrier& carrier);

  /// The spline.
  const KyrBSplineCurve* GetSpline() const { return spline_; }
  /// The spline's parameter of the curve's parameter `t`.
  double ToSpline(double t) const { return map_.Apply(t); }
  /// The curve's parameter of the spline's parameter `s`.
  double FromSpline(double s) const { return map_.ApplyInverse(s); }

 private:
  const KyrBSplineCurve* spline_ = nullptr;
  KyrMapX map_;
};

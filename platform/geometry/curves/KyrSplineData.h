#pragma once

#include <vector>

/// The data of a B-spline of any dimension, rational or not, and its evaluation (de Boor's
/// recurrence on the basis functions and their derivatives), shared by the B-spline curve of
/// space and the p-spline of a surface's (u, v) plane.
///
/// With n poles P0 .. Pn-1 (each `dimension` coordinates), the degree p (1 to kMaxDegree) and the
/// knot vector k0 <= k1 <= ... <= kn+p (n + p + 1 knots, none repeated more than p + 1 times, the
/// domain [kp, kn] not empty), the curve is
///   C(t) = sum Ni,p(t) wi Pi / sum Ni,p(t) wi,  t in [kp, kn],
/// the weights wi being positive, all 1 for a polynomial spline (no weights held). Outside the
/// domain the end spans' polynomials go on.
class KyrSplineData {
 public:
  /// The highest degree taken.
  static constexpr int kMaxDegree = 25;
  /// The most coordinates per pole.
  static constexpr int kMaxDimension = 4;
  /// The highest derivative Eval gives.
  static constexpr int kMaxOrder = 3;

  KyrSplineData() = default;
  /// The spline of `dimension` coordinates per pole of degree `degree` with the knot vector
  /// `knots`, the poles `poles` (n * dimension values, pole after pole) and the weights
  /// `weights` (n of them, or none for a polynomial spline). Not checked: see IsValid.
  KyrSplineData(int dimension, int degree, std::vector<double> knots, std::vector<double> poles,
                std::vector<double> weights);

  /// Whether the data make a spline as the class comment says: a degree in 1 .. kMaxDegree, at
  /// most kMaxDimension coordinates, at least degree + 1 poles, n + p + 1 finite non-decreasing
  /// knots none repeated more than p + 1 times, a domain of positive length, finite poles, and no
  /// weights or n positive finite ones.
  bool IsValid() const;

  /// Coordinates per pole.
  int GetDimension() const { return dimension_; }
  /// The degree.
  int GetDegree() const { return degree_; }
  /// The number of poles.
  int GetPoleCount() const;
  /// Whether the spline is rational (holds weights).
  bool IsRational() const { return !weights_.empty(); }
  /// The knot vector.
  const std::vector<double>& GetKnots() const { return knots_; }
  /// The poles, pole after pole.
  const std::vector<double>& GetPoles() const { return poles_; }
  /// The poles, to be changed in place (an affine map of the poles maps the curve).
  std::vector<double>& Poles() { return poles_; }
  /// The weights (empty for a polynomial spline).
  const std::vector<double>& GetWeights() const { return weights_; }
  /// The start of the domain, kp.
  double GetLow() const { return knots_[degree_]; }
  /// The end of the domain, kn.
  double GetHigh() const { return knots_[knots_.size() - 1 - degree_]; }

  /// Gives in out[d * dimension .. d * dimension + dimension - 1] the derivative of order d of the
  /// curve at `t`, for d = 0 .. `order` (at most kMaxOrder). At a knot inside the domain the
  /// derivatives are those of the span that starts there (of the last span at the domain's end).
  void Eval(double t, int order, double* out) const;

  /// The lowest and highest coordinates (`low`, `high`, `dimension` values each) of the poles
  /// that act on [`from`, `to`] (clipped to the domain): the curve lies in their convex hull.
  void PoleBox(double from, double to, double* low, double* high) const;

  /// The same curve run the other way, C(kp + kn - t): knots mirrored, poles and weights reversed.
  void Reverse();

 private:
  // The index i of the span [ki, ki+1) of the domain that holds t (the last span at and beyond
  // the domain's end, the first before its start).
  int FindSpan(double t) const;

  int dimension_ = 3;
  int degree_ = 1;
  std::vector<double> knots_{0.0, 0.0, 1.0, 1.0};
  std::vector<double> poles_{0.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  std::vector<double> weights_;
};

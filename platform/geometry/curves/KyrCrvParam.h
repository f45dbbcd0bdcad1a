#pragma once

#include <compare>

/// A parameter on a curve. The platform's parameter carries its value only: which curve it
/// belongs to is known by whoever holds it (the curve it was evaluated on, or the curve a point
/// on edge curve was asked about). Parameters are ordered by their values; comparisons are exact
/// (KyrCurve::IsEqualForCrvParam compares within the curve's parametric tolerance).
class KyrCrvParam {
 public:
  /// The parameter 0.
  KyrCrvParam() = default;
  /// The parameter `value`.
  explicit KyrCrvParam(double value) : value_(value) {}

  /// The value of the parameter.
  double GetParam() const { return value_; }
  /// Sets the value of the parameter.
  void SetParam(double value) { value_ = value; }
  /// Sets the parameter at `ratio` of the way from `first` to `second`:
  /// (1 - ratio) first + ratio second, so that ratio 0 gives `first` and ratio 1 gives `second`
  /// exactly (0.5 gives the middle).
  void SetParam(double ratio, const KyrCrvParam& first, const KyrCrvParam& second) {
    value_ = (1.0 - ratio) * first.value_ + ratio * second.value_;
  }

  /// Exact comparison of the values (operator< orders parameters along their curve).
  auto operator<=>(const KyrCrvParam& other) const = default;

 private:
  double value_ = 0.0;
};

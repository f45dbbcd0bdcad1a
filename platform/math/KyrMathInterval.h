#pragma once

/// A closed interval of real numbers [low, high], such as a range of curve parameters. Plain
/// value type; the default is [0, 0]. The constructor orders its two ends.
class KyrMathInterval {
 public:
  /// The interval [0, 0].
  KyrMathInterval() = default;
  /// The interval between `first` and `second`, in whichever order they come.
  KyrMathInterval(double first, double second)
      : low_(first <= second ? first : second), high_(first <= second ? second : first) {}

  /// The lower end.
  double GetLow() const { return low_; }
  /// The upper end.
  double GetHigh() const { return high_; }
  /// high - low (never negative).
  double GetLength() const { return high_ - low_; }
  /// Replaces the ends by `first` and `second`, ordered.
  void Set(double first, double second) { *this = KyrMathInterval(first, second); }
  /// Whether `value` lies in the interval widened by `tolerance` at both ends.
  bool IsContaining(double value, double tolerance = 0.0) const {
    return value >= low_ - tolerance && value <= high_ + tolerance;
  }

  /// Exact equality of the ends.
  bool operator==(const KyrMathInterval& other) const = default;

 private:
  double low_ = 0.0;
  double high_ = 0.0;
};

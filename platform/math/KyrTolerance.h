#pragma once

/// The tolerances of a model. This system's defaults, used by Default() and by a
/// default-constructed object:
/// - resolution 0.001: the smallest length the model tells apart; two points closer than it are
///   the same point;
/// - model size 1.0e6: the largest extent a model may have (coordinates stay within it);
/// - infinite length 1.0e7: a length at or beyond it stands for an unbounded one (an infinite
///   line or plane is bounded by boxes reaching it);
/// - angle tolerance 0.0087266463 radians (half a degree): two directions closer than it are
///   parallel.
/// The setters keep the values positive: a value that is not strictly positive is refused with
/// a null report (KyrOrxnull) and the tolerance keeps its former value.
class KyrTolerance {
 public:
  /// The default values, as listed above.
  static constexpr double kDefaultResolution = 0.001;
  static constexpr double kDefaultModelSize = 1.0e6;
  static constexpr double kDefaultInfiniteLength = 1.0e7;
  static constexpr double kDefaultAngleTolerance = 0.0087266463;

  /// The default tolerances listed above.
  KyrTolerance() = default;

  /// The shared object holding the default tolerances; it never changes.
  static const KyrTolerance& Default();

  /// The smallest length the model tells apart.
  double GetResolution() const { return resolution_; }
  /// The square of the resolution (to compare with square distances).
  double GetSquareResolution() const { return resolution_ * resolution_; }
  /// The largest extent of a model.
  double GetModelSize() const { return modelSize_; }
  /// The length that stands for an unbounded one.
  double GetInfiniteLength() const { return infiniteLength_; }
  /// The angle, in radians, under which two directions are parallel.
  double GetAngleTolerance() const { return angleTolerance_; }

  /// Sets the resolution (length units); refused when `value` is not positive.
  void SetResolution(double value);
  /// Sets the model size (length units); refused when `value` is not positive.
  void SetModelSize(double value);
  /// Sets the infinite length (length units); refused when `value` is not positive.
  void SetInfiniteLength(double value);
  /// Sets the angle tolerance (radians); refused when `value` is not positive.
  void SetAngleTolerance(double value);

  /// Equality of the four values.
  bool operator==(const KyrTolerance& other) const = default;

 private:
  double resolution_ = kDefaultResolution;
  double modelSize_ = kDefaultModelSize;
  double infiniteLength_ = kDefaultInfiniteLength;
  double angleTolerance_ = kDefaultAngleTolerance;
};

#pragma once

/// The tolerances of a model. This system's defaults, used by Default() and by a
/// default-constructed object:
/// - resolution 0.001: the smallest length the model tells apart; two points closer than it are
///   the same point;
/// - model size 1.0e6: the largest extent a model may have (coordinates stay within it);
/// - infinite length 1.0e7: a length at or beyond it stands for an unbounded one (an infinite
///   line or plane is bounded by boxes reaching it);
/// - angle tolerance 0.0087266463 radians (half a degree): two directions closer than it are
///   parallel;
/// - length-test epsilon 1.0e-6: the smallest length a computation still tells from 0 (a vector
///   shorter than it is null, two lengths closer than it are equal, a ratio within it of 1 is 1);
///   a thousandth of the resolution, so that such tests never decide what the resolution decides;
/// - relative-test epsilon 1.0e-10: the relative part of tolerant comparisons of doubles,
///   |a - b| <= max(|a|, |b|) e + absolute part, parameters included (the value of
///   KyrCurve::kRelativeParamEpsilon): far above the rounding of one evaluation, far below any
///   length the model tells apart;
/// - parametric margin 1.0e-8: the margin, in parameter units per unit of parameter magnitude,
///   by which surface parameters are moved or widened before a rounding or a half-period test
///   ((|u| + 1) times it); above the relative-test epsilon so that a value on a bound stays on
///   the inner side once moved;
/// - internal tolerance 1.0e-4: the length within which the engine's own constructions (points
///   it makes, confusions it records) are the same; a tenth of the resolution, so that what the
///   engine merges is always closer than what the model tells apart.
/// The setters keep the values positive: a value that is not strictly positive is refused with
/// a null report (KyrOrxnull), the tolerance keeps its former value and its error count grows by
/// one (a positive error count is raised by KyrToleranceError before the values are read).
///
/// KyrMathInfinite (KyrMathConstants.h) is the unbounded value of the mathematics library;
/// searches for a smallest distance start from a length of this object times it.
///
/// Which entry serves each role that the engine leaves to the platform:
/// - the first length (the start of a smallest-distance search, times KyrMathInfinite, or the
///   bound 1e15 times it), the distance threshold, the touch-down distance and the square
///   distance bound of confusions: the resolution;
/// - the length factor and the scale of a model (pushed on the scale stack, compared between
///   factories): GetScaleFactor();
/// - the length epsilon (null vectors, the smallest acceptable length, ratios near 1):
///   GetEpsgForLengthTest();
/// - the relative parametric threshold and the relative part of every tolerant comparison:
///   GetEpsgForRelativeTest();
/// - the parametric margin of roundings and half-period tests, and the period tolerance:
///   GetParametricMargin();
/// - the internal tolerance of the engine's factory: GetInternalTolerance();
/// - the angle tolerance (parallel directions, continuity): GetAngleTolerance().
class KyrTolerance {
 public:
  /// The default values, as listed above.
  static constexpr double kDefaultResolution = 0.001;
  static constexpr double kDefaultModelSize = 1.0e6;
  static constexpr double kDefaultInfiniteLength = 1.0e7;
  static constexpr double kDefaultAngleTolerance = 0.0087266463;
  static constexpr double kDefaultEpsgForLengthTest = 1.0e-6;
  static constexpr double kDefaultEpsgForRelativeTest = 1.0e-10;
  static constexpr double kDefaultParametricMargin = 1.0e-8;
  static constexpr double kDefaultInternalTolerance = 1.0e-4;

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
  /// The smallest length a computation tells from 0 (see the class comment).
  double GetEpsgForLengthTest() const { return epsgForLengthTest_; }
  /// The relative epsilon of tolerant comparisons, parametric ones included (see the class
  /// comment).
  double GetEpsgForRelativeTest() const { return epsgForRelativeTest_; }
  /// The margin of parameter roundings and half-period tests (see the class comment).
  double GetParametricMargin() const { return parametricMargin_; }
  /// The length within which the engine's own constructions are the same (see the class
  /// comment).
  double GetInternalTolerance() const { return internalTolerance_; }
  /// The ratio of the resolution to the default resolution: 1 with the default tolerances, the
  /// factor by which this model's lengths are scaled against a model of default tolerances.
  double GetScaleFactor() const { return resolution_ / kDefaultResolution; }
  /// The number of refused settings since the object was made (see the class comment).
  int GetErrorCount() const { return errorCount_; }

  /// Sets the resolution (length units); refused when `value` is not positive.
  void SetResolution(double value);
  /// Sets the model size (length units); refused when `value` is not positive.
  void SetModelSize(double value);
  /// Sets the infinite length (length units); refused when `value` is not positive.
  void SetInfiniteLength(double value);
  /// Sets the angle tolerance (radians); refused when `value` is not positive.
  void SetAngleTolerance(double value);
  /// Sets the length-test epsilon (length units); refused when `value` is not positive.
  void SetEpsgForLengthTest(double value);
  /// Sets the relative-test epsilon (no unit); refused when `value` is not positive.
  void SetEpsgForRelativeTest(double value);
  /// Sets the parametric margin (no unit); refused when `value` is not positive.
  void SetParametricMargin(double value);
  /// Sets the internal tolerance (length units); refused when `value` is not positive.
  void SetInternalTolerance(double value);

  /// Equality of the values (the error count is not a value and is not compared).
  bool operator==(const KyrTolerance& other) const;

 private:
  double resolution_ = kDefaultResolution;
  double modelSize_ = kDefaultModelSize;
  double infiniteLength_ = kDefaultInfiniteLength;
  double angleTolerance_ = kDefaultAngleTolerance;
  double epsgForLengthTest_ = kDefaultEpsgForLengthTest;
  double epsgForRelativeTest_ = kDefaultEpsgForRelativeTest;
  double parametricMargin_ = kDefaultParametricMargin;
  double internalTolerance_ = kDefaultInternalTolerance;
  int errorCount_ = 0;
};

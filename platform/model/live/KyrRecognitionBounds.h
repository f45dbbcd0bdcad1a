#pragma once

class KyrMathStream;
class KyrOrxOutput;

/// The optional bounds of a recognition run, shared by the declarative context, the recognizer
/// parameters and the recognizer context: each bound is either absent or a value. Angles are in
/// radians, lengths in model units.
class KyrRecognitionBounds {
 public:
  /// The bounds, in the order of their record.
  enum Bound {
    kChamferDistMin,
    kChamferDistMax,
    kChamferAngleMin,
    kChamferAngleMax,
    kDraftAngleMin,
    kDraftAngleMax,
    kDraftNeutralAngleMax,
    kFilletRadiusMin,
    kFilletRadiusMax,
    kOpeningAngleMin,
    kOpeningAngleMax,
    kCount
  };

  /// The name of a bound in records and dumps ("ChamferDistMin" and so on); null out of range.
  static const char* GetName(int bound);
  /// Whether a bound is a length (scaled with the model) rather than an angle.
  static bool IsLength(int bound);

  /// Sets `bound` to `value` (out of range: ignored).
  void Set(int bound, double value);
  /// Makes `bound` absent.
  void Clear(int bound);
  /// Copies `value` out and answers true when `bound` is set; leaves `value` alone otherwise.
  bool Get(int bound, double& value) const;
  bool Has(int bound) const;
  /// Sets every bound that `other` sets (the others stay as they are).
  void Merge(const KyrRecognitionBounds& other);
  /// Multiplies the length bounds by `ratio` (angles do not scale).
  void Scale(double ratio);
  bool IsEqual(const KyrRecognitionBounds& other) const;

  /// Record: for each bound in order, Boolean "Has" + name, then Double name when set.
  void Write(KyrMathStream& stream) const;
  void Read(KyrMathStream& stream);
  /// One line "  <name> = <value>" per set bound.
  void Dump(KyrOrxOutput& out) const;

 private:
  bool set_[kCount] = {};
  double value_[kCount] = {};
};

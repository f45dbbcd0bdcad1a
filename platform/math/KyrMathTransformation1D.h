#pragma once

/// An affine map of a curve parameter, t -> scale t + offset: how the parameter of a curve is
/// read on its image (KyrCloneManager::ComputeW). A negative scale means that the image runs the
/// other way; a scale of 0 is degenerate. The default map is the identity.
class KyrMathTransformation1D {
 public:
  /// The identity.
  KyrMathTransformation1D() = default;
  /// The map t -> scale t + offset.
  KyrMathTransformation1D(double scale, double offset) : scale_(scale), offset_(offset) {}

  /// The map sending `from1` to `to1` and `from2` to `to2`. Answers false and leaves `map`
  /// unchanged when `from1` equals `from2`.
  static bool FromPairs(double from1, double to1, double from2, double to2,
                        KyrMathTransformation1D& map);

  /// The coefficients in order: 0 the scale, 1 the offset; 0 and a null report for any other
  /// index.
  double GetCoef(int index) const;
  /// The scale.
  double GetScale() const { return scale_; }
  /// The offset (the image of 0).
  double GetOffset() const { return offset_; }
  /// Whether the map reverses the parameter (scale below 0).
  bool IsReversing() const { return scale_ < 0.0; }
  /// Whether the map is exactly the identity.
  bool IsIdentity() const { return scale_ == 1.0 && offset_ == 0.0; }

  /// The image of `t`.
  double Apply(double t) const { return scale_ * t + offset_; }
  /// Gives the inverse map in `inverse` and answers true; false, `inverse` unchanged, when the
  /// scale is 0 or not finite.
  bool Inverse(KyrMathTransformation1D& inverse) const;
  /// Composition: (this * inner) applied to t is this applied to (inner applied to t).
  KyrMathTransformation1D operator*(const KyrMathTransformation1D& inner) const {
    return {scale_ * inner.scale_, scale_ * inner.offset_ + offset_};
  }

  /// Exact equality of the coefficients.
  bool operator==(const KyrMathTransformation1D& other) const = default;

 private:
  double scale_ = 1.0;
  double offset_ = 0.0;
};

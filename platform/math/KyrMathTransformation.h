#pragma once

#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrMathDirection;
class KyrOrxOutput;

/// An affine transformation of three-dimensional space: a 3x3 matrix M and a translation t. A
/// point p is sent to M p + t, a vector v to M v (vectors are not translated). The default
/// transformation is the identity.
class KyrMathTransformation {
 public:
  /// Ratio below which the determinant of the matrix, relative to the cube of its largest
  /// coefficient, makes the matrix singular (Inverse refuses it).
  static constexpr double kSingularRatio = 1.0e-12;
  /// Default relative tolerance of IsKeepingAngles.
  static constexpr double kAngleCheckTolerance = 1.0e-10;

  /// The identity.
  KyrMathTransformation() = default;
  /// The transformation sending the axes x, y, z to `column1`, `column2`, `column3` (the
  /// columns of the matrix) and the origin to the tip of `translation`.
  KyrMathTransformation(const KyrMathVector& column1, const KyrMathVector& column2,
                        const KyrMathVector& column3, const KyrMathVector& translation);

  /// The translation by `v`.
  static KyrMathTransformation Translation(const KyrMathVector& v);
  /// The rotation by `angle` radians about the axis through `origin` along `axis`, counter-
  /// clockwise when looking down the axis towards `origin`. A null axis gives the identity
  /// and a null report.
  static KyrMathTransformation Rotation(const KyrMathPoint& origin, const KyrMathDirection& axis,
                                        double angle);

  /// Coefficient of the matrix at 0-based `row` and `column`; 0 and a null report when either
  /// is outside 0..2.
  double GetCoefficient(int row, int column) const;
  /// Gives the 12 coefficients: the matrix row by row (indices 0 to 8), then the translation
  /// (9 to 11). A 3x3 part equal to the identity is the coefficients 1, 0, 0 / 0, 1, 0 / 0, 0, 1.
  void GetCoef(double coefficients[12]) const {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) coefficients[3 * i + j] = matrix_[i][j];
    coefficients[9] = translation_.GetX();
    coefficients[10] = translation_.GetY();
    coefficients[11] = translation_.GetZ();
  }
  /// The translation part t.
  const KyrMathVector& GetTranslation() const { return translation_; }
  /// Replaces the translation part by `v`, keeping the matrix.
  void SetTranslation(const KyrMathVector& v) { translation_ = v; }
  /// Determinant of the matrix.
  double GetDeterminant() const;

  /// Composition: (a * b) applied to p is a applied to (b applied to p).
  KyrMathTransformation operator*(const KyrMathTransformation& other) const;
  /// The image of `point` (M p + t).
  KyrMathPoint operator*(const KyrMathPoint& point) const;
  /// The image of `v` (M v, no translation).
  KyrMathVector operator*(const KyrMathVector& v) const;

  /// Replaces the transformation by its inverse and answers true. Answers false and leaves the
  /// transformation unchanged when the matrix is singular (see kSingularRatio).
  bool Inverse();
  /// Gives the inverse in `inverse` and answers true; answers false and leaves `inverse`
  /// unchanged when the matrix is singular.
  bool Inverse(KyrMathTransformation& inverse) const;

  /// Whether every matrix coefficient is within `tolerance` of the identity's and every
  /// translation coordinate within `tolerance` of 0 (tolerance 0 asks for the exact identity).
  bool IsIdentity(double tolerance = 0.0) const;
  /// Whether the transformation keeps angles: the matrix is a non-null multiple of an
  /// orthogonal matrix (a rotation or a mirror, with a uniform scale). The check is relative to
  /// the scale: Mt M must equal s I within `tolerance` * s.
  bool IsKeepingAngles(double tolerance = kAngleCheckTolerance) const;

  /// Writes the transformation to `out`, or to the standard output (KyrOrxOutput::GetOut) when
  /// it is null, as four lines: the three rows of the matrix, "Row i : a b c", then
  /// "Translation : x y z", the numbers as the output writes doubles.
  void Dump(KyrOrxOutput* out = nullptr) const;

  /// Exact equality of the matrices and of the translations.
  bool operator==(const KyrMathTransformation& other) const = default;

 private:
  double matrix_[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  KyrMathVector translation_;
};

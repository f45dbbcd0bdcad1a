#pragma once

#include "KyrMathPoint2D.h"

/// An affine map of the (u, v) parameter plane of a surface: (u, v) -> A (u, v) + b with a 2x2
/// matrix A and a translation b. It tells how the parameters of a surface are read on its image
/// (KyrCloneManager::ComputeUV). The sign of the determinant of A says whether the image keeps the
/// orientation of the (u, v) plane (1), reverses it (-1) or is degenerate (0). The default map is
/// the identity.
class KyrMathTransformation2D {
 public:
  /// The identity.
  KyrMathTransformation2D() = default;
  /// The map with matrix rows (a11 a12 / a21 a22) and translation (b1, b2).
  KyrMathTransformation2D(double a11, double a12, double a21, double a22, double b1, double b2);

  /// Coefficient of the matrix at 0-based `row` and `column`; 0 and a null report outside 0..1.
  double GetCoefficient(int row, int column) const;
  /// The translation b.
  KyrMathPoint2D GetTranslation() const { return KyrMathPoint2D(b_[0], b_[1]); }
  /// Determinant of the matrix.
  double GetDeterminant() const { return a_[0][0] * a_[1][1] - a_[0][1] * a_[1][0]; }
  /// Sign of the determinant: 1, -1, or 0 for an exactly zero determinant.
  int GetDeterminantSign() const;

  /// The image of the point (u, v).
  KyrMathPoint2D operator*(const KyrMathPoint2D& uv) const;
  /// Composition: (this * inner) applied to p is this applied to (inner applied to p).
  KyrMathTransformation2D operator*(const KyrMathTransformation2D& inner) const;
  /// Gives the inverse in `inverse` and answers true; false, `inverse` unchanged, when the
  /// determinant is 0.
  bool Inverse(KyrMathTransformation2D& inverse) const;

  /// Whether the map is exactly the identity.
  bool IsIdentity() const;
  /// Exact equality of the coefficients.
  bool operator==(const KyrMathTransformation2D& other) const = default;

 private:
  double a_[2][2] = {{1.0, 0.0}, {0.0, 1.0}};
  double b_[2] = {0.0, 0.0};
};

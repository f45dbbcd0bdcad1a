/*
 * Applies, composes and inverts an affine map of a parameter plane. Composition and inversion fill
 * a local result first, and inversion pushes the old translation through the inverted matrix with
 * the point operator. Determinant tests against 0 are exact, so a tiny nonzero value still gives a
 * sign and an inverse.
 */
#include "KyrMathTransformation2D.h"

#include "KyrOrxnull.h"

KyrMathTransformation2D::KyrMathTransformation2D(double a11, double a12, double a21, double a22,
                                                 double b1, double b2)
    : a_{{a11, a12}, {a21, a22}}, b_{b1, b2} {}

double KyrMathTransformation2D::GetCoefficient(int row, int column) const {
  if (row < 0 || row > 1 || column < 0 || column > 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  return a_[row][column];
}

int KyrMathTransformation2D::GetDeterminantSign() const {
  const double d = GetDeterminant();
  return d > 0.0 ? 1 : (d < 0.0 ? -1 : 0);
}

KyrMathPoint2D KyrMathTransformation2D::operator*(const KyrMathPoint2D& uv) const {
  return KyrMathPoint2D(a_[0][0] * uv.GetU() + a_[0][1] * uv.GetV() + b_[0],
                        a_[1][0] * uv.GetU() + a_[1][1] * uv.GetV() + b_[1]);
}

KyrMathTransformation2D KyrMathTransformation2D::operator*(
    const KyrMathTransformation2D& inner) const {
  KyrMathTransformation2D result;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j)
      result.a_[i][j] = a_[i][0] * inner.a_[0][j] + a_[i][1] * inner.a_[1][j];
    // The inner translation passes through the outer matrix, so swapping the factors can change
    // the result.
    result.b_[i] = a_[i][0] * inner.b_[0] + a_[i][1] * inner.b_[1] + b_[i];
  }
  return result;
}

bool KyrMathTransformation2D::Inverse(KyrMathTransformation2D& inverse) const {
  const double d = GetDeterminant();
  if (d == 0.0) return false;
  KyrMathTransformation2D result(a_[1][1] / d, -a_[0][1] / d, -a_[1][0] / d, a_[0][0] / d, 0.0,
                                 0.0);
  // From A p + b = q follows p = A^-1 q - A^-1 b: with A = diag(2, 4) and b = (6, 8), t is (3, 2)
  // and the new translation (-3, -2).
  const KyrMathPoint2D t = result * KyrMathPoint2D(b_[0], b_[1]);
  result.b_[0] = -t.GetU();
  result.b_[1] = -t.GetV();
  inverse = result;
  return true;
}

bool KyrMathTransformation2D::IsIdentity() const {
  return a_[0][0] == 1.0 && a_[0][1] == 0.0 && a_[1][0] == 0.0 && a_[1][1] == 1.0 && b_[0] == 0.0 &&
         b_[1] == 0.0;
}

#include "KyrMathTransformation.h"

#include <algorithm>
#include <cmath>

#include "KyrMathDirection.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"

KyrMathTransformation::KyrMathTransformation(const KyrMathVector& column1,
                                             const KyrMathVector& column2,
                                             const KyrMathVector& column3,
                                             const KyrMathVector& translation)
    : translation_(translation) {
  const KyrMathVector* columns[3] = {&column1, &column2, &column3};
  for (int j = 0; j < 3; ++j) {
    matrix_[0][j] = columns[j]->GetX();
    matrix_[1][j] = columns[j]->GetY();
    matrix_[2][j] = columns[j]->GetZ();
  }
}

KyrMathTransformation KyrMathTransformation::Translation(const KyrMathVector& v) {
  KyrMathTransformation result;
  result.translation_ = v;
  return result;
}

// Rodrigues' formula R = cos(a) I + sin(a) [k]x + (1 - cos(a)) k kt about the unit axis k, then
// the translation that keeps `origin` in place: t = origin - R origin.
KyrMathTransformation KyrMathTransformation::Rotation(const KyrMathPoint& origin,
                                                      const KyrMathDirection& axis, double angle) {
  KyrMathTransformation result;
  if (axis.IsNull()) {
    KyrOrxnull(__FILE__, __LINE__);
    return result;
  }
  const double k[3] = {axis.GetX(), axis.GetY(), axis.GetZ()};
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double cross[3][3] = {{0.0, -k[2], k[1]}, {k[2], 0.0, -k[0]}, {-k[1], k[0], 0.0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      result.matrix_[i][j] = (i == j ? c : 0.0) + s * cross[i][j] + (1.0 - c) * k[i] * k[j];
  const KyrMathVector toOrigin(origin.GetX(), origin.GetY(), origin.GetZ());
  result.translation_ = toOrigin - result * toOrigin;
  return result;
}

double KyrMathTransformation::GetCoefficient(int row, int column) const {
  if (row < 0 || row > 2 || column < 0 || column > 2) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  return matrix_[row][column];
}

double KyrMathTransformation::GetDeterminant() const {
  const auto& m = matrix_;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

KyrMathTransformation KyrMathTransformation::operator*(const KyrMathTransformation& other) const {
  KyrMathTransformation result;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += matrix_[i][k] * other.matrix_[k][j];
      result.matrix_[i][j] = sum;
    }
  result.translation_ = *this * other.translation_ + translation_;
  return result;
}

KyrMathPoint KyrMathTransformation::operator*(const KyrMathPoint& point) const {
  const KyrMathVector image = *this * KyrMathVector(point.GetX(), point.GetY(), point.GetZ());
  return KyrMathPoint() + image + translation_;
}

KyrMathVector KyrMathTransformation::operator*(const KyrMathVector& v) const {
  const double in[3] = {v.GetX(), v.GetY(), v.GetZ()};
  double out[3];
  for (int i = 0; i < 3; ++i)
    out[i] = matrix_[i][0] * in[0] + matrix_[i][1] * in[1] + matrix_[i][2] * in[2];
  return {out[0], out[1], out[2]};
}

bool KyrMathTransformation::Inverse() { return Inverse(*this); }

// The inverse matrix is the adjugate over the determinant; the inverse sends M p + t back to p,
// so its translation is -M^-1 t. Singularity is judged relative to the scale of the matrix so
// that a tiny but regular scaling is still inverted.
bool KyrMathTransformation::Inverse(KyrMathTransformation& inverse) const {
  double largest = 0.0;
  for (const auto& row : matrix_)
    for (double coefficient : row) largest = std::max(largest, std::fabs(coefficient));
  const double determinant = GetDeterminant();
  if (largest == 0.0 || !(std::fabs(determinant) > kSingularRatio * largest * largest * largest))
    return false;

  const auto& m = matrix_;
  KyrMathTransformation result;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Cofactor of m[j][i], by the cyclic rule (no sign needed).
      const int r1 = (j + 1) % 3, r2 = (j + 2) % 3;
      const int c1 = (i + 1) % 3, c2 = (i + 2) % 3;
      result.matrix_[i][j] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / determinant;
    }
  result.translation_ = -(result * translation_);
  inverse = result;
  return true;
}

bool KyrMathTransformation::IsIdentity(double tolerance) const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!(std::fabs(matrix_[i][j] - (i == j ? 1.0 : 0.0)) <= tolerance)) return false;
  return std::fabs(translation_.GetX()) <= tolerance &&
         std::fabs(translation_.GetY()) <= tolerance && std::fabs(translation_.GetZ()) <= tolerance;
}

// Mt M = s I exactly when the columns are pairwise orthogonal and of the same squared length s;
// s is taken as the mean of the squared column lengths.
bool KyrMathTransformation::IsKeepingAngles(double tolerance) const {
  double gram[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      gram[i][j] = matrix_[0][i] * matrix_[0][j] + matrix_[1][i] * matrix_[1][j] +
                   matrix_[2][i] * matrix_[2][j];
  const double scale = (gram[0][0] + gram[1][1] + gram[2][2]) / 3.0;
  if (!(scale > 0.0)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!(std::fabs(gram[i][j] - (i == j ? scale : 0.0)) <= tolerance * scale)) return false;
  return true;
}

void KyrMathTransformation::Dump(KyrOrxOutput* out) const {
  KyrOrxOutput& o = out ? *out : KyrOrxOutput::GetOut();
  for (int row = 0; row < 3; ++row)
    o << "Row " << row + 1 << " : " << matrix_[row][0] << " " << matrix_[row][1] << " "
      << matrix_[row][2] << "\n";
  o << "Translation : " << translation_.GetX() << " " << translation_.GetY() << " "
    << translation_.GetZ() << "\n";
}

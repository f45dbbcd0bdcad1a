/*
 * Rounds to powers of ten, finds decimal exponents and diagonalises symmetric 3x3 matrices. The
 * functions share no state, and each turns away non-finite input before its main calculation.
 */
#include "KyrMathTools.h"

#include <cmath>
#include <utility>

#include "KyrMathVector.h"

double KyrMathTools::RoundBaseOfTen(double value, int power) {
  if (!std::isfinite(value)) return value;
  const double unit = std::pow(10.0, power);
  // For extreme powers pow underflows to 0 or overflows to infinity, and the division below would
  // lose the value.
  if (unit == 0.0 || !std::isfinite(unit)) return value;
  const double steps = value / unit;
  if (std::fabs(steps) >= 9007199254740992.0) return value;
  // 1234.5 with power 2 gives 12.345 steps, rounded to 12, hence 1200.
  return std::round(steps) * unit;
}

int KyrMathTools::GetExponentOfTen(double value, double& power) {
  power = 1.0;
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0 || !std::isfinite(magnitude)) return 0;
  // floor rather than truncation, for magnitudes under 1: 0.05 has a log10 near -1.3, giving
  // exponent -2 and power 0.01.
  int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  // log10 may land one off near exact powers of ten: settle on the definition.
  if (std::pow(10.0, exponent) > magnitude) --exponent;
  if (std::pow(10.0, exponent + 1) <= magnitude) ++exponent;
  power = std::pow(10.0, exponent);
  return exponent;
}

// Cyclic Jacobi: each rotation zeroes one off-diagonal entry; the sum of squares of the
// off-diagonal entries decreases quadratically once small. The accumulated rotations are the
// eigenvectors (columns of v).
bool KyrMathTools::EigenSymmetric3x3(const double matrix[3][3], double values[3],
                                     KyrMathVector vectors[3]) {
  double a[3][3];
  double v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    for (int j = i; j < 3; ++j) {
      if (!std::isfinite(matrix[i][j])) return false;
      a[i][j] = a[j][i] = matrix[i][j];
    }
  }
  bool converged = false;
  for (int sweep = 0; sweep < 100 && !converged; ++sweep) {
    const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    const double diag = a[0][0] * a[0][0] + a[1][1] * a[1][1] + a[2][2] * a[2][2];
    // Both sums are of squares, so this bound means off-diagonal entries around 1e-18 of the
    // diagonal ones.
    if (off == 0.0 || off <= 1.0e-36 * diag) {
      converged = true;
      break;
    }
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        // Nothing to rotate away, and theta would divide by zero.
        if (a[p][q] == 0.0) continue;
        const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        // The smaller root of t*t + 2*theta*t - 1 = 0, which keeps the rotation within 45 degrees.
        // For diagonal entries 2 and 2 with off-diagonal 1, theta is 0, t is 1 and the diagonal
        // becomes 1 and 3.
        const double t =
            (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double s = t * c;
        for (int k = 0; k < 3; ++k) {
          const double akp = a[k][p];
          const double akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        // The rows must follow the columns with the same c and s: only both halves together keep
        // the matrix symmetric and its eigenvalues unchanged.
        for (int k = 0; k < 3; ++k) {
          const double apk = a[p][k];
          const double aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k) {
          const double vkp = v[k][p];
          const double vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  if (!converged) return false;
  // Sorting indices instead of values keeps each eigenvalue paired with its column of v.
  int order[3] = {0, 1, 2};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2 - i; ++j) {
      if (a[order[j]][order[j]] > a[order[j + 1]][order[j + 1]]) std::swap(order[j], order[j + 1]);
    }
  }
  for (int i = 0; i < 3; ++i) {
    const int k = order[i];
    values[i] = a[k][k];
    vectors[i] = KyrMathVector(v[0][k], v[1][k], v[2][k]);
    vectors[i].Normalize();
  }
  return true;
}

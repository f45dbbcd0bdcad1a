/*
 * Stores the coefficients row after row in one array and solves linear systems on a working copy,
 * so the matrix itself is unchanged. A square system is copied as it is and a taller one is first
 * reduced to n x n; both then go through the same elimination and back substitution.
 */
#include "KyrMathMxNMatrix.h"

#include <algorithm>
#include <cmath>

#include "KyrMathIntError.h"

// Negative sizes count as 0. `coefficients`, when given, must hold rows x columns values.
KyrMathMxNMatrix::KyrMathMxNMatrix(int rows, int columns, const double* coefficients)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      values_(static_cast<size_t>(rows_) * columns_, 0.0) {
  if (coefficients) std::copy(coefficients, coefficients + values_.size(), values_.begin());
}

double KyrMathMxNMatrix::Get(int i, int j) const {
  if (i < 1 || i > rows_ || j < 1 || j > columns_)
    KYR_THROW(KyrMathIntError("MathIndexOutOfRange_ERR_101"));
  // In a 2 x 3 matrix, row 2, column 1 is at (2 - 1) * 3 + 0 = 3.
  return values_[static_cast<size_t>(i - 1) * columns_ + (j - 1)];
}

void KyrMathMxNMatrix::Set(int i, int j, double value) {
  if (i < 1 || i > rows_ || j < 1 || j > columns_)
    KYR_THROW(KyrMathIntError("MathIndexOutOfRange_ERR_101"));
  values_[static_cast<size_t>(i - 1) * columns_ + (j - 1)] = value;
}

void KyrMathMxNMatrix::Solve(const double* rhs, double* solution, int& diagnostic) const {
  if (rows_ < columns_ || columns_ == 0 || rhs == nullptr || solution == nullptr)
    KYR_THROW(KyrMathIntError("MathInvalidSystem_ERR_102"));
  const int n = columns_;
  // The square system: A itself, or the normal equations At A x = At b.
  std::vector<double> a(static_cast<size_t>(n) * n, 0.0), b(n, 0.0);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (rows_ == n) {
        a[i * n + j] = values_[i * n + j];
      } else {
        for (int k = 0; k < rows_; ++k) a[i * n + j] += values_[k * n + i] * values_[k * n + j];
      }
    }
    if (rows_ == n) {
      b[i] = rhs[i];
    } else {
      for (int k = 0; k < rows_; ++k) b[i] += values_[k * n + i] * rhs[k];
    }
  }
  double largest = 0.0;
  for (double value : a) largest = std::max(largest, std::fabs(value));
  // The limit is relative to the reduced system, whose entries are squared for a tall matrix:
  // orthogonal columns of lengths 1 and 1e-7 give pivots 1 and 1e-14, and 1e-14 is reported as
  // singular.
  const double threshold = 1.0e-12 * largest;
  diagnostic = 0;
  for (int column = 0; column < n; ++column) {
    // Taking the largest entry as pivot keeps each factor at most 1 in size, which limits the
    // growth of rounding errors.
    int pivot = column;
    for (int row = column + 1; row < n; ++row)
      if (std::fabs(a[row * n + column]) > std::fabs(a[pivot * n + column])) pivot = row;
    if (largest == 0.0 || std::fabs(a[pivot * n + column]) <= threshold) {
      diagnostic = 1;
      std::fill(solution, solution + n, 0.0);
      return;
    }
    if (pivot != column) {
      for (int j = 0; j < n; ++j) std::swap(a[pivot * n + j], a[column * n + j]);
      std::swap(b[pivot], b[column]);
    }
    for (int row = column + 1; row < n; ++row) {
      const double factor = a[row * n + column] / a[column * n + column];
      for (int j = column; j < n; ++j) a[row * n + j] -= factor * a[column * n + j];
      b[row] -= factor * b[column];
    }
  }
  // Works upwards from the last unknown, since row i needs the unknowns after it; the pivot test
  // has already excluded a zero diagonal.
  for (int i = n - 1; i >= 0; --i) {
    double sum = b[i];
    for (int j = i + 1; j < n; ++j) sum -= a[i * n + j] * solution[j];
    solution[i] = sum / a[i * n + i];
  }
}

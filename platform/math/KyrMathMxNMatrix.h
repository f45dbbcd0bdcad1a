#pragma once

#include <vector>

/// A real matrix of m rows and n columns, indexed from 1, with the solve of A x = b.
class KyrMathMxNMatrix {
 public:
  /// An m x n matrix of zeros, or of the m x n `coefficients` given row after row.
  KyrMathMxNMatrix(int rows, int columns, const double* coefficients = nullptr);

  int GetNumberOfRows() const { return rows_; }
  int GetNumberOfColumns() const { return columns_; }
  /// The coefficient of row `i`, column `j` (1-based); an index out of range raises
  /// KyrMathIntError "MathIndexOutOfRange_ERR_101".
  double Get(int i, int j) const;
  void Set(int i, int j, double value);

  /// Solves A x = b for the m values `rhs` into the n values `solution`: Gaussian elimination
  /// with partial pivoting for a square matrix, the least-squares solution (normal equations)
  /// for more rows than columns. `diagnostic` is 0 when solved, 1 when the matrix is singular
  /// (a pivot below 1e-12 times the largest coefficient; `solution` is then zeros). Fewer rows
  /// than columns, or an empty matrix, raise KyrMathIntError "MathInvalidSystem_ERR_102".
  void Solve(const double* rhs, double* solution, int& diagnostic) const;

 private:
  int rows_;
  int columns_;
  std::vector<double> values_;
};

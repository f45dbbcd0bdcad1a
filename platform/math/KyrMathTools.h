#pragma once

class KyrMathVector;

/// Numerical services of the mathematics library: decimal rounding and the eigen decomposition
/// of symmetric 3x3 matrices.
class KyrMathTools {
 public:
  /// `value` rounded to the nearest multiple of 10^`power` (half-way values away from zero);
  /// a value that is not finite is answered unchanged. The rounding is done in double precision,
  /// so very large values (beyond 2^53 multiples of the unit) come back as they are.
  static double RoundBaseOfTen(double value, int power);
  /// The exponent n of the power of ten of `value`, the largest with 10^n <= |value|, and that
  /// power 10^n in `power`. A value that is zero or not finite answers 0 with `power` 1.
  static int GetExponentOfTen(double value, double& power);

  /// Eigen decomposition of the symmetric matrix `matrix` (row-major; only the upper triangle
  /// is read) by cyclic Jacobi rotations. Gives the three eigenvalues in `values` in increasing
  /// order and the matching unit eigenvectors in `vectors`, and answers true; answers false
  /// (outputs unspecified) when an entry is not finite or the rotations do not converge within
  /// 100 sweeps.
  static bool EigenSymmetric3x3(const double matrix[3][3], double values[3],
                                KyrMathVector vectors[3]);
};

#pragma once

// The 3 x 3 system of the draft-plane and profile propagators: the rows are three unit plane
// normals and every right-hand value is the same c, so that the solution points along the
// pulling direction that makes one angle with the three normals.

#include "KyrError.h"
#include "KyrMathMxNMatrix.h"
#include "KyrMathVector.h"
#include "KyrTopObjInternalError.h"

namespace KyrTopPpgDraftSolve {

// The matrix whose rows are `rows`.
inline KyrMathMxNMatrix MatrixOf(const KyrMathVector rows[3]) {
  KyrMathMxNMatrix matrix(3, 3);
  for (int r = 0; r < 3; ++r) {
    matrix.Set(r + 1, 1, rows[r].GetX());
    matrix.Set(r + 1, 2, rows[r].GetY());
    matrix.Set(r + 1, 3, rows[r].GetZ());
  }
  return matrix;
}

// Solves `matrix` x = (c, c, c) with the platform's solve. An error of the platform's error
// family raised by the solve is flushed and counts as a failed solve (diagnostic 1); a member not
// built yet goes on. `diagnostic` is the solve's, 0 when it solved.
inline KyrMathVector Solve(const KyrMathMxNMatrix& matrix, double c, int& diagnostic) {
  const double rhs[3] = {c, c, c};
  double x[3] = {0.0, 0.0, 0.0};
  diagnostic = 1;
  try {
    matrix.Solve(rhs, x, diagnostic);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    diagnostic = 1;
  }
  return KyrMathVector(x[0], x[1], x[2]);
}

}  // namespace KyrTopPpgDraftSolve

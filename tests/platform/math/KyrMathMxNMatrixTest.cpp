// Solving small linear systems: the three-plane corner, least squares, singular systems.

#include <gtest/gtest.h>

#include "KyrMathIntError.h"
#include "KyrMathMxNMatrix.h"

namespace {
TEST(KyrMathMxNMatrixTest, Solve_SquareLeastSquaresAndSingular) {
  // Rows: three plane normals; a pivot is needed (the first coefficient is 0).
  const double normals[] = {0, 1, 1, 1, 0, 1, 1, 1, 0};
  KyrMathMxNMatrix corner(3, 3, normals);
  const double rhs[] = {0.7, 0.7, 0.7};
  double x[3] = {};
  int diagnostic = -1;
  corner.Solve(rhs, x, diagnostic);
  EXPECT_EQ(diagnostic, 0);
  for (double value : x) EXPECT_NEAR(value, 0.35, 1e-12);

  // Three rows, two unknowns: the line y = a + b t through (0, 1), (1, 3), (2, 5) exactly.
  const double rows[] = {1, 0, 1, 1, 1, 2};
  const double values[] = {1, 3, 5};
  double fit[2] = {};
  KyrMathMxNMatrix(3, 2, rows).Solve(values, fit, diagnostic);
  EXPECT_EQ(diagnostic, 0);
  EXPECT_NEAR(fit[0], 1.0, 1e-12);
  EXPECT_NEAR(fit[1], 2.0, 1e-12);

  // Two parallel planes: singular, solution zeros.
  const double parallel[] = {0, 0, 1, 0, 0, 2, 1, 0, 0};
  x[0] = x[1] = x[2] = 9.0;
  KyrMathMxNMatrix(3, 3, parallel).Solve(rhs, x, diagnostic);
  EXPECT_EQ(diagnostic, 1);
  EXPECT_EQ(x[2], 0.0);

  KyrMathMxNMatrix wide(2, 3);
  EXPECT_THROW(wide.Solve(rhs, x, diagnostic), KyrMathIntError);
  EXPECT_THROW(wide.Get(3, 1), KyrMathIntError);
  wide.Set(2, 3, 4.0);
  EXPECT_EQ(wide.Get(2, 3), 4.0);
}
}  // namespace

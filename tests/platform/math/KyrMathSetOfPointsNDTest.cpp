// The ordered point set: its dimension and access, and the simplification that keeps the points
// the polyline needs within a tolerance.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KyrMathSetOfPointsND.h"
#include "KyrOrxnull.h"

namespace {
struct SimplifyRow {
  const char* name;
  std::vector<std::vector<double>> points;  // 2D points, in order
  double tolerance;
  std::vector<int> kept;  // 0-based indices of the points left, in order
};
void PrintTo(const SimplifyRow& row, std::ostream* os) { *os << row.name; }
class KyrMathSetOfPointsNDSimplifyTest : public ::testing::TestWithParam<SimplifyRow> {};
}  // namespace

TEST_P(KyrMathSetOfPointsNDSimplifyTest, Simplify_KeepsThePointsFartherThanTheTolerance) {
  const SimplifyRow& row = GetParam();
  KyrMathSetOfPointsND set(2, static_cast<int>(row.points.size()));
  for (const std::vector<double>& p : row.points) set.AddPoint(p[0], p[1]);
  set.Simplify(row.tolerance);
  ASSERT_EQ(set.GetNumberOfPoints(), static_cast<int>(row.kept.size()));
  for (int i = 1; i <= set.GetNumberOfPoints(); ++i) {
    const std::vector<double>& expected = row.points[row.kept[i - 1]];
    EXPECT_EQ(set.GetCoord(i, 1), expected[0]) << i;
    EXPECT_EQ(set.GetCoord(i, 2), expected[1]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrMathSetOfPointsNDSimplifyTest,
    ::testing::Values(
        SimplifyRow{"CollinearComeDownToTheEnds", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 1e-9, {0, 3}},
        SimplifyRow{"CornerIsKept", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, 1e-9, {0, 2, 4}},
        SimplifyRow{"SmallBumpUnderTheTolerance", {{0, 0}, {1, 0.01}, {2, 0}}, 0.02, {0, 2}},
        SimplifyRow{"SmallBumpOverTheTolerance", {{0, 0}, {1, 0.01}, {2, 0}}, 0.005, {0, 1, 2}},
        // A point beyond an end of the chord is measured to the end, not to the line.
        SimplifyRow{"BackwardsPointIsKept", {{0, 0}, {3, 0}, {-1, 0}, {2, 0}}, 0.5, {0, 1, 2, 3}},
        SimplifyRow{"TwoPointsUnchanged", {{0, 0}, {5, 5}}, 100.0, {0, 1}},
        SimplifyRow{"ClosedLoopKeepsAFarPoint", {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, 0.8, {0, 2, 3}}),
    [](const ::testing::TestParamInfo<SimplifyRow>& info) { return std::string(info.param.name); });

TEST(KyrMathSetOfPointsND, Access_IsOneBasedAndReportsOutsideIndices) {
  KyrMathSetOfPointsND set(3);
  const double a[] = {1, 2, 3};
  const double b[] = {4, 5, 6};
  set.AddPoint(a);
  set.AddPoint(b);
  EXPECT_EQ(set.GetDimension(), 3);
  EXPECT_EQ(set.GetNumberOfPoints(), 2);
  EXPECT_EQ(set.GetCoord(2, 3), 6.0);
  EXPECT_EQ(set.GetCoord(1, 1), 1.0);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(set.GetCoord(0, 1), 0.0);
  EXPECT_EQ(set.GetCoord(3, 1), 0.0);
  EXPECT_EQ(set.GetCoord(1, 4), 0.0);
  // The two-coordinate form is for sets of dimension 2 only.
  set.AddPoint(7.0, 8.0);
  EXPECT_EQ(set.GetNumberOfPoints(), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
  KyrOrxnullHooks::Reset();
}

TEST(KyrMathSetOfPointsND, BadDimension_IsReportedAndBecomesOne) {
  for (int dimension : {0, -3, KyrMathSetOfPointsND::kMaxDimension + 1}) {
    KyrOrxnullHooks::Reset();
    KyrMathSetOfPointsND set(dimension);
    EXPECT_EQ(set.GetDimension(), 1) << dimension;
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << dimension;
  }
  KyrOrxnullHooks::Reset();
}

// The box tree: statuses of stored boxes against a query box, in dimension 2 and 3, checked on
// named cases and against a direct test of every box on random boxes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "KyrMathBox.h"
#include "KyrMathBox2D.h"
#include "KyrMathPoint.h"
#include "KyrMathTreeDim.h"
#include "KyrOrxnull.h"

namespace {

KyrMathBox Box(double x0, double y0, double z0, double x1, double y1, double z1) {
  return KyrMathBox(KyrMathPoint(x0, y0, z0), KyrMathPoint(x1, y1, z1));
}

// The status a stored box must have: the axes on which the two intervals overlap within the
// tolerance; 0 when either box is empty or has a coordinate that is not finite.
int DirectStatus(const KyrMathBox& stored, const KyrMathBox& query, double tolerance,
                 int dimension) {
  if (stored.IsEmpty() || query.IsEmpty()) return 0;
  double sl[3], sh[3], ql[3], qh[3];
  stored.GetLow().GetCoord(sl[0], sl[1], sl[2]);
  stored.GetHigh().GetCoord(sh[0], sh[1], sh[2]);
  query.GetLow().GetCoord(ql[0], ql[1], ql[2]);
  query.GetHigh().GetCoord(qh[0], qh[1], qh[2]);
  for (int axis = 0; axis < 3; ++axis)
    for (double value : {sl[axis], sh[axis], ql[axis], qh[axis]})
      if (!std::isfinite(value)) return 0;
  int mask = 0;
  for (int axis = 0; axis < dimension; ++axis)
    if (sl[axis] <= qh[axis] + tolerance && ql[axis] <= sh[axis] + tolerance) mask |= 1 << axis;
  return mask;
}

struct TreeCase {
  const char* name;
  int dimension;
  double tolerance;
  KyrMathBox stored;
  KyrMathBox query;
  int expected;
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class KyrMathTreeDimCaseTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(KyrMathTreeDimCaseTest, Status_IsTheMaskOfOverlappingAxes) {
  const TreeCase& c = GetParam();
  KyrMathTreeDim tree(c.dimension);
  // A far box before and after the one under test checks that answers are indexed by order.
  tree.AddBox(Box(100, 100, 100, 101, 101, 101));
  EXPECT_EQ(tree.AddBox(c.stored), 1);
  tree.AddBox(Box(-101, -101, -101, -100, -100, -100));
  tree.Build(c.tolerance);
  int answers[3] = {-1, -1, -1};
  EXPECT_TRUE(tree.BoolBox(c.query, answers));
  EXPECT_EQ(answers[1], c.expected);
  EXPECT_EQ(answers[0],
            DirectStatus(Box(100, 100, 100, 101, 101, 101), c.query, c.tolerance, c.dimension));
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A box refuses a NaN corner; a box enlarged by a NaN distance still ends with NaN corners.
KyrMathBox NaNBox() {
  KyrMathBox box = Box(0, 0, 0, 1, 1, 1);
  box.Enlarge(kNaN);
  return box;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrMathTreeDimCaseTest,
    ::testing::Values(
        TreeCase{"Overlap3D", 3, 0.0, Box(0, 0, 0, 2, 2, 2), Box(1, 1, 1, 3, 3, 3), 7},
        TreeCase{"Touching3D", 3, 0.0, Box(0, 0, 0, 1, 1, 1), Box(1, 0, 0, 2, 1, 1), 7},
        TreeCase{"Contained3D", 3, 0.0, Box(0, 0, 0, 10, 10, 10), Box(4, 4, 4, 5, 5, 5), 7},
        TreeCase{"ApartInZOnly", 3, 0.0, Box(0, 0, 0, 1, 1, 1), Box(0, 0, 2, 1, 1, 3), 3},
        TreeCase{"ApartInXOnly", 3, 0.0, Box(0, 0, 0, 1, 1, 1), Box(5, 0, 0, 6, 1, 1), 6},
        TreeCase{"ApartEverywhere", 3, 0.0, Box(0, 0, 0, 1, 1, 1), Box(5, 5, 5, 6, 6, 6), 0},
        TreeCase{"GapWithinTolerance", 3, 0.5, Box(0, 0, 0, 1, 1, 1), Box(1.4, 0, 0, 2, 1, 1), 7},
        TreeCase{"GapBeyondTolerance", 3, 0.5, Box(0, 0, 0, 1, 1, 1), Box(1.6, 0, 0, 2, 1, 1), 6},
        TreeCase{"Flat2DIgnoresZ", 2, 0.0, Box(0, 0, 0, 1, 1, 0), Box(0, 0, 9, 1, 1, 9), 3},
        TreeCase{"ApartInV2D", 2, 0.0, Box(0, 0, 0, 1, 1, 0), Box(0, 3, 0, 1, 4, 0), 1},
        TreeCase{"EmptyStored", 3, 1.0, KyrMathBox(), Box(0, 0, 0, 1, 1, 1), 0},
        TreeCase{"EmptyQuery", 3, 1.0, Box(0, 0, 0, 1, 1, 1), KyrMathBox(), 0},
        TreeCase{"NaNStored", 3, 0.0, NaNBox(), Box(0, 0, 0, 1, 1, 1), 0},
        TreeCase{"InfiniteQuery", 3, 0.0, Box(0, 0, 0, 1, 1, 1), Box(0, 0, 0, kInf, 1, 1), 0}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

TEST(KyrMathTreeDim, TwoDimensionalBoxes_AreStoredAndQueriedInTheirPlane) {
  KyrMathTreeDim tree(2);
  EXPECT_EQ(tree.GetFullMask(), 3);
  tree.AddBox(KyrMathBox2D(0, 0, 1, 1));
  tree.AddBox(KyrMathBox2D(2, 0, 3, 1));
  tree.AddBox(KyrMathBox2D(0, 2, 1, 3));
  tree.Build(0.0);
  int answers[3];
  EXPECT_TRUE(tree.BoolBox(KyrMathBox2D(0.5, 0.5, 2.5, 0.7), answers));
  EXPECT_EQ(answers[0], 3);
  EXPECT_EQ(answers[1], 3);
  EXPECT_EQ(answers[2], 1);
}

TEST(KyrMathTreeDim, UnbuiltTreeOrNullAnswers_AreReportedAndAnswerNothing) {
  KyrOrxnullHooks::Reset();
  KyrMathTreeDim tree(3, 4);
  tree.AddBox(Box(0, 0, 0, 1, 1, 1));
  int answers[1] = {-1};
  EXPECT_FALSE(tree.BoolBox(Box(0, 0, 0, 1, 1, 1), answers));
  EXPECT_EQ(answers[0], 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  tree.Build(0.0);
  EXPECT_TRUE(tree.IsBuilt());
  EXPECT_FALSE(tree.BoolBox(Box(0, 0, 0, 1, 1, 1), static_cast<int*>(nullptr)));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  // A box added after the build asks for a new build.
  tree.AddBox(Box(0, 0, 0, 1, 1, 1));
  EXPECT_FALSE(tree.IsBuilt());
  std::vector<int> all;
  EXPECT_FALSE(tree.BoolBox(Box(0, 0, 0, 1, 1, 1), all));
  EXPECT_EQ(all, std::vector<int>(2, 0));
  tree.Build(0.0);
  EXPECT_TRUE(tree.BoolBox(Box(0, 0, 0, 1, 1, 1), all));
  EXPECT_EQ(all, std::vector<int>(2, 7));
  KyrOrxnullHooks::Reset();
}

TEST(KyrMathTreeDim, BadDimensionOrTolerance_AreReportedAndReplaced) {
  KyrOrxnullHooks::Reset();
  KyrMathTreeDim tree(5);
  EXPECT_EQ(tree.GetDimension(), 3);
  tree.AddBox(Box(0, 0, 0, 1, 1, 1));
  tree.Build(-1.0);
  EXPECT_EQ(tree.GetTolerance(), 0.0);
  tree.Build(kNaN);
  EXPECT_EQ(tree.GetTolerance(), 0.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  int answer = -1;
  EXPECT_TRUE(tree.BoolBox(Box(1.5, 0, 0, 2, 1, 1), &answer));
  EXPECT_EQ(answer, 6);
  KyrOrxnullHooks::Reset();
}

// Random boxes, some of them empty, clustered so that many overlap on one or two axes only; every
// status of every query must equal the direct test. The seed is a parameter and is printed on a
// failure.
class KyrMathTreeDimRandomTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(KyrMathTreeDimRandomTest, Statuses_MatchTheDirectTestOfEveryBox) {
  const unsigned seed = GetParam();
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> position(-50.0, 50.0);
  std::uniform_real_distribution<double> extent(0.0, 12.0);
  std::uniform_int_distribution<int> count(0, 300);
  std::uniform_int_distribution<int> oneIn(0, 19);
  const auto randomBox = [&]() {
    if (oneIn(random) == 0) return KyrMathBox();
    const double x = position(random), y = position(random), z = position(random);
    // Some boxes are flat on an axis, as the boxes of planar faces are.
    const double dz = oneIn(random) < 3 ? 0.0 : extent(random);
    return Box(x, y, z, x + extent(random), y + extent(random), z + dz);
  };
  for (int dimension = 2; dimension <= 3; ++dimension) {
    for (double tolerance : {0.0, 0.25, 3.0}) {
      std::vector<KyrMathBox> stored(static_cast<size_t>(count(random)));
      KyrMathTreeDim tree(dimension, static_cast<int>(stored.size()));
      for (KyrMathBox& box : stored) {
        box = randomBox();
        tree.AddBox(box);
      }
      tree.Build(tolerance);
      for (int q = 0; q < 40; ++q) {
        const KyrMathBox query = randomBox();
        std::vector<int> answers;
        ASSERT_TRUE(tree.BoolBox(query, answers));
        ASSERT_EQ(answers.size(), stored.size());
        for (size_t i = 0; i < stored.size(); ++i)
          ASSERT_EQ(answers[i], DirectStatus(stored[i], query, tolerance, dimension))
              << "dimension " << dimension << ", tolerance " << tolerance << ", box " << i
              << ", query " << q;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KyrMathTreeDimRandomTest,
                         ::testing::Values(1u, 7u, 42u, 2026u, 90210u));

}  // namespace

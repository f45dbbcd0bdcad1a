// The boxes of a parameter plane and the good-number test that guards box queries.

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "KyrMathBox2D.h"
#include "KyrMathIsAGoodNumber.h"
#include "KyrMathPoint2D.h"

namespace {

// One row of the pair test. The tolerance applies to the intersection and containment answers but
// not to unionAB, which is the exact join of the two boxes. Containment is expected one way only,
// from a to b.
struct PairCase {
  const char* name;
  KyrMathBox2D a;
  KyrMathBox2D b;
  double tolerance;
  bool intersects;
  bool aContainsB;
  KyrMathBox2D unionAB;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure messages instead of the bytes of the struct.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class KyrMathBox2DPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(KyrMathBox2DPairTest, IntersectionContainmentUnion_MatchTheRow) {
  const PairCase& c = GetParam();
  EXPECT_EQ(c.a.Intersects(c.b, c.tolerance), c.intersects);
  // Intersection must not depend on which box is asked, so the swapped call shares the expected
  // value.
  EXPECT_EQ(c.b.Intersects(c.a, c.tolerance), c.intersects);
  EXPECT_EQ(c.a.IsContaining(c.b, c.tolerance), c.aContainsB);
  // AddInside changes the box it is called on, and the row is const, so the join is built on a
  // copy.
  KyrMathBox2D joined = c.a;
  joined.AddInside(c.b);
  EXPECT_EQ(joined, c.unionAB);
}

// In GapWithinTolerance the gap in U is 1.2 - 1 = 0.2, under the tolerance of 0.25, so the boxes
// meet. The two empty rows fix a rule that is easy to break: an empty box lies inside another box
// yet intersects nothing, even with a tolerance of 5. The lambda turns each row's name into the
// test's suffix, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrMathBox2DPairTest,
    ::testing::Values(PairCase{"Overlapping", KyrMathBox2D(0, 0, 2, 2), KyrMathBox2D(1, 1, 3, 3),
                               0.0, true, false, KyrMathBox2D(0, 0, 3, 3)},
                      PairCase{"Nested", KyrMathBox2D(0, 0, 4, 4), KyrMathBox2D(1, 1, 2, 2), 0.0,
                               true, true, KyrMathBox2D(0, 0, 4, 4)},
                      PairCase{"TouchingCorner", KyrMathBox2D(0, 0, 1, 1), KyrMathBox2D(1, 1, 2, 2),
                               0.0, true, false, KyrMathBox2D(0, 0, 2, 2)},
                      PairCase{"ApartInVOnly", KyrMathBox2D(0, 0, 1, 1), KyrMathBox2D(0, 1.5, 1, 2),
                               0.0, false, false, KyrMathBox2D(0, 0, 1, 2)},
                      PairCase{"GapWithinTolerance", KyrMathBox2D(0, 0, 1, 1),
                               KyrMathBox2D(1.2, 0, 2, 1), 0.25, true, false,
                               KyrMathBox2D(0, 0, 2, 1)},
                      PairCase{"SlightlyOutWithinTolerance", KyrMathBox2D(0, 0, 1, 1),
                               KyrMathBox2D(-0.1, 0, 1, 1.1), 0.1, true, true,
                               KyrMathBox2D(-0.1, 0, 1, 1.1)},
                      PairCase{"ReversedCornersAreOrdered", KyrMathBox2D(2, 2, 0, 0),
                               KyrMathBox2D(0, 0, 2, 2), 0.0, true, true, KyrMathBox2D(0, 0, 2, 2)},
                      PairCase{"EmptyOther", KyrMathBox2D(0, 0, 1, 1), KyrMathBox2D(), 5.0, false,
                               true, KyrMathBox2D(0, 0, 1, 1)},
                      PairCase{"EmptyThis", KyrMathBox2D(), KyrMathBox2D(0, 0, 1, 1), 5.0, false,
                               false, KyrMathBox2D(0, 0, 1, 1)}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST(KyrMathBox2D, Enlarge_GrowsShrinksAndEmptiesPastTheCentre) {
  KyrMathBox2D box(0, 0, 4, 2);
  box.Enlarge(1.0);
  EXPECT_EQ(box, KyrMathBox2D(-1, -1, 5, 3));
  // A negative amount moves each side inwards: low -1 + 1.5 = 0.5 on both axes, high 5 - 1.5 = 3.5
  // and 3 - 1.5 = 1.5.
  box.Enlarge(-1.5);
  EXPECT_EQ(box, KyrMathBox2D(0.5, 0.5, 3.5, 1.5));
  EXPECT_TRUE(box.IsContaining(KyrMathPoint2D(3.5, 0.5)));
  EXPECT_FALSE(box.IsContaining(KyrMathPoint2D(3.6, 0.5)));
  // V spans 0.5 to 1.5, so the sides cross at 1.1 and 0.9. U would still span 1.1 to 2.9, but one
  // crossed axis empties the whole box.
  box.Enlarge(-0.6);
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(box.GetLow(), KyrMathPoint2D());
  // Emptiness is final for Enlarge: growing by 10 must not bring back the box that the shrink
  // removed.
  box.Enlarge(10.0);
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_FALSE(box.IsContaining(KyrMathPoint2D(0, 0), 100.0));
}

TEST(KyrMathBox2D, GetExtremities_AnswersLowUThenLowVThenHighUThenHighV) {
  double lowU, lowV, highU, highV;
  // The corners are mixed on purpose: U comes high first and V low first, so each axis has to be
  // ordered by itself.
  KyrMathBox2D(3, -1, -2, 5).GetExtremities(lowU, lowV, highU, highV);
  EXPECT_EQ(lowU, -2);
  EXPECT_EQ(lowV, -1);
  EXPECT_EQ(highU, 3);
  EXPECT_EQ(highV, 5);
}

TEST(KyrMathIsAGoodNumber, FiniteValuesOnly_AreGood) {
  const struct {
    double value;
    bool good;
  } rows[] = {{0.0, true},
              {-0.0, true},
              {1.0e300, true},
              {-std::numeric_limits<double>::max(), true},
              {std::numeric_limits<double>::denorm_min(), true},
              {std::numeric_limits<double>::infinity(), false},
              {-std::numeric_limits<double>::infinity(), false},
              {std::numeric_limits<double>::quiet_NaN(), false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(KyrMathIsAGoodNumber(row.value), row.good);
  }
}

}  // namespace

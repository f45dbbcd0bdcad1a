// Surface limits as boxes: their 2D box, intersection and containment with margins, containment
// of a rectangle carried by a parameter map modulo periods, and equivalent parameters on a
// periodic surface.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrMathBox2D.h"
#include "KyrMathTransformation2D.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

namespace {

// Checks limits held as a u range and a v range, and the questions asked of them. Plain tests
// cover the 2D box, intersection and margins, while two tables of rows feed parameterised tests:
// one on containment of a mapped rectangle, one on moving a parameter by whole periods.
// Containment is given its periods as arguments, but for equivalent parameters the period is the
// width of the limits themselves. Empty limits come up in each group, and no tolerance or margin
// gives them an extent.
const double kTwoPi = 6.28318530717958647692;

// The two corners may come in any order: (3, -1) and (-2, 5) are sorted in each direction, giving
// u from -2 to 3 and v from -1 to 5.
TEST(KyrSurLimitsQueries, Get2DBox_KeepsUAsFirstCoordinateAndTheEmptyMark) {
  const KyrMathBox2D box = KyrSurLimits(3, -1, -2, 5).Get2DBox();
  EXPECT_EQ(box, KyrMathBox2D(-2, -1, 3, 5));
  EXPECT_TRUE(KyrSurLimits().Get2DBox().IsEmpty());
  KyrSurLimits limits;
  // Starting from empty limits, the call makes them real and sorts as the constructor does: u
  // given as 1 then 0 becomes 0 to 1.
  limits.SetExtremities(1, 2, 0, 4);
  EXPECT_FALSE(limits.IsEmpty());
  EXPECT_EQ(limits, KyrSurLimits(0, 2, 1, 4));
}

TEST(KyrSurLimitsQueries, IsIntersecting_CountsTouchingAndTheTolerance) {
  const KyrSurLimits a(0, 0, 1, 1);
  EXPECT_TRUE(a.IsIntersecting(KyrSurLimits(1, 1, 2, 2)));
  EXPECT_FALSE(a.IsIntersecting(KyrSurLimits(1.01, 0, 2, 1)));
  // The gap equals the tolerance and still counts. In doubles 1 + 0.01 equals 1.01, but 1.01 - 1
  // comes out slightly above 0.01, so comparing the gap itself with the tolerance would fail here.
  EXPECT_TRUE(a.IsIntersecting(KyrSurLimits(1.01, 0, 2, 1), 0.01));
  EXPECT_FALSE(a.IsIntersecting(KyrSurLimits(0, 1.5, 1, 2), 0.4));
  // Empty limits meet nothing, whichever side they stand on and however large the tolerance.
  EXPECT_FALSE(a.IsIntersecting(KyrSurLimits(), 10.0));
  EXPECT_FALSE(KyrSurLimits().IsIntersecting(a, 10.0));
}

TEST(KyrSurLimitsQueries, IsContainingWithMargins_WidensEachDirectionOnItsOwn) {
  const KyrSurLimits limits(0, 0, 10, 1);
  // Bounds count as inside: the u margin moves the upper bound to 10.5, right where the point is,
  // while v still ends at 1.
  EXPECT_TRUE(limits.IsContaining(KyrSurParam(10.5, 1.0), 0.5, 0.0));
  EXPECT_FALSE(limits.IsContaining(KyrSurParam(10.5, 1.01), 0.5, 0.0));
  EXPECT_TRUE(limits.IsContaining(KyrSurParam(-0.5, -0.01), 0.5, 0.01));
  // A negative margin narrows the limits.
  EXPECT_FALSE(limits.IsContaining(KyrSurParam(0.05, 0.5), -0.1, 0.0));
  // With -0.1 the u range shrinks to 0.1 to 9.9, and its new bound is still inside.
  EXPECT_TRUE(limits.IsContaining(KyrSurParam(0.1, 0.5), -0.1, 0.0));
  EXPECT_FALSE(KyrSurLimits().IsContaining(KyrSurParam(), 1.0, 1.0));
}

struct MappedCase {
  const char* name;
  KyrSurLimits container;
  // The rectangle that `map` carries into the container's parameters before the comparison; the
  // container itself is not mapped.
  KyrSurLimits other;
  KyrMathTransformation2D map;
  // A period of 0 means the direction is not periodic, so no shift is tried in it.
  double periodU;
  double periodV;
  double tolerance;
  bool contained;
};

// GoogleTest finds this by the type's namespace and uses it to print a row; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const MappedCase& c, std::ostream* os) { *os << c.name; }

class KyrSurLimitsMappedTest : public ::testing::TestWithParam<MappedCase> {};

TEST_P(KyrSurLimitsMappedTest, IsContaining_MatchesTheRow) {
  const MappedCase& c = GetParam();
  EXPECT_EQ(c.container.IsContaining(c.other, c.map, c.periodU, c.periodV, c.tolerance),
            c.contained);
}

// The default map is the identity. In the six-number form the first four are the matrix, row by
// row, and the last two the shift in u and v.
const KyrMathTransformation2D kIdentity;
// u -> u + 2 pi, v -> v: a second turn of a periodic direction.
const KyrMathTransformation2D kOneTurn(1, 0, 0, 1, kTwoPi, 0);
// u -> -u, v -> 2 v + 1.
const KyrMathTransformation2D kFlipAndStretch(-1, 0, 0, 2, 0, 1);
// (u, v) -> (v, u).
const KyrMathTransformation2D kSwap(0, 1, 1, 0, 0, 0);

// Flip and stretch takes u 1 to 2, v 0 to 2 to u -2 to -1, v 1 to 5, which fits below 6 but not
// below 4. Across the seam, u 6 to 7 passes the end at 6.28, and one turn back it starts at -0.28,
// so no single turn holds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSurLimitsMappedTest,
    ::testing::Values(MappedCase{"IdentityInside", KyrSurLimits(0, 0, 4, 4),
                                 KyrSurLimits(1, 1, 2, 2), kIdentity, 0, 0, 0, true},
                      MappedCase{"IdentityOutside", KyrSurLimits(0, 0, 4, 4),
                                 KyrSurLimits(3, 3, 5, 4), kIdentity, 0, 0, 0, false},
                      MappedCase{"OutsideWithinTolerance", KyrSurLimits(0, 0, 4, 4),
                                 KyrSurLimits(3, 3, 4.05, 4), kIdentity, 0, 0, 0.1, true},
                      MappedCase{"FlipAndStretchInside", KyrSurLimits(-3, 0, 0, 6),
                                 KyrSurLimits(1, 0, 2, 2), kFlipAndStretch, 0, 0, 0, true},
                      MappedCase{"FlipAndStretchOutsideInV", KyrSurLimits(-3, 0, 0, 4),
                                 KyrSurLimits(1, 0, 2, 2), kFlipAndStretch, 0, 0, 0, false},
                      MappedCase{"SwapInside", KyrSurLimits(0, 0, 1, 10), KyrSurLimits(2, 0, 9, 1),
                                 kSwap, 0, 0, 0, true},
                      MappedCase{"SecondTurnInsideModuloThePeriod", KyrSurLimits(0, 0, kTwoPi, 5),
                                 KyrSurLimits(1, 1, 2, 2), kOneTurn, kTwoPi, 0, 1e-9, true},
                      MappedCase{"SecondTurnOutsideWithoutPeriod", KyrSurLimits(0, 0, kTwoPi, 5),
                                 KyrSurLimits(1, 1, 2, 2), kOneTurn, 0, 0, 1e-9, false},
                      MappedCase{"ManyTurnsBackInsideModuloThePeriod",
                                 KyrSurLimits(0, 0, kTwoPi, 5),
                                 KyrSurLimits(1 - 7 * kTwoPi, 1, 2 - 7 * kTwoPi, 2), kIdentity,
                                 kTwoPi, 0, 1e-9, true},
                      MappedCase{"AcrossTheSeamNotInsideAnyTurn", KyrSurLimits(0, 0, kTwoPi, 5),
                                 KyrSurLimits(6, 1, 7, 2), kIdentity, kTwoPi, 0, 1e-9, false},
                      MappedCase{"PeriodInUDoesNotHelpV", KyrSurLimits(0, 0, kTwoPi, 5),
                                 KyrSurLimits(1, 6, 2, 7), kIdentity, kTwoPi, 0, 0, false},
                      MappedCase{"EmptyOtherIsContained", KyrSurLimits(0, 0, 1, 1), KyrSurLimits(),
                                 kSwap, 0, 0, 0, true},
                      MappedCase{"EmptyContainerHoldsNothing", KyrSurLimits(),
                                 KyrSurLimits(0, 0, 1, 1), kIdentity, 0, 0, 10, false}),
    [](const ::testing::TestParamInfo<MappedCase>& info) { return std::string(info.param.name); });

struct EquivalentCase {
  const char* name;
  KyrSurLimits limits;
  KyrSurParam param;
  // Selects the directions that may move: 1 for u, 2 for v, 3 for both; 0 moves neither.
  int isoParameter;
  // Among the values a whole number of periods away, the one nearest to this is wanted, even if it
  // lies outside the limits.
  KyrSurParam reference;
  KyrSurParam expected;
};

void PrintTo(const EquivalentCase& c, std::ostream* os) { *os << c.name; }

class KyrSurLimitsEquivalentTest : public ::testing::TestWithParam<EquivalentCase> {};

TEST_P(KyrSurLimitsEquivalentTest, GetEquivalentParam_MatchesTheRow) {
  const EquivalentCase& c = GetParam();
  const KyrSurParam got = c.limits.GetEquivalentParam(c.param, c.isoParameter, c.reference);
  EXPECT_NEAR(got.GetU(), c.expected.GetU(), 1e-12);
  EXPECT_NEAR(got.GetV(), c.expected.GetV(), 1e-12);
}

// In the row moving both, u has period 10 and -17 can become 3 or 13; 13 is nearer to 9, so it
// wins although the limits end at 10. In the tie, 0 and 10 are both 5 away from 5 and the lower is
// taken. A flat direction has no width, hence no period, and keeps its value.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSurLimitsEquivalentTest,
    ::testing::Values(EquivalentCase{"UOnlyMovesU", KyrSurLimits(0, 0, 10, 4), KyrSurParam(23, 9),
                                     1, KyrSurParam(5, 0), KyrSurParam(3, 9)},
                      EquivalentCase{"VOnlyMovesV", KyrSurLimits(0, 0, 10, 4), KyrSurParam(23, 9),
                                     2, KyrSurParam(0, 1), KyrSurParam(23, 1)},
                      EquivalentCase{"BothMoveTowardTheReference", KyrSurLimits(0, 0, 10, 4),
                                     KyrSurParam(-17, -6), 3, KyrSurParam(9, 3),
                                     KyrSurParam(13, 2)},
                      EquivalentCase{"AlreadyNearestStays", KyrSurLimits(0, 0, 10, 4),
                                     KyrSurParam(4, 1), 3, KyrSurParam(5, 2), KyrSurParam(4, 1)},
                      EquivalentCase{"HalfPeriodTieKeepsTheLowerValue", KyrSurLimits(0, 0, 10, 4),
                                     KyrSurParam(10, 0), 1, KyrSurParam(5, 0), KyrSurParam(0, 0)},
                      EquivalentCase{"OtherIsoValueMovesNothing", KyrSurLimits(0, 0, 10, 4),
                                     KyrSurParam(23, 9), 0, KyrSurParam(0, 0), KyrSurParam(23, 9)},
                      EquivalentCase{"FlatDirectionMovesNothing", KyrSurLimits(0, 2, 10, 2),
                                     KyrSurParam(23, 9), 3, KyrSurParam(0, 0), KyrSurParam(3, 9)}),
    [](const ::testing::TestParamInfo<EquivalentCase>& info) {
      // The name becomes part of the test's name, so it must be unique in the table and hold only
      // letters, digits or underscores.
      return std::string(info.param.name);
    });

TEST(KyrSurLimitsQueries, GetEquivalentParamOnEmptyLimits_ReportsAndKeepsTheParam) {
  NullReportCounter reports;
  // Both directions are asked for, yet empty limits give no period to move by.
  const KyrSurParam got = KyrSurLimits().GetEquivalentParam(KyrSurParam(7, 8), 3, KyrSurParam());
  EXPECT_EQ(got, KyrSurParam(7, 8));
  EXPECT_EQ(reports.Count(), 1);
}

}  // namespace

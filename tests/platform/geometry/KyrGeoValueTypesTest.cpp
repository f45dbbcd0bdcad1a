// The parameter and limit value types: KyrCrvParam, KyrCrvLimits, KyrSurParam, KyrSurLimits and
// the parameter maps KyrMapX.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoTestSupport.h"
#include "KyrMapX.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

// Small value types are checked with plain numbers, mostly compared exactly: curve parameters and
// their limits, surface limits as boxes in U and V, and affine maps of a parameter. The limits
// tests cover ordering, tolerance, union, intersection and the empty box, which acts as the
// neutral start for growing. The map tests build a map from two pairs, invert it and compose it,
// and check that refused calls leave their output argument as it was. Where a misuse is reported
// instead of thrown, a NullReportCounter made at the start of the test counts the reports.
TEST(KyrCrvParamTest, Order_SortsParametersByValue) {
  std::vector<KyrCrvParam> params = {KyrCrvParam(2.5), KyrCrvParam(-1), KyrCrvParam(0.25)};
  std::sort(params.begin(), params.end());
  EXPECT_EQ(params[0].GetParam(), -1);
  EXPECT_EQ(params[1].GetParam(), 0.25);
  EXPECT_EQ(params[2].GetParam(), 2.5);
  EXPECT_FALSE(KyrCrvParam(1) < KyrCrvParam(1));
}

// The ends are compared with no tolerance, although a + ratio * (b - a) can in general miss b by a
// rounding error. The midpoint case gives -3 + 0.5 * 8 = 1.
TEST(KyrCrvParamTest, SetParamAtRatio_HitsBothEndsExactly) {
  const KyrCrvParam a(0.1);
  const KyrCrvParam b(0.7);
  KyrCrvParam p;
  p.SetParam(0.0, a, b);
  EXPECT_EQ(p, a);
  p.SetParam(1.0, a, b);
  EXPECT_EQ(p, b);
  p.SetParam(0.5, KyrCrvParam(-3), KyrCrvParam(5));
  EXPECT_EQ(p.GetParam(), 1.0);
}

// A reversed pair is swapped in both modes, so (3, 1) becomes 1 to 3; kVerifyOrder adds a null
// report for it. The count is cumulative, so it staying at 1 after the ordered pair shows that a
// correct order reports nothing.
TEST(KyrCrvLimitsTest, Construction_OrdersAndReportsAReversedPairWhenVerified) {
  NullReportCounter reports;
  const KyrCrvLimits plain(KyrCrvParam(3), KyrCrvParam(1));
  EXPECT_EQ(plain.GetLow().GetParam(), 1);
  EXPECT_EQ(plain.GetHigh().GetParam(), 3);
  EXPECT_EQ(reports.Count(), 0);
  const KyrCrvLimits verified(KyrCrvParam(3), KyrCrvParam(1), KyrCrvLimits::kVerifyOrder);
  EXPECT_EQ(verified, plain);
  EXPECT_EQ(reports.Count(), 1);
  const KyrCrvLimits ordered(KyrCrvParam(1), KyrCrvParam(3), KyrCrvLimits::kVerifyOrder);
  EXPECT_EQ(reports.Count(), 1);
  EXPECT_EQ(ordered.GetParamLength(), 2);
}

TEST(KyrCrvLimitsTest, IsContaining_IncludesTheEndsAndTheTolerance) {
  const KyrCrvLimits limits(KyrCrvParam(0), KyrCrvParam(1));
  EXPECT_TRUE(limits.IsContaining(KyrCrvParam(0)));
  EXPECT_TRUE(limits.IsContaining(KyrCrvParam(1)));
  EXPECT_FALSE(limits.IsContaining(KyrCrvParam(1.01)));
  // The tolerance widens the limits at both ends: 1.01 lies within 1.02, while -0.03 below lies
  // outside -0.02.
  EXPECT_TRUE(limits.IsContaining(KyrCrvParam(1.01), 0.02));
  EXPECT_FALSE(limits.IsContaining(KyrCrvParam(-0.03), 0.02));
}

namespace {
// Two boxes with the expected results of their algebra; the four numbers of a box are low U, low
// V, high U, high V. A default-built box is the empty one, used as the intersection of disjoint
// boxes.
struct SurLimitsRow {
  const char* name;
  KyrSurLimits a;
  KyrSurLimits b;
  KyrSurLimits unionAB;
  KyrSurLimits intersectionAB;
  bool aContainsB;
};

void PrintTo(const SurLimitsRow& row, std::ostream* os) { *os << row.name; }

class KyrSurLimitsAlgebraTest : public ::testing::TestWithParam<SurLimitsRow> {};
}  // namespace

TEST_P(KyrSurLimitsAlgebraTest, UnionIntersectionContainment_MatchTheRow) {
  const SurLimitsRow& row = GetParam();
  // SetToUnion and SetToIntersection change the object they are called on, so each works on a copy
  // of the row's box.
  KyrSurLimits u = row.a;
  u.SetToUnion(row.b);
  EXPECT_EQ(u, row.unionAB);
  KyrSurLimits i = row.a;
  i.SetToIntersection(row.b);
  EXPECT_EQ(i, row.intersectionAB);
  EXPECT_EQ(row.a.IsContaining(row.b), row.aContainsB);
  // Both operations are symmetric, and the union holds both operands.
  KyrSurLimits u2 = row.b;
  u2.SetToUnion(row.a);
  EXPECT_EQ(u2, u);
  KyrSurLimits i2 = row.b;
  i2.SetToIntersection(row.a);
  EXPECT_EQ(i2, i);
  EXPECT_TRUE(u.IsContaining(row.a));
  EXPECT_TRUE(u.IsContaining(row.b));
}

// The union takes the smaller lows and larger highs, the intersection the reverse: for
// "overlapping", U 0 to 2 and 1 to 3 give 0 to 3 and 1 to 2. Boxes that touch intersect in a box
// of zero width, U 1 to 1, which differs from the empty box of the disjoint row. The empty box
// leaves a union unchanged and counts as contained in the other box.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSurLimitsAlgebraTest,
    ::testing::Values(SurLimitsRow{"overlapping", KyrSurLimits(0, 0, 2, 2),
                                   KyrSurLimits(1, -1, 3, 1), KyrSurLimits(0, -1, 3, 2),
                                   KyrSurLimits(1, 0, 2, 1), false},
                      SurLimitsRow{"nested", KyrSurLimits(0, 0, 4, 4), KyrSurLimits(1, 1, 2, 3),
                                   KyrSurLimits(0, 0, 4, 4), KyrSurLimits(1, 1, 2, 3), true},
                      SurLimitsRow{"disjoint", KyrSurLimits(0, 0, 1, 1), KyrSurLimits(2, 0, 3, 1),
                                   KyrSurLimits(0, 0, 3, 1), KyrSurLimits(), false},
                      SurLimitsRow{"touching on an edge", KyrSurLimits(0, 0, 1, 1),
                                   KyrSurLimits(1, 0, 2, 1), KyrSurLimits(0, 0, 2, 1),
                                   KyrSurLimits(1, 0, 1, 1), false},
                      SurLimitsRow{"with empty", KyrSurLimits(0, 0, 1, 1), KyrSurLimits(),
                                   KyrSurLimits(0, 0, 1, 1), KyrSurLimits(), true},
                      SurLimitsRow{"corners given reversed", KyrSurLimits(2, 2, 0, 0),
                                   KyrSurLimits(KyrSurParam(1, 3), KyrSurParam(3, 1)),
                                   KyrSurLimits(0, 0, 3, 3), KyrSurLimits(1, 1, 2, 2), false}),
    [](const ::testing::TestParamInfo<SurLimitsRow>& info) {
      std::string name = info.param.name;
      // Test names may not hold spaces, so "touching on an edge" becomes "touching_on_an_edge".
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(KyrSurLimitsTest, EmptyLimits_ContainNothingAndGrowFromAParameter) {
  KyrSurLimits limits;
  EXPECT_TRUE(limits.IsEmpty());
  // Even a tolerance of 1 does not make empty limits contain a parameter.
  EXPECT_FALSE(limits.IsContaining(KyrSurParam(0, 0), 1.0));
  limits.AddInside(KyrSurParam(1, 2));
  EXPECT_FALSE(limits.IsEmpty());
  EXPECT_TRUE(limits.IsContaining(KyrSurParam(1, 2)));
  // The first parameter gave a box of one point, (1, 2). Adding (-1, 5) stretches it to U -1 to 1
  // and V 2 to 5, whose middle is (0, 3.5).
  limits.AddInside(KyrSurParam(-1, 5));
  double lowU, lowV, highU, highV;
  limits.GetExtremities(lowU, lowV, highU, highV);
  EXPECT_EQ(lowU, -1);
  EXPECT_EQ(lowV, 2);
  EXPECT_EQ(highU, 1);
  EXPECT_EQ(highV, 5);
  EXPECT_EQ(limits.GetParamAt(0.5, 0.5), KyrSurParam(0, 3.5));
  EXPECT_TRUE(limits.IsContaining(KyrSurParam(1.05, 5.05), 0.1));
}

// With no box to interpolate in, the answer is a default parameter and one null report.
TEST(KyrSurLimitsTest, GetParamAt_OfEmptyLimitsIsANullReport) {
  NullReportCounter reports;
  EXPECT_EQ(KyrSurLimits().GetParamAt(0.5, 0.5), KyrSurParam());
  EXPECT_EQ(reports.Count(), 1);
}

TEST(KyrMapXTest, FromPairs_SendsBothPairsAndRefusesDegeneratePairs) {
  KyrMapX map;
  // The pairs are 0 to 3 and 1 to -1, so the map is -4 * t + 3; its negative factor gives the
  // orientation -1.
  ASSERT_TRUE(KyrMapX::FromPairs(0.0, 3.0, 1.0, -1.0, map));
  EXPECT_EQ(map.Apply(0.0), 3.0);
  EXPECT_EQ(map.Apply(1.0), -1.0);
  EXPECT_EQ(map.GetOrientation(), -1);
  KyrMapX unchanged(2.0, 1.0);
  // Two different images for the same parameter 1 allow no map. The next call sends 0 and 1 both
  // to 2, a factor of 0 that could not be inverted.
  EXPECT_FALSE(KyrMapX::FromPairs(1.0, 0.0, 1.0, 5.0, unchanged));
  EXPECT_FALSE(KyrMapX::FromPairs(0.0, 2.0, 1.0, 2.0, unchanged));
  EXPECT_EQ(unchanged, KyrMapX(2.0, 1.0));
}

// The product applies its right operand first: f is 4t - 2 and g is -0.5t + 3, so g * f is -2t +
// 4. The factors are powers of two, so the inverse 0.25t + 0.5 and the values tried are exact in
// binary and can be compared with EXPECT_EQ. Orientations multiply: g reverses, g * g does not.
TEST(KyrMapXTest, InverseAndComposition_RoundTrip) {
  const KyrMapX f(4.0, -2.0);
  const KyrMapX g(-0.5, 3.0);
  KyrMapX fInv;
  ASSERT_TRUE(f.Inverse(fInv));
  EXPECT_TRUE((f * fInv).IsIdentity());
  EXPECT_TRUE((fInv * f).IsIdentity());
  for (double t : {-7.0, 0.0, 0.25, 10.0}) {
    EXPECT_EQ((g * f).Apply(t), g.Apply(f.Apply(t)));
    EXPECT_EQ(f.ApplyInverse(f.Apply(t)), t);
  }
  EXPECT_EQ((g * f).GetOrientation(), -1);
  EXPECT_EQ((g * g).GetOrientation(), 1);
}

// A factor of 0 sends every parameter to 1, so there is nothing to invert. Inverse returns false
// and leaves its output alone, and ApplyInverse hands back its input, 2. The whole sequence of
// calls makes one null report.
TEST(KyrMapXTest, DegenerateMap_HasNoInverseAndNoOrientation) {
  NullReportCounter reports;
  const KyrMapX flat(0.0, 1.0);
  KyrMapX inverse(7.0, 7.0);
  EXPECT_FALSE(flat.IsInvertible());
  EXPECT_FALSE(flat.Inverse(inverse));
  EXPECT_EQ(inverse, KyrMapX(7.0, 7.0));
  EXPECT_EQ(flat.GetOrientation(), 0);
  EXPECT_EQ(flat.ApplyInverse(2.0), 2.0);
  EXPECT_EQ(reports.Count(), 1);
}

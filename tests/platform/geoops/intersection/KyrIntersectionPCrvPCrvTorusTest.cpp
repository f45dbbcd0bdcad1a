// P-curve/p-curve intersection on a torus between its meridians and parallels, p-lines in its
// parameters that are circles of space: a meridian crosses a parallel once, square to it (also
// on the top and bottom parallels, whose planes touch the torus all along them), two parallels
// or two meridians of different circles never meet (also two circles of one plane: the outer
// and inner parallels at one height, a meridian and the one opposite), and arcs of one circle
// overlap or touch at a shared end. Every row on a torus about the z axis and on one turned and
// moved away from the origin, in both orders of the curves, each point checked against its
// exact place on the torus.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeoOperatorsError.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrMathAxis.h"
#include "KyrPLine.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMajor = 3.0;
constexpr double kMinor = 1.0;

// A p-line of the torus from (u0, v0) to (u1, v1), between the parameters low and high.
struct Line {
  double u0, v0, u1, v1;
  double low = 0.0, high = 1.0;
};

struct TorusRow {
  const char* name;
  Line lines[2];
  // The (u, v) on the torus of each crossing point, the places of contacts at a shared end, or
  // nothing.
  std::vector<std::pair<double, double>> points;
  bool tangent;         // the points are contacts of arcs of one circle
  int confusions;       // stretches where arcs of one circle overlap
  double confused;      // the first curve's parameter length in confusions
  double vStart = 0.0;  // where the torus's v range starts
};
void PrintTo(const TorusRow& row, std::ostream* os) { *os << row.name; }

Line Meridian(double u, double v0, double v1) { return {u, v0, u, v1}; }
Line Parallel(double v, double u0, double u1) { return {u0, v, u1, v}; }

const TorusRow kRows[] = {
    {"MeridianCrossesAParallel",
     {Meridian(0.4, 0.2, 2.0), Parallel(0.7, 0.0, 2.0)},
     {{0.4, 0.7}},
     false,
     0,
     0.0},
    {"MeridianCrossesTheInnerParallel",
     {Meridian(2.5, 2.0, 4.0), Parallel(kPi, 1.0, 3.0)},
     {{2.5, kPi}},
     false,
     0,
     0.0},
    // The plane of the top parallel touches the torus all along it: the meridian still crosses
    // the parallel square to it.
    {"MeridianCrossesTheTopParallel",
     {Meridian(1.0, 0.5, 2.5), Parallel(kPi / 2, 0.0, 2 * kPi)},
     {{1.0, kPi / 2}},
     false,
     0,
     0.0},
    {"MeridianCrossesTheBottomParallel",
     {Meridian(4.0, 3.5, 5.5), Parallel(1.5 * kPi, 3.0, 2 * kPi)},
     {{4.0, 1.5 * kPi}},
     false,
     0,
     0.0},
    // The torus's v range starts at 4: the crossing's tube angle is met a turn above the one
    // its place gives.
    {"MeridianCrossesAParallelATurnUp",
     {Meridian(0.3, 5.0, 7.5), Parallel(0.2 + 2 * kPi, 0.0, 1.0)},
     {{0.3, 0.2 + 2 * kPi}},
     false,
     0,
     0.0,
     4.0},
    // The crossing lies beyond the arcs' limits.
    {"MeridianArcShortOfTheParallel",
     {Meridian(0.4, 1.0, 2.0), Parallel(0.7, 0.0, 2.0)},
     {},
     false,
     0,
     0.0},
    {"ParallelArcShortOfTheMeridian",
     {Meridian(2.4, 0.2, 2.0), Parallel(0.7, 0.0, 2.0)},
     {},
     false,
     0,
     0.0},
    // The outer and the inner parallel at one height: two circles of one plane, apart.
    {"OuterAndInnerParallelsOfOneHeight",
     {Parallel(0.6, 0.0, 2 * kPi), Parallel(kPi - 0.6, 0.0, 2 * kPi)},
     {},
     false,
     0,
     0.0},
    {"ParallelsOfTwoHeights",
     {Parallel(0.6, 0.0, 2 * kPi), Parallel(2 * kPi - 0.6, 0.0, 2 * kPi)},
     {},
     false,
     0,
     0.0},
    // A meridian and the one opposite: two circles of one plane through the axis, apart.
    {"OppositeMeridians",
     {Meridian(0.5, 0.0, 2 * kPi), Meridian(0.5 + kPi, 0.0, 2 * kPi)},
     {},
     false,
     0,
     0.0},
    {"MeridiansOfTwoAngles",
     {Meridian(0.5, 0.0, 2 * kPi), Meridian(1.5, 0.0, 2 * kPi)},
     {},
     false,
     0,
     0.0},
    // Arcs of one parallel: u from 0 to 2 and from 1.5 to 3 overlap over u in [1.5, 2], a
    // parameter length of 0.25 on the first.
    {"ArcsOfOneParallelOverlapping",
     {Parallel(0.7, 0.0, 2.0), Parallel(0.7, 1.5, 3.0)},
     {},
     false,
     1,
     0.25},
    {"ArcsOfOneParallelSharingAnEnd",
     {Parallel(0.7, 0.0, 2.0), Parallel(0.7, 2.0, 3.0)},
     {{2.0, 0.7}},
     true,
     0,
     0.0},
    // Arcs of one meridian, the second run the other way: v in [1, 2] within [0, 3].
    {"ArcsOfOneMeridianOverlapping",
     {Meridian(0.4, 0.0, 3.0), Meridian(0.4, 2.0, 1.0)},
     {},
     false,
     1,
     1.0 / 3.0},
};

// The torus about the z axis through the origin, and one turned and moved away from it.
KyrTorus* MakeTorus(KyrGeoFactory& factory, bool turned, double vStart = 0.0) {
  KyrMathAxis axis;
  if (!turned) {
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
  } else {
    const double c = std::cos(0.3), s = std::sin(0.3);
    axis.Set(KyrMathPoint(40, -25, 7), KyrMathVector(c, 0, -s), KyrMathVector(0, 1, 0),
             KyrMathVector(s, 0, c));
  }
  return factory.CreateTorus(axis, kMajor, kMinor, vStart);
}

class KyrPCrvPCrvTorusTest : public ::testing::TestWithParam<TorusRow> {};

TEST_P(KyrPCrvPCrvTorusTest, MeridiansAndParallels_MeetAtTheExactPlaces) {
  const TorusRow& row = GetParam();
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned torus" : "torus about z");
    KyrGeoFactory factory;
    KyrTorus* torus = MakeTorus(factory, turned, row.vStart);
    ASSERT_NE(torus, nullptr);
    KyrPLine* lines[2];
    KyrCrvLimits limits[2];
    for (int i = 0; i < 2; ++i) {
      const Line& l = row.lines[i];
      lines[i] = factory.CreatePLine(torus, KyrSurParam(l.u0, l.v0), KyrSurParam(l.u1, l.v1));
      ASSERT_NE(lines[i], nullptr);
      limits[i] = KyrCrvLimits(KyrCrvParam(l.low), KyrCrvParam(l.high));
    }
    for (int order = 0; order < 2; ++order) {
      SCOPED_TRACE(order);
      KyrPLine* first = lines[order];
      KyrPLine* second = lines[1 - order];
      ForgetOwedMembersMet();
      KyrIntersectionPCrvPCrv* op = KyrCreateIntersection(&factory, nullptr, first, limits[order],
                                                          second, limits[1 - order], 1);
      ASSERT_EQ(op->Run(), 0);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(op->GetNumberOfConfusions(), row.confusions);
      double confused = 0.0;
      while (op->NextConfusion()) {
        const KyrCrvLimits on1 = op->GetConfusionLimits(first);
        const KyrCrvLimits on2 = op->GetConfusionLimits(second);
        confused += on1.GetHigh().GetParam() - on1.GetLow().GetParam();
        // The confusion's ends are the same two places on both curves (met in the other order
        // on the second when the two run in opposite senses).
        const KyrMathPoint ends1[2] = {first->EvalPoint(on1.GetLow()),
                                       first->EvalPoint(on1.GetHigh())};
        const KyrMathPoint ends2[2] = {second->EvalPoint(on2.GetLow()),
                                       second->EvalPoint(on2.GetHigh())};
        const bool same =
            ends1[0].DistanceTo(ends2[0]) < 1e-9 && ends1[1].DistanceTo(ends2[1]) < 1e-9;
        const bool crossed =
            ends1[0].DistanceTo(ends2[1]) < 1e-9 && ends1[1].DistanceTo(ends2[0]) < 1e-9;
        EXPECT_TRUE(same || crossed);
        EXPECT_GT(ends1[0].DistanceTo(ends1[1]), 1e-3);
      }
      // The parameter lengths of the two curves over one overlap are those of the first row.
      if (order == 0) {
        EXPECT_NEAR(confused, row.confused, 1e-9);
      }
      ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(row.points.size()));
      std::size_t k = 0;
      while (op->NextPoint()) {
        const KyrCrvParam t1 = op->GetCurveParam(first), t2 = op->GetCurveParam(second);
        const KyrMathPoint p1 = first->EvalPoint(t1), p2 = second->EvalPoint(t2);
        const auto [u, v] = row.points[k++];
        EXPECT_LT(p1.DistanceTo(torus->EvalPoint(KyrSurParam(u, v))), 1e-9);
        EXPECT_LT(p2.DistanceTo(p1), 1e-9);
        const KyrMathVector c1 = first->EvalFirstDerivative(t1);
        const KyrMathVector c2 = second->EvalFirstDerivative(t2);
        if (row.tangent) {
          EXPECT_EQ(op->GetPointCrossing(first), KyrIntersectionPCrvPCrv::kCrossingTangent);
          EXPECT_EQ(op->GetPointSignature(first),
                    c1.Dot(c2) > 0.0 ? KyrIntersectionPCrvPCrv::kSignSameDirection
                                     : KyrIntersectionPCrvPCrv::kSignOppositeDirection);
          continue;
        }
        // A meridian and a parallel cross square to each other.
        EXPECT_LT(std::fabs(c1.Dot(c2)), 1e-9 * c1.Norm() * c2.Norm());
        KyrMathVector du, dv;
        torus->EvalFirstDerivatives(first->EvalParam(t1), du, dv);
        const bool positive = c1.Cross(c2).Dot(du.Cross(dv)) > 0.0;
        EXPECT_EQ(op->GetPointCrossing(first), KyrIntersectionPCrvPCrv::kCrossingTransversal);
        EXPECT_EQ(op->GetPointCrossing(second), KyrIntersectionPCrvPCrv::kCrossingTransversal);
        EXPECT_EQ(op->GetPointSignature(first), positive ? KyrIntersectionPCrvPCrv::kSignPositive
                                                         : KyrIntersectionPCrvPCrv::kSignNegative);
        EXPECT_EQ(op->GetPointSignature(second), positive ? KyrIntersectionPCrvPCrv::kSignNegative
                                                          : KyrIntersectionPCrvPCrv::kSignPositive);
      }
      op->Remove();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrPCrvPCrvTorusTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A p-line of a torus along neither a meridian nor a parallel is no circle of space: the pair is
// refused when the operator is made.
TEST(KyrPCrvPCrvTorusRefusedTest, SlantedPLine_IsRefused) {
  KyrGeoFactory factory;
  KyrTorus* torus = MakeTorus(factory, false);
  ASSERT_NE(torus, nullptr);
  KyrPLine* slanted = factory.CreatePLine(torus, KyrSurParam(0, 0), KyrSurParam(1, 1));
  KyrPLine* meridian = factory.CreatePLine(torus, KyrSurParam(0.5, 1), KyrSurParam(0.5, 2));
  const KyrCrvLimits whole(KyrCrvParam(0.0), KyrCrvParam(1.0));
  EXPECT_EQ(
      GeoOpsErrorOf([&] {
        KyrCreateIntersection(&factory, nullptr, slanted, whole, meridian, whole, 1)->Remove();
      }),
      KyrGeoOperatorsError::kUnsupportedOperands);
}

}  // namespace

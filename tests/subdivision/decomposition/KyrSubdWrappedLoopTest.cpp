// The reading of a loop once round a cylinder (closed in u): its turning sense by the direction
// it runs round, the band beyond it as its inside, a point on the seam read inside the span, and
// the loops that close in the parameters (or lie on a plane) left to the loop's own queries.

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <vector>

#include "KyrCone.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdWrappedLoop.h"
#include "KyrSurParam.h"
#include "KyrTorus.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr double kTolerance = 1e-7;
const KyrSurParam kJump(-1000, -1000);
bool IsJump(const KyrSurParam& corner) { return corner.GetU() == kJump.GetU(); }

class KyrSubdWrappedLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    cylinder_ = factory_.CreateCylinder(axis, 0.5);
    torus_ = factory_.CreateTorus(axis, 3.0, 1.0);
  }
  // Reads the loop of p-lines on `surface` through the given (u, v) corners in order (the last
  // corner is the end of the last p-line; the loop is not closed back to the first). A corner
  // given as `kJump` ends the piece before it: the next piece starts at the corner after it.
  bool Read(KyrSurface* surface, const std::vector<KyrSurParam>& corners) {
    std::vector<KyrPCurve*> pcurves;
    std::vector<KyrCrvParam> starts, ends;
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
      if (IsJump(corners[i]) || IsJump(corners[i + 1])) continue;
      pcurves.push_back(factory_.CreatePLine(surface, corners[i], corners[i + 1]));
      starts.emplace_back(0.0);
      ends.emplace_back(1.0);
    }
    return loop_.Read(static_cast<int>(pcurves.size()), pcurves.data(), starts.data(), ends.data());
  }
  KyrGeoFactory factory_;
  KyrCylinder* cylinder_ = nullptr;
  KyrTorus* torus_ = nullptr;
  KyrSubdWrappedLoop loop_;
};

struct WrapRow {
  const char* name;
  std::vector<KyrSurParam> corners;
  KyrSubdBoolean orientation;
  // The answers for the points (pi, 2.5) above the circle at height 2, (pi, 1.5) below it,
  // (pi, 2) on it, (0, 2.5) on the seam above it and (7 pi / 2, 2.5) a turn further on.
  KyrSubdPosition above, below, on, seamAbove, turnFurther;
};
void PrintTo(const WrapRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdWrappedLoopRows : public KyrSubdWrappedLoopTest,
                               public ::testing::WithParamInterface<WrapRow> {};

// The band beyond the loop is above it whichever way it runs; a loop round towards growing u
// turns counterclockwise, the other way clockwise, read from one piece or from two that meet
// across the seam.
TEST_P(KyrSubdWrappedLoopRows, OnceRound_TurnsByItsDirectionAndHoldsTheBandAbove) {
  const WrapRow& row = GetParam();
  ASSERT_TRUE(Read(cylinder_, row.corners));
  EXPECT_EQ(loop_.Orientation(), row.orientation);
  EXPECT_EQ(loop_.Position(KyrSurParam(std::numbers::pi, 2.5), kTolerance), row.above);
  EXPECT_EQ(loop_.Position(KyrSurParam(std::numbers::pi, 1.5), kTolerance), row.below);
  EXPECT_EQ(loop_.Position(KyrSurParam(std::numbers::pi, 2.0), kTolerance), row.on);
  EXPECT_EQ(loop_.Position(KyrSurParam(0.0, 2.5), kTolerance), row.seamAbove);
  EXPECT_EQ(loop_.Position(KyrSurParam(3.5 * std::numbers::pi, 2.5), kTolerance), row.turnFurther);
}

constexpr KyrSubdPosition kIn = KyrSubdPositionIn;
constexpr KyrSubdPosition kOut = KyrSubdPositionOut;
constexpr KyrSubdPosition kOn = KyrSubdPositionBoundary;

INSTANTIATE_TEST_SUITE_P(
    Cylinder, KyrSubdWrappedLoopRows,
    ::testing::Values(
        WrapRow{"Forwards", {{0, 2}, {kTurn, 2}}, KyrSubdBooleanTrue, kIn, kOut, kOn, kIn, kIn},
        WrapRow{"Backwards", {{kTurn, 2}, {0, 2}}, KyrSubdBooleanFalse, kIn, kOut, kOn, kIn, kIn},
        // Two pieces that meet across the seam, the second a turn back in u.
        WrapRow{"ForwardsFromTheMiddle",
                {{std::numbers::pi, 2}, {kTurn, 2}, kJump, {0, 2}, {std::numbers::pi, 2}},
                KyrSubdBooleanTrue,
                kIn,
                kOut,
                kOn,
                kIn,
                kIn},
        // Down the seam at 2 pi, back along the height 1 and up the seam at 0: the band beyond
        // it holds every point above the height 1 (the seam pieces are on it).
        WrapRow{"DownRoundAndUp",
                {{kTurn, 2}, {kTurn, 1}, {0, 1}, {0, 2}},
                KyrSubdBooleanFalse,
                kIn,
                kIn,
                kIn,
                kIn,
                kIn}),
    [](const ::testing::TestParamInfo<WrapRow>& info) { return info.param.name; });

struct FarRow {
  const char* name;
  std::vector<KyrSurParam> corners;
  double height;
  KyrSubdPosition expected;
};
void PrintTo(const FarRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdWrappedLoopFar : public KyrSubdWrappedLoopTest,
                              public ::testing::WithParamInterface<FarRow> {};

// The band beyond the loop reaches every height above it, however far above the loop's own
// extent (a whole circle at the bottom of a face, asked about the face's top boundary), and
// nothing below it, however far below; on the seam as elsewhere.
TEST_P(KyrSubdWrappedLoopFar, FarAboveOrBelow_InTheBandOrOut) {
  const FarRow& row = GetParam();
  ASSERT_TRUE(Read(cylinder_, row.corners));
  for (double u : {0.0, std::numbers::pi, 1.75 * std::numbers::pi}) {
    SCOPED_TRACE(u);
    EXPECT_EQ(loop_.Position(KyrSurParam(u, row.height), kTolerance), row.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cylinder, KyrSubdWrappedLoopFar,
    ::testing::Values(
        FarRow{"FlatCircleATurnAndMoreAbove", {{0, -5}, {kTurn, -5}}, -5 + kTurn + 5, kIn},
        FarRow{"FlatCircleFarAbove", {{0, -5}, {kTurn, -5}}, 1e6, kIn},
        FarRow{"BackwardsFlatCircleFarAbove", {{kTurn, 2}, {0, 2}}, 2 + 2 * kTurn, kIn},
        FarRow{"DownRoundAndUpFarAbove",
               {{kTurn, 2}, {kTurn, 1}, {0, 1}, {0, 2}},
               2 + 1 + kTurn + 1,
               kIn},
        FarRow{"FlatCircleFarBelow", {{0, -5}, {kTurn, -5}}, -1e6, kOut}),
    [](const ::testing::TestParamInfo<FarRow>& info) { return info.param.name; });

// A loop that closes in the parameters (a band's rectangle), one that runs round twice, and one
// on a plane, which closes in neither direction, are no loops once round: the reading refuses
// them and the loop's own queries answer.
TEST_F(KyrSubdWrappedLoopTest, LoopsThatCloseOrLieOnAPlane_AreNotRead) {
  EXPECT_FALSE(Read(cylinder_, {{0, 1}, {kTurn, 1}, {kTurn, 2}, {0, 2}, {0, 1}}));
  EXPECT_FALSE(Read(cylinder_, {{0, 2}, {2 * kTurn, 2}}));
  EXPECT_FALSE(Read(cylinder_, {{0, 2}, {kTurn, 3}}));
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  EXPECT_FALSE(Read(plane, {{0, 0}, {kTurn, 0}}));
  EXPECT_FALSE(loop_.Read(nullptr));
}

// On a cone from its apex (v = 0) the surface collapses to one point along u there: a loop that
// comes down the seam at u = 0 to the apex and goes up it again at u = 2 pi closes along the
// apex's line in the parameters (a region below a section of the face), and is no loop once
// round. The same pieces joining at a seam vertex off the apex do run once round.
TEST_F(KyrSubdWrappedLoopTest, ConeLoopThroughItsApex_ClosesAlongTheApexLine) {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  KyrCone* apexCone = factory_.CreateCone(axis, 0.0, 0.4);
  ASSERT_NE(apexCone, nullptr);
  // Along the top from the seam, down to the seam at u = 0, to the apex, up the seam at 2 pi.
  EXPECT_FALSE(Read(apexCone, {{kTurn, 5}, {2, 5}, {0, 2}, {0, 0}, kJump, {kTurn, 0}, {kTurn, 5}}));
  // The same around a seam vertex at height 1, where the cone is a circle: once round.
  KyrCone* cone = factory_.CreateCone(axis, 1.0, 0.4);
  ASSERT_NE(cone, nullptr);
  EXPECT_TRUE(Read(cone, {{kTurn, 5}, {2, 5}, {0, 2}, {0, 1}, kJump, {kTurn, 1}, {kTurn, 5}}));
  EXPECT_TRUE(Read(apexCone, {{kTurn, 5}, {2, 5}, {0, 2}, kJump, {kTurn, 2}, {kTurn, 5}}));
}

// A torus is closed in both parameters: a loop once round one of them that closes in the other
// is read in the direction it runs round, with the band beyond it on the high side of the other
// parameter (in (u, v) a loop up along v with the band at greater u turns clockwise).
struct TorusRow {
  const char* name;
  std::vector<KyrSurParam> corners;
  KyrSubdBoolean orientation;
  KyrSurParam inside, outside;
};
void PrintTo(const TorusRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdWrappedLoopTorus : public KyrSubdWrappedLoopTest,
                                public ::testing::WithParamInterface<TorusRow> {};

TEST_P(KyrSubdWrappedLoopTorus, OnceRoundOneParameter_ReadInThatDirection) {
  const TorusRow& row = GetParam();
  ASSERT_TRUE(Read(torus_, row.corners));
  EXPECT_EQ(loop_.Orientation(), row.orientation);
  EXPECT_EQ(loop_.Position(row.inside, kTolerance), KyrSubdPositionIn);
  EXPECT_EQ(loop_.Position(row.outside, kTolerance), KyrSubdPositionOut);
  EXPECT_EQ(loop_.Position(row.corners.front(), kTolerance), KyrSubdPositionBoundary);
}

INSTANTIATE_TEST_SUITE_P(
    Torus, KyrSubdWrappedLoopTorus,
    ::testing::Values(
        TorusRow{"RoundUForwards",
                 {{0, std::numbers::pi}, {kTurn, std::numbers::pi}},
                 KyrSubdBooleanTrue,
                 {1, std::numbers::pi + 0.5},
                 {1, std::numbers::pi - 0.5}},
        TorusRow{"RoundUBackwards",
                 {{kTurn, std::numbers::pi}, {0, std::numbers::pi}},
                 KyrSubdBooleanFalse,
                 {1, std::numbers::pi + 0.5},
                 {1, std::numbers::pi - 0.5}},
        // Two pieces that meet across the seam of u, the second a turn back.
        TorusRow{"RoundUFromTheMiddle",
                 {{std::numbers::pi, 1}, {kTurn, 1}, kJump, {0, 1}, {std::numbers::pi, 1}},
                 KyrSubdBooleanTrue,
                 {2, 1.5},
                 {2, 0.5}},
        TorusRow{"RoundVForwards", {{1, 0}, {1, kTurn}}, KyrSubdBooleanFalse, {1.5, 1}, {0.5, 1}},
        TorusRow{"RoundVBackwards", {{1, kTurn}, {1, 0}}, KyrSubdBooleanTrue, {1.5, 1}, {0.5, 1}}),
    [](const ::testing::TestParamInfo<TorusRow>& info) { return info.param.name; });

// Round u on the equator in two pieces, the first on its use at v = 2 pi and the second on its
// use at v = 0: the pieces meet a period of v apart, which the reading joins, so the loop is
// once round u and closed in v.
TEST_F(KyrSubdWrappedLoopTest, TorusRoundUAcrossTheSeamOfV_IsReadRoundU) {
  ASSERT_TRUE(Read(
      torus_, {{0, kTurn}, {std::numbers::pi, kTurn}, kJump, {std::numbers::pi, 0}, {kTurn, 0}}));
  EXPECT_EQ(loop_.Orientation(), KyrSubdBooleanTrue);
}

// On a torus a loop that closes in the parameters, one round both parameters at once and one
// round u twice are no loops once round one parameter.
TEST_F(KyrSubdWrappedLoopTest, TorusLoopsClosedOrRoundBoth_AreNotRead) {
  EXPECT_FALSE(Read(torus_, {{0, 1}, {kTurn, 1}, {kTurn, 2}, {0, 2}, {0, 1}}));
  EXPECT_FALSE(Read(torus_, {{0, 0}, {kTurn, kTurn}}));
  EXPECT_FALSE(Read(torus_, {{0, 0}, {kTurn, 0}, {kTurn, kTurn}}));
  EXPECT_FALSE(Read(torus_, {{0, 2}, {2 * kTurn, 2}}));
}

}  // namespace

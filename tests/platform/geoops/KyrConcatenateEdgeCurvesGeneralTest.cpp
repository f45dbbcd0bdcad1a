// Whether two edge curves that are neither straight nor circles make one curve: helices drawn
// as p-lines on a cylinder that continue each other, stretches of one curve that both edge
// curves are made of (on an open curve and on one that closes on itself), and the sub-curves
// given back.

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>

#include "KyrConcatenateEdgeCurves.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A stretch of an edge curve between two points on it.
struct Stretch {
  KyrEdgeCurve* curve = nullptr;
  KyrPointOnEdgeCurve* from = nullptr;
  KyrPointOnEdgeCurve* to = nullptr;
};

class KyrConcatenateGeneralTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cylinder_ = factory_.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 2.0);
    torus_ = factory_.CreateTorus(KyrMathPoint(), KyrMathDirection(0, 0, 1), 3.0, 1.0);
    ASSERT_TRUE(cylinder_ && torus_);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A new edge curve over `curve`, run from its parameter `t0` to `t1`.
  Stretch On(KyrCurve* curve, double t0, double t1) {
    Stretch stretch;
    stretch.curve = factory_.CreateEdgeCurve(curve);
    stretch.from = factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(t0), stretch.curve);
    stretch.to = factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(t1), stretch.curve);
    EXPECT_TRUE(stretch.curve && stretch.from && stretch.to);
    return stretch;
  }
  // The helix p-line of the cylinder from (u0, v0) to (u1, v1), run from its start to its end.
  Stretch Helix(double u0, double v0, double u1, double v1) {
    KyrPLine* pline = factory_.CreatePLine(cylinder_, KyrSurParam(u0, v0), KyrSurParam(u1, v1));
    EXPECT_NE(pline, nullptr);
    return On(pline, 0.0, 1.0);
  }
  int Concatenable(const Stretch& a, const Stretch& b, KyrListPtrKyrCurve* curves = nullptr) {
    int count = -1;
    const int answer = KyrConcatenateEdgeCurves::IsConcatenable(
        a.curve, a.from, a.to, b.curve, b.from, b.to, nullptr, curves, count);
    EXPECT_EQ(count, answer ? 2 : 0);
    return answer;
  }

  KyrGeoFactory factory_;
  KyrCylinder* cylinder_ = nullptr;
  KyrTorus* torus_ = nullptr;
};

// Two helices of the cylinder, each an edge curve of its own p-line.
struct HelixRow {
  std::string name;
  double b0u, b0v, b1u, b1v;  // the second p-line, from (b0u, b0v) to (b1u, b1v)
  bool backwards;             // the second run from its end to its start
  int expected;
};
void PrintTo(const HelixRow& row, std::ostream* os) { *os << row.name; }
class KyrConcatenateHelixTest : public KyrConcatenateGeneralTest,
                                public ::testing::WithParamInterface<HelixRow> {};

TEST_P(KyrConcatenateHelixTest, IsConcatenable_PLinesThatContinueEachOther) {
  const HelixRow& row = GetParam();
  const Stretch a = Helix(0.0, 0.0, 1.0, 1.0);
  Stretch b = Helix(row.b0u, row.b0v, row.b1u, row.b1v);
  if (row.backwards) std::swap(b.from, b.to);
  EXPECT_EQ(Concatenable(a, b), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, KyrConcatenateHelixTest,
    ::testing::Values(HelixRow{"GoesOn", 1.0, 1.0, 2.5, 2.5, false, 1},
                      HelixRow{"GoesOnParametrisedBackwards", 2.5, 2.5, 1.0, 1.0, true, 1},
                      HelixRow{"SteeperHelix", 1.0, 1.0, 2.0, 3.0, false, 0},
                      HelixRow{"TurnsBack", 1.0, 1.0, 0.5, 0.5, false, 0},
                      HelixRow{"NotMeeting", 1.5, 1.5, 2.5, 2.5, false, 0}),
    [](const ::testing::TestParamInfo<HelixRow>& info) { return info.param.name; });

// Two edge curves made of one curve: on a helix (open) the second must go on past the first;
// on a (1, 1) knot of the torus, which closes on itself, the stretches may go on across the
// curve's ends, but together at most once around.
struct SharedRow {
  std::string name;
  bool onTorus;
  double a0, a1, b0, b1;  // the two stretches' parameters on the shared p-line
  int expected;
};
void PrintTo(const SharedRow& row, std::ostream* os) { *os << row.name; }
class KyrConcatenateSharedCurveTest : public KyrConcatenateGeneralTest,
                                      public ::testing::WithParamInterface<SharedRow> {};

TEST_P(KyrConcatenateSharedCurveTest, IsConcatenable_StretchesOfOneCurve) {
  const SharedRow& row = GetParam();
  KyrPLine* pline =
      row.onTorus ? factory_.CreatePLine(torus_, KyrSurParam(0, 0), KyrSurParam(kTwoPi, kTwoPi))
                  : factory_.CreatePLine(cylinder_, KyrSurParam(0, 0), KyrSurParam(3, 3));
  ASSERT_NE(pline, nullptr);
  EXPECT_EQ(Concatenable(On(pline, row.a0, row.a1), On(pline, row.b0, row.b1)), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, KyrConcatenateSharedCurveTest,
    ::testing::Values(SharedRow{"HelixGoesOn", false, 0.1, 0.4, 0.4, 0.9, 1},
                      SharedRow{"HelixTurnsBack", false, 0.1, 0.4, 0.4, 0.2, 0},
                      SharedRow{"HelixBackwardsGoesOn", false, 0.9, 0.4, 0.4, 0.1, 1},
                      SharedRow{"KnotAcrossItsEnds", true, 0.6, 1.0, 0.0, 0.3, 1},
                      SharedRow{"KnotMoreThanOnceAround", true, 0.3, 1.0, 0.0, 0.5, 0},
                      SharedRow{"KnotGoesOn", true, 0.1, 0.5, 0.5, 0.8, 1}),
    [](const ::testing::TestParamInfo<SharedRow>& info) { return info.param.name; });

// The sub-curves asked for are the two edge curves, in chain order, after what the list held;
// a pair that is not concatenable adds nothing.
TEST_F(KyrConcatenateGeneralTest, IsConcatenable_GivesTheSubCurves) {
  const Stretch a = Helix(0.0, 0.0, 1.0, 1.0);
  const Stretch b = Helix(1.0, 1.0, 2.0, 2.0);
  const Stretch kinked = Helix(1.0, 1.0, 2.0, 1.0);
  const Stretch before = Helix(3.0, 0.0, 4.0, 0.5);
  KyrListPtrKyrCurve curves;
  curves.Append(before.curve);
  EXPECT_EQ(Concatenable(a, b, &curves), 1);
  ASSERT_EQ(curves.Size(), 3);
  EXPECT_EQ(curves[2], a.curve);
  EXPECT_EQ(curves[3], b.curve);
  EXPECT_EQ(Concatenable(a, kinked, &curves), 0);
  EXPECT_EQ(curves.Size(), 3);
}

}  // namespace

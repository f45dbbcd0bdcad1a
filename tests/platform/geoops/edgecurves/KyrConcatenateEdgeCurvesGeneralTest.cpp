// Whether two edge curves that are neither straight nor circles make one curve: helices drawn
// as p-lines on a cylinder that continue each other, stretches of one curve that both edge
// curves are made of (on an open curve and on one that closes on itself), and the sub-curves
// given back.

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrConcatenateEdgeCurves.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation1D.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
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

// A chain run through Run: each row gives its stretches; the result (when there is one) must
// carry every input's points where its map sends them, and run along the input at the middle.
struct ChainRow {
  std::string name;
  enum Kind { kHelices, kOneHelix, kOneKnot } kind;
  std::vector<std::pair<double, double>> stretches;  // (u, v) ends of helices, or parameters
  bool made;
};
void PrintTo(const ChainRow& row, std::ostream* os) { *os << row.name; }
class KyrConcatenateGeneralChainTest : public KyrConcatenateGeneralTest,
                                       public ::testing::WithParamInterface<ChainRow> {};

TEST_P(KyrConcatenateGeneralChainTest, Run_OneCurveThatCarriesTheChain) {
  const ChainRow& row = GetParam();
  KyrPLine* shared = nullptr;
  if (row.kind == ChainRow::kOneHelix)
    shared = factory_.CreatePLine(cylinder_, KyrSurParam(0, 0), KyrSurParam(3, 3));
  if (row.kind == ChainRow::kOneKnot)
    shared = factory_.CreatePLine(torus_, KyrSurParam(0, 0), KyrSurParam(kTwoPi, kTwoPi));
  std::vector<Stretch> chain;
  for (std::size_t i = 0; i < row.stretches.size(); ++i) {
    const auto [s0, s1] = row.stretches[i];
    chain.push_back(shared ? On(shared, s0, s1) : Helix(s0, s0, s1, s1));
  }
  KyrConcatenateEdgeCurves* op = KyrCreateConcatenateEdgeCurves(&factory_, nullptr);
  ASSERT_NE(op, nullptr);
  for (const Stretch& stretch : chain) op->AddInput(stretch.curve, stretch.from, stretch.to);
  EXPECT_EQ(op->Run(), 0);
  KyrEdgeCurve* result = op->GetResult();
  ASSERT_EQ(result != nullptr, row.made);
  for (std::size_t i = 0; result && i < chain.size(); ++i) {
    const Stretch& stretch = chain[i];
    KyrMathTransformation1D w;
    ASSERT_TRUE(op->GetCorrespondingTransformation1D(stretch.curve, w)) << i;
    KyrCrvParam t0, t1;
    ASSERT_TRUE(stretch.from->GetParam(stretch.curve, t0) &&
                stretch.to->GetParam(stretch.curve, t1));
    for (double t : {t0.GetParam(), 0.5 * (t0.GetParam() + t1.GetParam()), t1.GetParam()})
      EXPECT_NEAR(result->EvalPoint(KyrCrvParam(w.Apply(t)))
                      .DistanceTo(stretch.curve->EvalPoint(KyrCrvParam(t))),
                  0.0, 1e-9)
          << i << " at " << t;
    // The input's curve on the surface has its image among the result's curves.
    KyrCurve* leaf = stretch.curve->GetReferenceCurve();
    KyrMathTransformation1D lw;
    KyrCurve* image = op->GetCorrespondingCurve(leaf, lw);
    ASSERT_NE(image, nullptr) << i;
    EXPECT_TRUE(result->HasCurve(image));
  }
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(
    Chains, KyrConcatenateGeneralChainTest,
    ::testing::Values(
        ChainRow{"ThreeHelices", ChainRow::kHelices, {{0, 1}, {1, 1.5}, {1.5, 2.5}}, true},
        ChainRow{"HelicesWithAGap", ChainRow::kHelices, {{0, 1}, {1.2, 2}}, false},
        ChainRow{"StretchesOfOneHelix", ChainRow::kOneHelix, {{0.1, 0.4}, {0.4, 0.9}}, true},
        ChainRow{"OneHelixBackwards", ChainRow::kOneHelix, {{0.9, 0.4}, {0.4, 0.1}}, true},
        ChainRow{"KnotAcrossItsEnds", ChainRow::kOneKnot, {{0.6, 1.0}, {0.0, 0.3}}, false}),
    [](const ::testing::TestParamInfo<ChainRow>& info) { return info.param.name; });

// A chain of stretches of a seam: the edge curve of two p-lines of one closed surface along the
// same place, one for each use of the edge (u = 0 and u = 2 pi). The result must keep a curve
// for each of them, on the same surface and at the same (u, v) at every input's points, so that
// each use of the merged edge stays on its own side of the seam: the seam of a cylinder (a
// straight line) and the meridian seam of a torus (a circle), in two and three stretches, run
// forwards and backwards.
struct SeamChainRow {
  std::string name;
  bool onTorus;
  std::vector<std::pair<double, double>> stretches;  // parameters on the p-lines
};
void PrintTo(const SeamChainRow& row, std::ostream* os) { *os << row.name; }
class KyrConcatenateSeamChainTest : public KyrConcatenateGeneralTest,
                                    public ::testing::WithParamInterface<SeamChainRow> {};

TEST_P(KyrConcatenateSeamChainTest, Run_EachUseOfTheSeamKeepsItsOwnSide) {
  const SeamChainRow& row = GetParam();
  KyrSurface* surface = row.onTorus ? static_cast<KyrSurface*>(torus_) : cylinder_;
  const double v1 = row.onTorus ? 4.0 : 3.0;
  KyrPLine* atZero = factory_.CreatePLine(surface, KyrSurParam(0, 0), KyrSurParam(0, v1));
  KyrPLine* atTwoPi =
      factory_.CreatePLine(surface, KyrSurParam(kTwoPi, 0), KyrSurParam(kTwoPi, v1));
  ASSERT_TRUE(atZero && atTwoPi);
  std::vector<Stretch> chain;
  for (const auto& [t0, t1] : row.stretches) {
    Stretch stretch = On(atZero, t0, t1);
    ASSERT_TRUE(stretch.curve->AddCurve(atTwoPi));
    chain.push_back(stretch);
  }
  KyrConcatenateEdgeCurves* op = KyrCreateConcatenateEdgeCurves(&factory_, nullptr);
  ASSERT_NE(op, nullptr);
  for (const Stretch& stretch : chain) op->AddInput(stretch.curve, stretch.from, stretch.to);
  EXPECT_EQ(op->Run(), 0);
  KyrEdgeCurve* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  for (std::size_t i = 0; i < chain.size(); ++i)
    for (KyrPLine* side : {atZero, atTwoPi}) {
      SCOPED_TRACE(side == atZero ? "u = 0" : "u = 2 pi");
      KyrMathTransformation1D w;
      auto* image = dynamic_cast<KyrPLine*>(op->GetCorrespondingCurve(side, w));
      ASSERT_NE(image, nullptr) << i;
      EXPECT_TRUE(result->HasCurve(image)) << i;
      EXPECT_EQ(image->GetSurface(), surface) << i;
      for (KyrPointOnEdgeCurve* point : {chain[i].from, chain[i].to}) {
        KyrCrvParam t;
        ASSERT_TRUE(point->GetParam(side, t));
        const KyrSurParam before = side->EvalParam(t);
        const KyrSurParam after = image->EvalParam(KyrCrvParam(w.Apply(t.GetParam())));
        EXPECT_NEAR(after.GetU(), before.GetU(), 1e-9) << i;
        EXPECT_NEAR(after.GetV(), before.GetV(), 1e-9) << i;
      }
    }
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(
    Chains, KyrConcatenateSeamChainTest,
    ::testing::Values(SeamChainRow{"CylinderTwoStretches", false, {{0.0, 0.4}, {0.4, 1.0}}},
                      SeamChainRow{
                          "CylinderThreeStretches", false, {{0.1, 0.3}, {0.3, 0.7}, {0.7, 0.9}}},
                      SeamChainRow{"CylinderBackwards", false, {{1.0, 0.4}, {0.4, 0.0}}},
                      SeamChainRow{"TorusTwoArcs", true, {{0.0, 0.4}, {0.4, 1.0}}},
                      SeamChainRow{"TorusThreeArcs", true, {{0.1, 0.3}, {0.3, 0.7}, {0.7, 0.9}}},
                      SeamChainRow{"TorusBackwards", true, {{1.0, 0.4}, {0.4, 0.0}}}),
    [](const ::testing::TestParamInfo<SeamChainRow>& info) { return info.param.name; });

}  // namespace

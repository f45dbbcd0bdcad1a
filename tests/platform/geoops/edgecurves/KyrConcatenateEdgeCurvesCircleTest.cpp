// The concatenation of edge curves along arcs of one circle (p-lines along a parallel of a
// cylinder): whether two arcs make one, and the arc that a chain of them becomes, with its
// circle, its p-line on the cylinder and the maps of the parameters.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCircle.h"
#include "KyrConcatenateEdgeCurves.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation1D.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"

namespace {

// An arc: an edge curve over the p-line of the cylinder from (u0, v) to (u1, v), with its points
// at both ends.
struct Arc {
  KyrPLine* pline = nullptr;
  KyrEdgeCurve* curve = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
};

class KyrConcatenateCirclesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cylinder_ = factory_.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 2.0);
    ASSERT_NE(cylinder_, nullptr);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  Arc MakeArc(double u0, double u1, double v = 0.0) {
    Arc arc;
    arc.pline = factory_.CreatePLine(cylinder_, KyrSurParam(u0, v), KyrSurParam(u1, v));
    arc.curve = factory_.CreateEdgeCurve(arc.pline);
    arc.start = factory_.CreatePointOnEdgeCurve(arc.pline, KyrCrvParam(0.0), arc.curve);
    arc.end = factory_.CreatePointOnEdgeCurve(arc.pline, KyrCrvParam(1.0), arc.curve);
    EXPECT_TRUE(arc.pline && arc.curve && arc.start && arc.end);
    return arc;
  }
  // Whether `a` run from its start to its end and `b` run on from its start make one curve.
  int Concatenable(const Arc& a, const Arc& b, bool bBackwards = false) {
    int count = -1;
    const int answer = KyrConcatenateEdgeCurves::IsConcatenable(
        a.curve, a.start, a.end, b.curve, bBackwards ? b.end : b.start,
        bBackwards ? b.start : b.end, nullptr, nullptr, count);
    EXPECT_EQ(count, answer ? 2 : 0);
    return answer;
  }

  KyrGeoFactory factory_;
  KyrCylinder* cylinder_ = nullptr;
};

struct PairRow {
  std::string name;
  double a0, a1, b0, b1;
  double bV;
  bool backwards;
  int expected;
};
void PrintTo(const PairRow& row, std::ostream* os) { *os << row.name; }
class KyrConcatenateCirclePairTest : public KyrConcatenateCirclesTest,
                                     public ::testing::WithParamInterface<PairRow> {};

TEST_P(KyrConcatenateCirclePairTest, IsConcatenable_OneCircleRunOnInOneSense) {
  const PairRow& row = GetParam();
  const Arc a = MakeArc(row.a0, row.a1);
  const Arc b = MakeArc(row.b0, row.b1, row.bV);
  EXPECT_EQ(Concatenable(a, b, row.backwards), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, KyrConcatenateCirclePairTest,
    ::testing::Values(PairRow{"GoesOn", 0.0, 1.0, 1.0, 2.5, 0.0, false, 1},
                      PairRow{"GoesOnReversedParametrisation", 0.0, 1.0, 2.5, 1.0, 0.0, true, 1},
                      PairRow{"TurnsBack", 0.0, 1.0, 1.0, 0.5, 0.0, false, 0},
                      PairRow{"ClosesTheCircle", 0.0, 4.0, 4.0, 2.0 * std::acos(-1.0), 0.0, false,
                              1},
                      PairRow{"AnotherCircle", 0.0, 1.0, 1.0, 2.0, 1.0, false, 0},
                      PairRow{"NotMeeting", 0.0, 1.0, 1.5, 2.0, 0.0, false, 0}),
    [](const ::testing::TestParamInfo<PairRow>& info) { return info.param.name; });

// Two arcs that together go more than once around are no one curve: the second, a circle of
// space whose angle 0 is where the first ends, runs on past the first's start.
TEST_F(KyrConcatenateCirclesTest, IsConcatenable_NotMoreThanOnceAround) {
  const Arc a = MakeArc(1.0, 6.0);
  const KyrMathVector first(std::cos(6.0), std::sin(6.0), 0.0);
  auto* circle =
      new KyrCircle(&factory_, KyrMathPoint(), first, KyrMathVector(0, 0, 1).Cross(first), 2.0);
  KyrEdgeCurve* on = factory_.CreateEdgeCurve(circle);
  ASSERT_NE(on, nullptr);
  int count = -1;
  for (double reach : {1.0, 2.5}) {
    KyrPointOnEdgeCurve* s = factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(0.0), on);
    KyrPointOnEdgeCurve* e = factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(reach), on);
    ASSERT_TRUE(s && e);
    EXPECT_EQ(KyrConcatenateEdgeCurves::IsConcatenable(a.curve, a.start, a.end, on, s, e, nullptr,
                                                       nullptr, count),
              reach < 1.2 ? 1 : 0)
        << reach;
  }
}

// A straight curve and a circle never make one curve.
TEST_F(KyrConcatenateCirclesTest, IsConcatenable_LineAndCircleNever) {
  const Arc a = MakeArc(0.0, 1.0);
  KyrLine* line = factory_.CreateLine(a.pline->EvalPoint(KyrCrvParam(1.0)), KyrMathPoint(5, 5, 0));
  KyrEdgeCurve* straight = factory_.CreateEdgeCurve(line);
  KyrPointOnEdgeCurve* s = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0.0), straight);
  KyrPointOnEdgeCurve* e = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1.0), straight);
  ASSERT_TRUE(straight && s && e);
  int count = -1;
  EXPECT_EQ(KyrConcatenateEdgeCurves::IsConcatenable(a.curve, a.start, a.end, straight, s, e,
                                                     nullptr, nullptr, count),
            0);
  EXPECT_EQ(count, 0);
}

// Three arcs, the middle one parametrised backwards, become one arc of the circle from the
// chain's first point, with one p-line on the cylinder; the maps send each input's ends to
// their angles along the result and to their place along its p-line.
TEST_F(KyrConcatenateCirclesTest, Run_ChainBecomesOneArcWithItsPLine) {
  const Arc a = MakeArc(0.5, 1.0);
  const Arc b = MakeArc(2.0, 1.0);
  const Arc c = MakeArc(2.0, 3.0);
  KyrConcatenateEdgeCurves* op = KyrCreateConcatenateEdgeCurves(&factory_, nullptr);
  ASSERT_NE(op, nullptr);
  op->AddInput(a.curve, a.start, a.end);
  op->AddInput(b.curve, b.end, b.start);
  op->AddInput(c.curve, c.start, c.end);
  EXPECT_EQ(op->Run(), 0);
  KyrEdgeCurve* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  auto* circle = dynamic_cast<KyrCircle*>(result->GetReferenceCurve());
  ASSERT_NE(circle, nullptr);
  EXPECT_NEAR(circle->GetRadius(), 2.0, 1e-12);
  ASSERT_EQ(result->GetNumberOfCurves(), 2);
  auto* pline = dynamic_cast<KyrPLine*>(result->GetCurve(2));
  ASSERT_NE(pline, nullptr);
  EXPECT_EQ(pline->GetSurface(), cylinder_);
  // The result's angle 0 is the chain's first point; it runs 2.5 radians to the last one.
  const KyrMathPoint first = a.pline->EvalPoint(KyrCrvParam(0.0));
  const KyrMathPoint last = c.pline->EvalPoint(KyrCrvParam(1.0));
  EXPECT_LT(result->EvalPoint(KyrCrvParam(0.0)).DistanceTo(first), 1e-9);
  EXPECT_LT(result->EvalPoint(KyrCrvParam(2.5)).DistanceTo(last), 1e-9);
  EXPECT_LT(pline->EvalPoint(KyrCrvParam(0.0)).DistanceTo(first), 1e-9);
  EXPECT_LT(pline->EvalPoint(KyrCrvParam(1.0)).DistanceTo(last), 1e-9);
  // Every input parameter goes to the same point of the result.
  for (const Arc* arc : {&a, &b, &c}) {
    KyrMathTransformation1D w;
    ASSERT_TRUE(op->GetCorrespondingTransformation1D(arc->curve, w));
    KyrMathTransformation1D onPLine;
    EXPECT_EQ(op->GetCorrespondingCurve(arc->pline, onPLine), pline);
    for (double t : {0.0, 0.3, 1.0}) {
      const KyrMathPoint point = arc->curve->EvalPoint(KyrCrvParam(t));
      EXPECT_LT(result->EvalPoint(KyrCrvParam(w.Apply(t))).DistanceTo(point), 1e-9);
      EXPECT_LT(pline->EvalPoint(KyrCrvParam(onPLine.Apply(t))).DistanceTo(point), 1e-9);
    }
  }
  op->Remove();
}

// A chain that would need a p-line beyond the surface's limits in u (across the seam) gives no
// result, which is no error; nor does a chain of arcs of two circles.
TEST_F(KyrConcatenateCirclesTest, Run_NoResultAcrossTheSeamOrOnTwoCircles) {
  const double turn = 2.0 * std::acos(-1.0);
  const Arc a = MakeArc(turn - 1.0, turn);
  const Arc b = MakeArc(0.0, 1.0);
  KyrConcatenateEdgeCurves* op = KyrCreateConcatenateEdgeCurves(&factory_, nullptr);
  op->AddInput(a.curve, a.start, a.end);
  op->AddInput(b.curve, b.start, b.end);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetResult(), nullptr);
  op->Remove();
  const Arc low = MakeArc(0.0, 1.0);
  const Arc high = MakeArc(1.0, 2.0, 1.0);
  op = KyrCreateConcatenateEdgeCurves(&factory_, nullptr);
  op->AddInput(low.curve, low.start, low.end);
  op->AddInput(high.curve, high.start, high.end);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetResult(), nullptr);
  op->Remove();
}

}  // namespace

// The parameter-range tests on a curve of the border substitution: an engine edge inside a range
// of a line (its ends inside, on a bound, confused with a bound, beyond it), and the ends of a
// model edge ordered along the line, two ends at one place included.

#include <gtest/gtest.h>

#include "../subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBooleanOperators_CurveRanges.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

namespace {

using KyrSubdTest::CodeOf;

// The line from (0, 0, 0) to (4, 0, 0), parameter 0 to 1, under an edge curve; the range is
// [0.25, 0.75], from (1, 0, 0) to (3, 0, 0).
class CurveRangesTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrPointOnEdgeCurve* At(double t) {
    return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(t), curve_);
  }
  KyrMathPoint PointAt(double t) const { return KyrMathPoint(4 * t, 0, 0); }

  KyrGeoFactory factory_;
  KyrLine* line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 0, 0));
  KyrEdgeCurve* curve_ = factory_.CreateEdgeCurve(line_);
  const double tolerance_ = factory_.GetResolution();
  const KyrCrvParam low_{0.25}, high_{0.75};
  const KyrMathPoint lowPoint_{1, 0, 0}, highPoint_{3, 0, 0};
};

TEST_F(CurveRangesTest, IsEdgeInCurveRange_EndsInsideOrConfusedWithABound) {
  // 3D distance 4 * dt: a quarter of the tolerance in parameter is within it, twice it is not.
  const double within = tolerance_ / 8, beyond = tolerance_ / 2;
  struct Row {
    const char* name;
    double start, end;
    bool inside;
  };
  for (const Row& row : {Row{"both inside", 0.3, 0.6, true},
                         Row{"run backwards", 0.6, 0.3, true},
                         Row{"on both bounds", 0.25, 0.75, true},
                         Row{"just past the high bound", 0.5, 0.75 + within, true},
                         Row{"just before the low bound", 0.25 - within, 0.5, true},
                         Row{"past the high bound", 0.5, 0.75 + beyond, false},
                         Row{"crossing the high bound", 0.5, 0.9, false},
                         Row{"below the low bound", 0.1, 0.5, false}}) {
    SCOPED_TRACE(row.name);
    auto* edge = new KyrSubdIntersectionEdge();
    auto* start = new KyrSubdBoundingVertex();
    auto* end = new KyrSubdBoundingVertex();
    start->SetSupportPoint(At(row.start));
    end->SetSupportPoint(At(row.end));
    edge->SetStart(start);
    edge->SetEnd(end);
    EXPECT_EQ(KyrSubdBooleanOperators::IsEdgeInCurveRange(tolerance_, edge, line_, low_, high_,
                                                          &lowPoint_, &highPoint_),
              row.inside);
    // An end off any point on an edge curve is an inconsistency.
    end->SetSupportPoint(nullptr);
    EXPECT_NE(CodeOf([&] {
                KyrSubdBooleanOperators::IsEdgeInCurveRange(tolerance_, edge, line_, low_, high_,
                                                            &lowPoint_, &highPoint_);
              }),
              0u);
    edge->SetStart(nullptr);
    edge->SetEnd(nullptr);
    start->SetSupportPoint(nullptr);
    for (KyrSubdOccurence* gone : {static_cast<KyrSubdOccurence*>(edge),
                                   static_cast<KyrSubdOccurence*>(start),
                                   static_cast<KyrSubdOccurence*>(end)})
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  }
}

TEST_F(CurveRangesTest, GetOrderedEdgeEnds_LowEndAlongTheCurve) {
  KyrTestBrep brep(factory_);
  // A model edge of its own line, read on its edge curve.
  KyrVqEdge* forward = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* low = nullptr;
  KyrVqVertex* high = nullptr;
  KyrCrvParam lowParam, highParam;
  KyrPointOnEdgeCurve* lowPoint = nullptr;
  KyrSubdBooleanOperators::GetOrderedEdgeEnds(forward, forward->GetCurve(), tolerance_, &low,
                                              &high, &lowPoint, nullptr, &lowParam, &highParam,
                                              -1, true);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  forward->GetVerticesImpl(&start, &end);
  EXPECT_EQ(low, start);
  EXPECT_EQ(high, end);
  EXPECT_EQ(lowPoint, forward->GetStartPointOnEdgeCurve());
  EXPECT_LT(lowParam.GetParam(), highParam.GetParam());

  // The edge's points swapped: the end is the low end.
  KyrPointOnEdgeCurve* p0 = forward->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* p1 = forward->GetEndPointOnEdgeCurve();
  forward->SetVerticesPointsOnEdgeCurve(p1, p0);
  KyrSubdBooleanOperators::GetOrderedEdgeEnds(forward, forward->GetCurve(), tolerance_, &low,
                                              &high, nullptr, nullptr, nullptr, nullptr, -1, true);
  EXPECT_EQ(low, end);
  EXPECT_EQ(high, start);

  // Both ends at one place: no order when strict, the end taken as the low end otherwise.
  forward->SetVerticesPointsOnEdgeCurve(p0, p0);
  EXPECT_NE(CodeOf([&] {
              KyrSubdBooleanOperators::GetOrderedEdgeEnds(forward, forward->GetCurve(),
                                                          tolerance_, &low, &high, nullptr,
                                                          nullptr, nullptr, nullptr, -1, true);
            }),
            0u);
  KyrSubdBooleanOperators::GetOrderedEdgeEnds(forward, forward->GetCurve(), tolerance_, &low,
                                              &high, nullptr, nullptr, nullptr, nullptr, -1,
                                              false);
  EXPECT_EQ(low, end);
  EXPECT_EQ(high, start);
  // Two points within the tolerance but farther apart in parameter than the gap allowed are
  // ordered.
  forward->SetVerticesPointsOnEdgeCurve(p0, p1);
  KyrSubdBooleanOperators::GetOrderedEdgeEnds(forward, forward->GetCurve(), 10.0, &low, &high,
                                              nullptr, nullptr, nullptr, nullptr, 0.5, true);
  EXPECT_EQ(low, start);
  EXPECT_NE(CodeOf([&] {
              KyrSubdBooleanOperators::GetOrderedEdgeEnds(forward, forward->GetCurve(), 10.0,
                                                          &low, &high, nullptr, nullptr, nullptr,
                                                          nullptr, -1, true);
            }),
            0u);
}

}  // namespace

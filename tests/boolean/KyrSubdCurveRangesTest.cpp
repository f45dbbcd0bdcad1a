// The parameter-range tests on a curve of the border substitution: an engine edge inside a range
// of a line (its ends inside, on a bound, confused with a bound, beyond it), the model edges of a
// set inside a range, and the ends of a model edge ordered along the line, two ends at one place
// included.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBooleanOperators_CurveRanges.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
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

// Model edges over the fixture's line, each under an edge curve of its own, and one on another
// line: the edges inside the range are found once, with the lowest and highest vertex among
// them; a vertex set restricts the edges and extremes to the vertices it holds.
TEST_F(CurveRangesTest, FindEdgesInCurveRange_EdgesInsideAndTheirExtremes) {
  KyrTestBrep brep(factory_);
  KyrVqBody* body = brep.Body();
  auto vertex = [&] {
    return KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
  };
  auto edgeOn = [&](KyrLine* line, double s, double e, KyrVqVertex* from, KyrVqVertex* to) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    edge->SetCurve(curve, 1);
    edge->SetStartVertex(from, 1);
    edge->SetEndVertex(to, 1);
    edge->SetVerticesPointsOnEdgeCurve(
        factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(s), curve),
        factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(e), curve));
    return edge;
  };
  KyrVqVertex* v[8];
  for (KyrVqVertex*& each : v) each = vertex();
  KyrLine* other = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(4, 1, 0));
  KyrVqEdge* inside = edgeOn(line_, 0.3, 0.6, v[0], v[1]);
  KyrVqEdge* crossing = edgeOn(line_, 0.5, 0.9, v[2], v[3]);
  KyrVqEdge* onBound = edgeOn(line_, 0.5, 0.25, v[4], v[5]);
  KyrVqEdge* elsewhere = edgeOn(other, 0.3, 0.6, v[6], v[7]);
  KyrAdaptiveHashTable edges;
  for (KyrVqEdge* edge : {inside, crossing, onBound, elsewhere, inside}) edges.Insert(edge);

  KyrListPtrKyrEdge found;
  KyrVqVertex* lowest = nullptr;
  KyrVqVertex* highest = nullptr;
  KyrCrvParam lowestParam, highestParam;
  KyrSubdBooleanOperators::FindEdgesInCurveRange(tolerance_, &edges, line_, low_, high_,
                                                 &lowPoint_, &highPoint_, found, nullptr,
                                                 &lowest, &highest, nullptr, nullptr,
                                                 &lowestParam, &highestParam);
  ASSERT_EQ(found.Size(), 2);
  EXPECT_TRUE(found.Locate(static_cast<KyrEdge*>(inside->GetInterface())));
  EXPECT_TRUE(found.Locate(static_cast<KyrEdge*>(onBound->GetInterface())));
  EXPECT_EQ(lowest, v[5]);
  EXPECT_EQ(highest, v[1]);
  EXPECT_DOUBLE_EQ(lowestParam.GetParam(), 0.25);
  EXPECT_DOUBLE_EQ(highestParam.GetParam(), 0.6);

  // Only the vertices of the edge inside are allowed.
  KyrAdaptiveHashTable allowed;
  allowed.Insert(v[0]);
  allowed.Insert(v[1]);
  KyrListPtrKyrEdge restricted;
  KyrSubdBooleanOperators::FindEdgesInCurveRange(tolerance_, &edges, line_, low_, high_,
                                                 &lowPoint_, &highPoint_, restricted, &allowed,
                                                 &lowest, nullptr, nullptr, nullptr,
                                                 &lowestParam, nullptr);
  ASSERT_EQ(restricted.Size(), 1);
  EXPECT_EQ(lowest, v[0]);
  EXPECT_DOUBLE_EQ(lowestParam.GetParam(), 0.3);

  // Nothing inside: the extremes stay at the opposite bounds.
  KyrAdaptiveHashTable none;
  none.Insert(crossing);
  KyrListPtrKyrEdge empty;
  KyrSubdBooleanOperators::FindEdgesInCurveRange(tolerance_, &none, line_, low_, high_,
                                                 &lowPoint_, &highPoint_, empty, nullptr,
                                                 &lowest, nullptr, nullptr, nullptr,
                                                 &lowestParam, nullptr);
  EXPECT_EQ(empty.Size(), 0);
  EXPECT_EQ(lowest, nullptr);
  EXPECT_DOUBLE_EQ(lowestParam.GetParam(), 0.75);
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

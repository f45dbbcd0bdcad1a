// Two edges whose curves run along each other over a stretch, on one plane (intersected through
// their p-curves) or on two planes (in space): the intersection makes one confused edge on
// each, limited by two pairs of twin intersection vertices at the ends of the stretch and
// sharing one model edge on the merged curve of the stretch. Common segment, partial overlap, a
// confusion at one end, and a second edge running against the first.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTryConfusionCrvCrv.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

using Edge = KyrSubdBareTestEdge;

const char* const kPools[] = {"KyrSubdConfusedEdge", "KyrSubdIntersectionVertex",
                              "KyrSubdConfusionLimitVertex"};

struct Row {
  const char* name;
  bool onePlane;          // both edges on the ground, else the second on the wall
  double from, to;        // the second edge along the x axis, in its own direction
  double low, high;       // the stretch both edges cover
  KyrSubdBoolean relative;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrSubdEdgeConfusion : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    SetFactory(&factory_);
    for (int i = 0; i < 3; ++i) live_[i] = KyrOrxPoolStats::Live(kPools[i]);
    ground_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    wall_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 1, 0));
  }
  void TearDown() override { SetFactory(nullptr); }
  // An edge on the x axis from `from` to `to`, on the p-line of `plane` (whose u is x).
  Edge* Make(KyrPlane* plane, double from, double to) {
    KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(from, 0), KyrSurParam(to, 0));
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(pline);
    return new Edge(pline, factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(0), curve),
                    factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(1), curve), curve);
  }
  static double XOf(KyrSubdBoundingVertex* vertex) {
    return vertex->GetPOEC()->GetMathPoint().GetX();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* ground_ = nullptr;
  KyrPlane* wall_ = nullptr;
  long live_[3] = {};
};

}  // namespace

// The intersection appends the confused edge made on the other edge; its partner lies on this
// edge. Both are occurrences of one new model edge on a merged curve carrying both edge curves,
// which runs from the model vertex at one end of the stretch to the one at the other; each
// confused edge runs along its own edge (orientation against the class: its edge curve's sense
// in the merged curve), its limits rest at the ends of the stretch on the merged curve, bound
// to twin intersection vertices of one model vertex per end.
TEST_P(KyrSubdEdgeConfusion, StretchInCommon_GivesTwoConfusedEdgesOnOneModelEdge) {
  const Row& row = GetParam();
  Edge* a = Make(ground_, 0, 10);
  Edge* b = Make(row.onePlane ? ground_ : wall_, row.from, row.to);
  KyrSubdArrayOccurenceP results;
  KyrSubdGarbageCollector collector;
  RunInConfiguredSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_ContainerBody = brep_.Body();
    parameters->_GarbageCollector = &collector;
    a->IsIntersectedByEdge(b, results);
    ASSERT_EQ(results.GetCount(), 1);
    auto* onB = dynamic_cast<KyrSubdConfusedEdge*>(results[0]);
    ASSERT_NE(onB, nullptr);
    auto* onA = dynamic_cast<KyrSubdConfusedEdge*>(onB->GetConfusedEdge());
    ASSERT_NE(onA, nullptr);
    EXPECT_EQ(onA->GetConfusedEdge(), onB);
    EXPECT_TRUE(NoOwedMemberMet());

    auto* model = dynamic_cast<KyrVqEdge*>(onA->GetClass());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(onB->GetClass(), model);
    KyrEdgeCurve* merged = model->GetCurve();
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->HasCurve(a->RetrieveEdgeCurve(nullptr)));
    EXPECT_TRUE(merged->HasCurve(b->RetrieveEdgeCurve(nullptr)));
    // On one plane the confused edges lie on the p-curves, in space on the edge curves.
    EXPECT_EQ(onA->GetSupportCurve(),
              row.onePlane ? a->GetSupportCurve() : a->RetrieveEdgeCurve(nullptr));
    EXPECT_EQ(onB->GetSupportCurve(),
              row.onePlane ? b->GetSupportCurve() : b->RetrieveEdgeCurve(nullptr));
    EXPECT_EQ(onA->RetrieveConfusionRelativeOri(), row.relative);

    // Each confused edge runs along its own edge over the stretch.
    const double onBStart = row.relative == KyrSubdBooleanTrue ? row.low : row.high;
    const double onBEnd = row.relative == KyrSubdBooleanTrue ? row.high : row.low;
    EXPECT_NEAR(XOf(onA->GetStart()), row.low, 1e-9);
    EXPECT_NEAR(XOf(onA->GetEnd()), row.high, 1e-9);
    EXPECT_NEAR(XOf(onB->GetStart()), onBStart, 1e-9);
    EXPECT_NEAR(XOf(onB->GetEnd()), onBEnd, 1e-9);
    for (KyrSubdConfusedEdge* side : {onA, onB})
      for (KyrSubdBoundingVertex* limit : {side->GetStart(), side->GetEnd()})
        EXPECT_EQ(limit->GetPOEC()->GetEdgeCurve(), merged);

    // The twins at one end of the stretch share one model vertex: the model edge's.
    KyrSubdIntersectionVertex* atLow = onA->GetExtremityLimit(1);
    KyrSubdIntersectionVertex* atHigh = onA->GetExtremityLimit(-1);
    ASSERT_NE(atLow, nullptr);
    ASSERT_NE(atHigh, nullptr);
    EXPECT_EQ(atLow->GetInterLink(),
              onB->GetExtremityLimit(row.relative == KyrSubdBooleanTrue ? 1 : -1));
    EXPECT_EQ(atHigh->GetInterLink(),
              onB->GetExtremityLimit(row.relative == KyrSubdBooleanTrue ? -1 : 1));
    KyrVqVertex *first = nullptr, *last = nullptr;
    model->GetVerticesImpl(&first, &last);
    EXPECT_EQ(first, atLow->GetClass());
    EXPECT_EQ(last, atHigh->GetClass());

    // Back to the pools: the pair and the vertices that only it held.
    onA->Destroy(nullptr);
    KyrSubdOccurence* occurrence = onA;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    collector.Flush();
    parameters->_GarbageCollector = nullptr;
    parameters->_ContainerBody = nullptr;
  });
  for (int i = 0; i < 3; ++i) EXPECT_EQ(KyrOrxPoolStats::Live(kPools[i]), live_[i]) << kPools[i];
  for (Edge* e : {a, b}) {
    e->Isolate();
    e->DeleteFromArrays();
    delete e;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, KyrSubdEdgeConfusion,
    ::testing::Values(
        Row{"space: common segment", false, 0, 10, 0, 10, KyrSubdBooleanTrue},
        Row{"space: common segment against the edge", false, 10, 0, 0, 10, KyrSubdBooleanFalse},
        Row{"space: partial overlap", false, 5, 15, 5, 10, KyrSubdBooleanTrue},
        Row{"space: partial overlap against the edge", false, 15, 5, 5, 10, KyrSubdBooleanFalse},
        Row{"space: confusion at one end", false, 0, 4, 0, 4, KyrSubdBooleanTrue},
        Row{"space: confusion inside", false, 3, 6, 3, 6, KyrSubdBooleanTrue},
        Row{"plane: common segment", true, 0, 10, 0, 10, KyrSubdBooleanTrue},
        Row{"plane: common segment against the edge", true, 10, 0, 0, 10, KyrSubdBooleanFalse},
        Row{"plane: partial overlap", true, 5, 15, 5, 10, KyrSubdBooleanTrue},
        Row{"plane: partial overlap against the edge", true, 15, 5, 5, 10, KyrSubdBooleanFalse},
        Row{"plane: confusion at one end", true, 0, 4, 0, 4, KyrSubdBooleanTrue},
        Row{"plane: confusion inside", true, 3, 6, 3, 6, KyrSubdBooleanTrue}));

// With a confusion search given, the ends of the confusion on each edge are the edge's own
// extremity points where the confusion reaches them (the start or the end, whichever stands
// there: a second edge running the other way gives its end for the confusion's start) and new
// points of the edge curve elsewhere; the relative orientation is -1 when the confusion runs
// down the second p-curve.
TEST_F(KyrSubdEdgeConfusion, PackWithASearch_ReusesTheExtremityPointsTheConfusionReaches) {
  struct PackRow {
    const char* name;
    double from, to;
    // Which point each end takes: 's' the edge's start point, 'e' its end point, 'n' a new one.
    char firstOnA, secondOnA, firstOnB, secondOnB;
    KyrSubdBoolean orientation;
  } rows[] = {{"whole edge in reverse", 10, 0, 's', 'e', 'e', 's', KyrSubdBooleanFalse},
              {"whole edge along", 0, 10, 's', 'e', 's', 'e', KyrSubdBooleanTrue},
              {"partial overlap", 5, 15, 'n', 'e', 's', 'n', KyrSubdBooleanTrue}};
  for (const PackRow& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Edge* a = Make(ground_, 0, 10);
    Edge* b = Make(ground_, row.from, row.to);
    auto* lineA = static_cast<KyrPCurve*>(a->GetSupportCurve());
    auto* lineB = static_cast<KyrPCurve*>(b->GetSupportCurve());
    auto* configuration = new KyrSoftwareConfiguration();
    const KyrCrvLimits unit(KyrCrvParam(0.0), KyrCrvParam(1.0));
    KyrTryConfusionCrvCrv* tool =
        KyrCreateTryConfusionCrvCrv(&factory_, configuration, lineA, unit, lineB, unit, 1e-3);
    tool->Run();
    KyrIntersectionPCrvPCrv* operation = KyrCreateIntersectionNoCheck(
        &factory_, configuration, a->GetStart()->RetrievePOEC(), a->GetEnd()->RetrievePOEC(),
        lineA, b->GetStart()->RetrievePOEC(), b->GetEnd()->RetrievePOEC(), lineB, 1);
    KyrSubdGarbageCollector collector;
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep_.Body();
      parameters->_GarbageCollector = &collector;
      KyrSubdIntersectionVertex* first = nullptr;
      KyrSubdIntersectionVertex* second = nullptr;
      KyrSubdBoolean orientation = KyrSubdBooleanUnset;
      a->PackIntersectionVerticesOnSupport(b, lineA, lineB, operation, a->CalculateBoxOnSupport(),
                                           b->CalculateBoxOnSupport(), first, second,
                                           orientation, nullptr, tool);
      EXPECT_TRUE(NoOwedMemberMet());
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(orientation, row.orientation);
      auto* firstTwin = static_cast<KyrSubdIntersectionVertex*>(first->GetInterLink());
      auto* secondTwin = static_cast<KyrSubdIntersectionVertex*>(second->GetInterLink());
      ASSERT_NE(firstTwin, nullptr);
      ASSERT_NE(secondTwin, nullptr);
      const auto expect = [](KyrSubdIntersectionVertex* vertex, char which, Edge* edge) {
        KyrPoint* point = vertex->GetSupportPoint();
        if (which == 's')
          EXPECT_EQ(point, edge->GetStart()->RetrievePOEC());
        else if (which == 'e')
          EXPECT_EQ(point, edge->GetEnd()->RetrievePOEC());
        else
          EXPECT_TRUE(point != edge->GetStart()->RetrievePOEC() &&
                      point != edge->GetEnd()->RetrievePOEC());
      };
      expect(first, row.firstOnA, a);
      expect(second, row.secondOnA, a);
      expect(firstTwin, row.firstOnB, b);
      expect(secondTwin, row.secondOnB, b);
      // The two ends of the overlap, on the x axis.
      EXPECT_NEAR(first->GetSupportPoint()->GetMathPoint().GetX(),
                  std::max(0.0, std::min(row.from, row.to)), 1e-9);
      EXPECT_NEAR(firstTwin->GetSupportPoint()->GetMathPoint().GetX(),
                  first->GetSupportPoint()->GetMathPoint().GetX(), 1e-9);
      for (KyrSubdOccurence* vertex :
           {static_cast<KyrSubdOccurence*>(first), static_cast<KyrSubdOccurence*>(firstTwin),
            static_cast<KyrSubdOccurence*>(second), static_cast<KyrSubdOccurence*>(secondTwin)}) {
        vertex->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(vertex);
      }
      collector.Flush();
      parameters->_GarbageCollector = nullptr;
      parameters->_ContainerBody = nullptr;
    });
    operation->Remove();
    tool->Remove();
    configuration->Release();
    for (Edge* e : {a, b}) {
      e->Isolate();
      e->DeleteFromArrays();
      delete e;
    }
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(KyrOrxPoolStats::Live(kPools[i]), live_[i]) << kPools[i];
}

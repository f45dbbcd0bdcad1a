// Finding cuttings again on hand-made occurrences: the vertex search in a container and its
// tie-break, the occurrence selectors of a model edge and an edge's cutting state.

#include <gtest/gtest.h>

#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdCuttingFindTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  KyrVqVertex* NewModelVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  KyrVqEdge* NewModelEdge() {
    return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  }
  KyrGeoFactory factory_;
};

// Two intersection vertices of one model vertex in one container; the first may hold a
// confusion limit, the second too, and either may carry a bounding link.
struct TieRow {
  const char* name;
  bool firstLimit, secondLimit;
  bool firstLink, secondLink;
  int winner;  // 0 the first, 1 the second
};
void PrintTo(const TieRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdCuttingTieBreakTest : public KyrSubdCuttingFindTest,
                                   public ::testing::WithParamInterface<TieRow> {};

TEST_P(KyrSubdCuttingTieBreakTest, FindVertexInContainer_PrefersNoLimitThenFewerLinks) {
  const TieRow& row = GetParam();
  KyrVqVertex* model = NewModelVertex();
  Occurrence container("E", 1);
  Occurrence elsewhere("F", 1);
  KyrSubdIntersectionVertex stray, v[2];
  KyrSubdConfusionLimitVertex limit[2];
  KyrSubdBoundingVertex link[2];
  const bool limits[2] = {row.firstLimit, row.secondLimit};
  const bool links[2] = {row.firstLink, row.secondLink};
  // The model vertex's link of intersection vertices is owed: the array is filled directly.
  KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
  stray.SetContainerAndDimension(&elsewhere, 1);
  occurrences.Add(&stray);
  for (int i = 0; i < 2; ++i) {
    v[i].SetContainerAndDimension(&container, 1);
    occurrences.Add(&v[i]);
    if (limits[i]) {
      limit[i].SetOriVsEdge(KyrSubdBooleanTrue);
      v[i].SetConfusionLimit(0, &limit[i]);
    }
    if (links[i]) v[i].SetBoundingLink(1, &link[i]);
  }
  int extra = 0;
  EXPECT_EQ(KyrSubdCuttingFindVertexInContainer(&container, model, &extra), &v[row.winner]);
  EXPECT_EQ(extra, 1);
  // Without a count the second match is refused.
  EXPECT_EQ(CodeOf([&] { KyrSubdCuttingFindVertexInContainer(&container, model, nullptr); }),
            kAbort);
  EXPECT_TRUE(NoOwedMemberMet());

  for (int i = 0; i < 2; ++i) {
    if (limits[i]) v[i].UnlinkConfusionLimit(0);
    if (links[i]) v[i].SetBoundingLink(1, nullptr);
    v[i].SetContainerAndDimension(nullptr, 1);
  }
  stray.SetContainerAndDimension(nullptr, 1);
  occurrences.RemoveAllFrom(0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdCuttingTieBreakTest,
    ::testing::Values(TieRow{"limitThenNone", true, false, false, false, 1},
                      TieRow{"noneThenLimit", false, true, false, false, 0},
                      TieRow{"fullTieKeepsTheFirst", false, false, false, false, 0},
                      TieRow{"fewerLinksWins", false, false, true, false, 1},
                      TieRow{"bothLimitsFewerLinksWins", true, true, true, false, 1},
                      TieRow{"limitLosesEvenWithFewerLinks", true, false, false, true, 1}),
    [](const ::testing::TestParamInfo<TieRow>& info) { return std::string(info.param.name); });

TEST_F(KyrSubdCuttingFindTest, FindVertexInContainer_NoneAndBadArguments) {
  KyrVqVertex* model = NewModelVertex();
  Occurrence container("E", 1);
  int extra = 0;
  EXPECT_EQ(KyrSubdCuttingFindVertexInContainer(&container, model, &extra), nullptr);
  EXPECT_EQ(extra, 0);
  EXPECT_EQ(CodeOf([&] { KyrSubdCuttingFindVertexInContainer(nullptr, model, &extra); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdCuttingFindVertexInContainer(&container, nullptr, &extra); }),
            kAbort);
}

// A model edge with an edge curve, an intersection edge lying on, one not lying on, and a plain
// engine edge: each selector takes its kinds in stored order.
TEST_F(KyrSubdCuttingFindTest, EdgeSelectors_TakeTheirKindsInStoredOrder) {
  KyrVqEdge* model = NewModelEdge();
  KyrSubdIntersectionEdge lying, crossing;
  KyrSubdEdgeCurve curve;
  KyrSubdEdge plain;
  lying._IsLyingOn = KyrSubdBooleanTrue;
  for (KyrSubdEdge* e : {static_cast<KyrSubdEdge*>(&lying), static_cast<KyrSubdEdge*>(&curve),
                         &plain, static_cast<KyrSubdEdge*>(&crossing)})
    model->LinkOccurence(e);

  KyrSubdArrayEdgeP modelisable, cutting, both, all, notLying;
  KyrSubdSplitEdgeSortModelisableAndCutting(model, modelisable, cutting);
  ASSERT_EQ(modelisable.GetCount(), 1);
  EXPECT_EQ(modelisable[0], &curve);
  ASSERT_EQ(cutting.GetCount(), 2);
  EXPECT_EQ(cutting[0], &lying);
  EXPECT_EQ(cutting[1], &crossing);
  KyrSubdSplitEdgeCollectModelisableAndCutting(model, both);
  ASSERT_EQ(both.GetCount(), 3);
  EXPECT_EQ(both[0], &lying);
  EXPECT_EQ(both[1], &curve);
  EXPECT_EQ(both[2], &crossing);
  KyrSubdSplitEdgeCollectCuttingEdges(model, all, 0);
  EXPECT_EQ(all.GetCount(), 2);
  KyrSubdSplitEdgeCollectCuttingEdges(model, notLying, -1);
  ASSERT_EQ(notLying.GetCount(), 1);
  EXPECT_EQ(notLying[0], &crossing);
  EXPECT_EQ(CodeOf([&] { KyrSubdSplitEdgeCollectModelisableAndCutting(nullptr, both); }), kAbort);
  // The first intersection edge leads; the edge curve in no loop is the free one, and a second
  // free one is refused while the first is alive.
  EXPECT_EQ(GetOneLeaderEdge(model), &lying);
  EXPECT_EQ(KyrSubdSplitEdgeFindFreeEdgeCurve(model, nullptr, nullptr), &curve);
  KyrSubdEdgeCurve second;
  model->GetOccurences().Add(&second);
  EXPECT_EQ(CodeOf([&] { KyrSubdSplitEdgeFindFreeEdgeCurve(model, nullptr, nullptr); }), kAbort);
  curve.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(KyrSubdSplitEdgeFindFreeEdgeCurve(model, nullptr, nullptr), &second);
  curve.SetCollectorMark(KyrSubdOccurence::kLiveMark);
  model->GetOccurences().Remove(&second);

  for (KyrSubdEdge* e : {static_cast<KyrSubdEdge*>(&lying), static_cast<KyrSubdEdge*>(&curve),
                         &plain, static_cast<KyrSubdEdge*>(&crossing)})
    model->RemoveOccurence(e, 0);
}

// An edge's cutting: an occurrence lying in a container counts, and so does an intersection
// edge; in mode 1 an intersection edge tied to an edge curve does not.
TEST_F(KyrSubdCuttingFindTest, EdgeHasCutting_PassesOverEdgesTiedToEdgeCurvesInModeOne) {
  KyrVqEdge* model = NewModelEdge();
  KyrSubdEdgeCurve curve, tie;
  model->LinkOccurence(&curve);
  EXPECT_EQ(KyrSubdCuttingEdgeHasCutting(model, 0), 0);  // an edge curve in no container

  KyrSubdIntersectionEdge ie;
  ie.SetConfusedEdge(&tie);
  model->GetOccurences().Add(&ie);
  EXPECT_EQ(KyrSubdCuttingEdgeHasCutting(model, 0), 1);
  EXPECT_EQ(KyrSubdCuttingEdgeHasCutting(model, 1), 0);
  EXPECT_EQ(CodeOf([&] { KyrSubdCuttingEdgeHasCutting(nullptr, 0); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());

  ie.SetConfusedEdge(nullptr);
  model->GetOccurences().Remove(&ie);
  model->RemoveOccurence(&curve, 0);
}

// A vertex whose only cutting edge is an intersection edge tied to an edge curve: mode 1 passes
// it over, any other mode counts it.
TEST_F(KyrSubdCuttingFindTest, CountCuttingEdges_TiedIntersectionEdgeCountsOutsideModeOne) {
  KyrVqVertex* vertex = NewModelVertex();
  KyrVqEdge* model = NewModelEdge();
  KyrSubdIntersectionEdge ie;
  KyrSubdEdgeCurve tie;
  KyrSubdBoundingVertex end;
  ie.SetConfusedEdge(&tie);
  ie.SetClass(model);
  model->GetOccurences().Add(&ie);
  end.SetEdge(&ie);
  vertex->GetSubdVertices().Add(&end);
  EXPECT_EQ(KyrSubdCuttingCountCuttingEdges(vertex, nullptr, 1), 0);
  EXPECT_EQ(KyrSubdCuttingCountCuttingEdges(vertex, nullptr, 0), 1);
  EXPECT_EQ(KyrSubdCuttingCountCuttingEdges(vertex, nullptr, -1), 1);
  EXPECT_EQ(KyrSubdCuttingUpdateCellCuttings(vertex), 1);
  EXPECT_TRUE(NoOwedMemberMet());

  vertex->GetSubdVertices().RemoveAllFrom(0);
  end.SetEdge(nullptr);
  model->GetOccurences().Remove(&ie);
  ie.SetClass(nullptr);
  ie.SetConfusedEdge(nullptr);
}

// Reporting an edge onto the other occurrences of its model edge needs both orientations
// against the class set; the edge itself is passed over.
TEST_F(KyrSubdCuttingFindTest, ReportOnEdges_RefusesAnUnsetOrientationAndSkipsTheEdgeItself) {
  KyrSubdEdgeCurve x, y;
  x.SetOriVsClass(KyrSubdBooleanTrue);
  y.SetOriVsClass(KyrSubdBooleanUnset);
  KyrSubdArrayEdgeP self, both, withNull;
  self.Add(&x);
  KyrSubdCuttingReportOnEdges(self, &x, 0, 1);
  EXPECT_TRUE(NoOwedMemberMet());
  both.Add(&x);
  both.Add(&y);
  EXPECT_EQ(CodeOf([&] { KyrSubdCuttingReportOnEdges(both, &x, 0, 1); }), 0x20006u);
  withNull.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdCuttingReportOnEdges(withNull, &x, 0, 1); }), kAbort);
  x.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(CodeOf([&] { KyrSubdCuttingReportOnEdges(self, &x, 0, 1); }), kAbort);
  x.SetCollectorMark(KyrSubdOccurence::kLiveMark);
}

// Releasing an edge's occurrences keeps an intersection edge that holds a confusion limit and
// releases a free edge curve (in no loop or wire).
TEST_F(KyrSubdCuttingFindTest, ReleaseEdgeOccurrences_KeepsEdgesHoldingLimits) {
  KyrVqEdge* model = NewModelEdge();
  KyrSubdIntersectionEdge holding;
  KyrSubdConfusionLimitEdge limit;
  holding.LL = &limit;
  model->GetOccurences().Add(&holding);
  model->LinkOccurence(new KyrSubdEdgeCurve());
  ASSERT_EQ(model->GetSubdEdgesCount(), 2);
  KyrSubdCuttingReleaseEdgeOccurrences(model, 0);
  ASSERT_EQ(model->GetSubdEdgesCount(), 1);
  EXPECT_EQ(model->GetOccurences()[0], &holding);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(CodeOf([] { KyrSubdCuttingReleaseEdgeOccurrences(nullptr, 0); }), kAbort);
  model->GetOccurences().Remove(&holding);
  holding.LL = nullptr;
}

}  // namespace

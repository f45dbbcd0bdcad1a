// The merge of the intersection vertices placed at one bounding vertex into one keeper: the
// keeper found through the confused edges held on the vertex's edge when none is reported, the
// model edge's report state that gates it, and the distribution of what is left.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrVqShell.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdBoundingVertexMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
    model_->GetVerticesImpl(&startVertex_, &endVertex_);
    edge_ = new KyrSubdEdge();
    for (int side = 0; side < 2; ++side) {
      auto* bounding = new KyrSubdBoundingVertex();
      (side == 0 ? startVertex_ : endVertex_)->LinkOccurence(bounding);
      if (side == 0)
        edge_->LinkStart(bounding);
      else
        edge_->LinkEnd(bounding);
    }
    edge_->SetOriVsClass(KyrSubdBooleanTrue);
    model_->LinkOccurence(edge_);
  }
  void TearDown() override { SetFactory(nullptr); }

  // An intersection vertex of `vertex`'s model vertex placed at `vertex`.
  KyrSubdIntersectionVertex* PlacedAt(KyrSubdBoundingVertex* vertex) {
    auto* placed = new KyrSubdIntersectionVertex();
    placed->SetClass(vertex == edge_->GetStart() ? startVertex_ : endVertex_);
    placed->SetPositions(4, 4, 4, 4);
    vertex->LinkIsoDimContent(placed, 0);
    return placed;
  }
  // A confusion zone held on the edge, bounded by the intersection vertices `from` and `to`.
  void Zone(KyrSubdIntersectionVertex* from, KyrSubdIntersectionVertex* to) {
    auto* zone = new KyrSubdConfusedEdge();
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    model_->LinkOccurence(zone);
    edge_->LinkIsoDimContent(zone, 0);
    auto* start = new KyrSubdConfusionLimitVertex();
    auto* end = new KyrSubdConfusionLimitVertex();
    zone->LinkStart(start);
    zone->LinkEnd(end);
    start->SetSide(0);
    end->SetSide(2);
    from->SetConfusionLimit(0, start);
    to->SetConfusionLimit(2, end);
  }
  std::vector<KyrSubdOccurence*> ContentsOf(KyrSubdBoundingVertex* vertex) {
    std::vector<KyrSubdOccurence*> contents;
    for (int i = 0; i < vertex->GetIsoDimContentsCount(); ++i)
      contents.push_back((*vertex->GetIsoDimContents())[i]);
    return contents;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
  KyrVqVertex* startVertex_ = nullptr;
  KyrVqVertex* endVertex_ = nullptr;
  KyrSubdEdge* edge_ = nullptr;
};

struct KeeperRow {
  const char* name;
  short reportState;     // the model edge's report state
  bool zone;             // a confused edge is held on the edge
  bool keeperAtZoneEnd;  // the zone's end (else its start) is placed at the vertex
  bool merged;           // the free vertex is merged into the keeper
};
void PrintTo(const KeeperRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingVertexKeeperRows : public KyrSubdBoundingVertexMergeTest,
                                        public ::testing::WithParamInterface<KeeperRow> {};

// No placed vertex is reported: the keeper is the zone's limit placed at the vertex, the start
// one first, else the end one; a plain solution point at the same vertex is merged into it. A
// model edge whose report is not under way, or an edge holding no zone, merges nothing.
TEST_P(KyrSubdBoundingVertexKeeperRows, TheKeeperComesFromTheZonesOnTheEdge) {
  const KeeperRow& row = GetParam();
  KyrSubdBoundingVertex* v = edge_->GetStart();
  KyrSubdIntersectionVertex* keeper = PlacedAt(v);
  KyrSubdIntersectionVertex* free = PlacedAt(v);
  if (row.zone) {
    KyrSubdIntersectionVertex* far = PlacedAt(edge_->GetEnd());
    if (row.keeperAtZoneEnd)
      Zone(far, keeper);
    else
      Zone(keeper, far);
  }
  model_->SetReportDone(row.reportState);
  ASSERT_EQ(free->IsPointSolution(), KyrSubdBooleanTrue);
  ASSERT_EQ(keeper->IsPointSolution(), row.zone ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
  std::vector<KyrSubdOccurence*> after;
  RunInConfiguredSession([&] {
    v->HomogenizeIntersectionVertices(nullptr, nullptr);
    after = ContentsOf(v);
  });
  ASSERT_TRUE(NoOwedMemberMet());
  if (row.merged)
    EXPECT_EQ(after, std::vector<KyrSubdOccurence*>{keeper});
  else
    EXPECT_EQ(after, (std::vector<KyrSubdOccurence*>{keeper, free}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdBoundingVertexKeeperRows,
    ::testing::Values(KeeperRow{"ZoneStartedHere", 1, true, false, true},
                      KeeperRow{"ZoneEndedHere", 1, true, true, true},
                      KeeperRow{"ReportNotUnderWay", -1, true, false, false},
                      KeeperRow{"NoZone", 1, false, false, false}),
    [](const ::testing::TestParamInfo<KeeperRow>& info) { return info.param.name; });

// With two vertices placed, the distribution merges them first and hands out what is left: the
// keeper, bounding a zone, is limited.
TEST_F(KyrSubdBoundingVertexMergeTest, DistributeCuttings_MergesTwoPlacedVerticesFirst) {
  KyrSubdBoundingVertex* v = edge_->GetStart();
  KyrSubdIntersectionVertex* keeper = PlacedAt(v);
  PlacedAt(v);
  Zone(keeper, PlacedAt(edge_->GetEnd()));
  model_->SetReportDone(1);
  KyrSubdArrayIntersectionVertexP free, limited;
  RunInConfiguredSession([&] {
    ASSERT_EQ(KyrSubdSession::GetParameters()->_ProjectionFlag, -1);
    v->DistributeCuttings(nullptr, &free, &limited, nullptr);
  });
  ASSERT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(free.GetCount(), 0);
  ASSERT_EQ(limited.GetCount(), 1);
  EXPECT_EQ(limited[0], keeper);
}

// At a cube corner both the vertex's edge curve and its adjacent vertex's have a counterpart
// across the shell: the junction belongs to neither alone and nothing is merged, though the
// model edge is being reported and a zone on the edge ends at the vertex.
TEST_F(KyrSubdBoundingVertexMergeTest, BothEdgesAtTheJunctionHaveCounterparts_NothingIsMerged) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  KyrVqEdge* model = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_GT(model->GetSubdEdgesCount(), 0);
  KyrSubdEdgeCurve* curve = model->GetSubdEdges()[0]->CastToEdgeCurve();
  ASSERT_NE(curve, nullptr);
  KyrSubdBoundingVertex* v = curve->GetStart();
  ASSERT_NE(v, nullptr);
  KyrSubdBoundingVertex* adjacent = v->GetAdjacentVertex();
  ASSERT_NE(adjacent, nullptr);
  auto placedAt = [&](KyrSubdBoundingVertex* at) {
    auto* placed = new KyrSubdIntersectionVertex();
    placed->SetClass(static_cast<KyrVqVertex*>(at->GetClass()));
    placed->SetPositions(4, 4, 4, 4);
    at->LinkIsoDimContent(placed, 0);
    return placed;
  };
  KyrSubdIntersectionVertex* keeper = placedAt(v);
  KyrSubdIntersectionVertex* free = placedAt(v);
  auto* zone = new KyrSubdConfusedEdge();
  zone->SetOriVsClass(KyrSubdBooleanTrue);
  model->LinkOccurence(zone);
  curve->LinkIsoDimContent(zone, 0);
  auto* start = new KyrSubdConfusionLimitVertex();
  auto* end = new KyrSubdConfusionLimitVertex();
  zone->LinkStart(start);
  zone->LinkEnd(end);
  start->SetSide(0);
  end->SetSide(2);
  keeper->SetConfusionLimit(0, start);
  placedAt(curve->GetEnd())->SetConfusionLimit(2, end);
  model->SetReportDone(1);
  std::vector<KyrSubdOccurence*> after;
  RunInConfiguredSession([&] {
    KyrSubdSession::GetParameters()->_CurrentShell = shell;
    ASSERT_NE(curve->GetAdjacentEdge(shell, 1), nullptr);
    ASSERT_NE(adjacent->GetEdge()->GetAdjacentEdge(shell, 1), nullptr);
    v->HomogenizeIntersectionVertices(nullptr, nullptr);
    after = ContentsOf(v);
  });
  ASSERT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(after, (std::vector<KyrSubdOccurence*>{keeper, free}));
}

// The classes of the intersection vertices placed at the start of an edge, 0 standing for the
// start's own model vertex and 1, 2 for two others at the same point (each edge of the other
// face that an intersection edge meets at its end makes one).
struct ForeignRow {
  const char* name;
  bool intersectionEdge;     // the edge is an intersection edge (else a plain edge)
  std::vector<int> classes;  // the placed vertices' classes, in order
  std::size_t foreignAfter;  // the classes other than the own one left afterwards
  bool ownKept;              // a vertex of the own class is still placed afterwards
};
void PrintTo(const ForeignRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingVertexForeignClassRows : public KyrSubdBoundingVertexMergeTest,
                                              public ::testing::WithParamInterface<ForeignRow> {};

// No placed vertex is reported and no zone gives a keeper: at an intersection edge's end the
// vertices of two or more foreign classes still come down to one class (the interior
// disconnection keeps one only), the own class left alone; a plain edge merges nothing, and one
// foreign class beside the own one needs no merge.
TEST_P(KyrSubdBoundingVertexForeignClassRows,
       WithoutKeeper_ForeignClassesAtAnIntersectionEdgeEndMerge) {
  const ForeignRow& row = GetParam();
  KyrSubdEdge* edge = row.intersectionEdge ? new KyrSubdIntersectionEdge() : new KyrSubdEdge();
  auto* v = new KyrSubdBoundingVertex();
  startVertex_->LinkOccurence(v);
  edge->LinkStart(v);
  edge->SetOriVsClass(KyrSubdBooleanTrue);
  model_->LinkOccurence(edge);
  // Model vertices of other bodies at the same point, as the meetings make in the container.
  KyrTestBrep first{factory_}, second{factory_};
  KyrVqVertex* classes[3] = {startVertex_, first.Vertex(KyrMathPoint(0, 0, 0)),
                             second.Vertex(KyrMathPoint(0, 0, 0))};
  ASSERT_NE(classes[1], classes[2]);
  ASSERT_NE(classes[1], startVertex_);
  for (int which : row.classes) {
    auto* placed = new KyrSubdIntersectionVertex();
    classes[which]->LinkOccurence(placed);
    placed->SetPositions(4, 4, 4, 4);
    v->LinkIsoDimContent(placed, 0);
  }
  std::set<KyrVqCell*> foreign;
  bool own = false;
  RunInConfiguredSession([&] {
    v->HomogenizeIntersectionVertices(nullptr, nullptr);
    for (KyrSubdOccurence* placed : ContentsOf(v)) {
      ASSERT_TRUE(KyrSubdOccurence::IsLive(placed));
      if (placed->GetClass() == startVertex_)
        own = true;
      else
        foreign.insert(placed->GetClass());
    }
  });
  ASSERT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(foreign.size(), row.foreignAfter);
  EXPECT_EQ(own, row.ownKept);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdBoundingVertexForeignClassRows,
    ::testing::Values(ForeignRow{"TwoForeignClasses", true, {1, 2}, 1, false},
                      ForeignRow{"OwnAndTwoForeignClasses", true, {0, 1, 2}, 1, true},
                      ForeignRow{"TwoForeignClassesAfterOthers", true, {1, 1, 0, 2}, 1, true},
                      ForeignRow{"OwnAndOneForeignClass", true, {0, 1}, 1, true},
                      ForeignRow{"OneForeignClassTwice", true, {1, 1}, 1, false},
                      ForeignRow{"PlainEdgeTwoForeignClasses", false, {1, 2}, 2, false}),
    [](const ::testing::TestParamInfo<ForeignRow>& info) { return info.param.name; });

}  // namespace

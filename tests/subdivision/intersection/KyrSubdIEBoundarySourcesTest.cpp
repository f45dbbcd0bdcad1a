// The boundary disconnection of an intersection edge carried to the confused edges projected
// onto it.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"

namespace {

struct SourceRow {
  const char* name;
  bool mapped;      // projected through a mapping
  bool otherModel;  // lying on another model edge than the intersection edge
  bool reported;    // receives the vertex at the edge's start
};

void PrintTo(const SourceRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIEBoundaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
    beside_ = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(10, 1, 0));
  }
  void TearDown() override { SetFactory(nullptr); }

  template <class Edge>
  Edge* OnModel(Edge* edge, KyrVqEdge* model) {
    return KyrSubdIntersectionTest::OnModel(edge, model, KyrSubdBooleanTrue);
  }
  // Places a vertex of a new model vertex at the start of `edge`.
  void PlaceAtStart(KyrSubdIntersectionEdge* edge) {
    auto* placed = new KyrSubdIntersectionVertex();
    placed->SetClass(brep_.Vertex(KyrMathPoint(0, 0, 0)));
    placed->SetCuttingKind(1);
    placed->LinkOnEdgeByKind(edge);
  }
  // Runs the boundary disconnection of `edge` in a session whose collector keeps what the cuts
  // use up; answers the owed member met, if any.
  std::string DisconnectBoundary(KyrSubdIntersectionEdge* edge) {
    std::string stop;
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep_.Body();
      parameters->_GarbageCollector = &garbage_;
      stop = KyrSubdIntersectionTest::OwedMemberOf(
          [&] { edge->DisconnectBoundary(KyrSubdBooleanFalse); });
      parameters->_GarbageCollector = nullptr;
    });
    return stop;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
  KyrVqEdge* beside_ = nullptr;
  KyrSubdGarbageCollector garbage_;
};

class KyrSubdIEBoundarySourcesTest : public KyrSubdIEBoundaryTest,
                                     public ::testing::WithParamInterface<SourceRow> {};

}  // namespace

// A vertex placed at the edge's start is reported onto every projected source but one that is
// projected through a mapping onto another model edge, and the source is cut at its start with
// the edge, which uses the image up.
TEST_P(KyrSubdIEBoundarySourcesTest, AVertexAtTheStart_ReachesTheSourcesThatShareItsPlace) {
  const SourceRow& row = GetParam();
  KyrVqEdge* sourceModel = row.otherModel ? beside_ : model_;
  auto* edge = OnModel(new KyrSubdIntersectionEdge(), model_);
  auto* source = OnModel(new KyrSubdConfusedEdge(), sourceModel);
  OnModel(new KyrSubdEdgeCurve(), sourceModel)->LinkIsoDimContent(source, 0);
  source->SetThisVsProjection(KyrSubdBooleanTrue);
  if (row.mapped) {
    source->SetProjectionDirection(new KyrMathDirection(0, 1, 0));
    source->SetProjectionMapping(new KyrMapX());
  }
  edge->LinkProjectionData(new KyrSubdProjectionData(nullptr, source));
  PlaceAtStart(edge);
  ASSERT_EQ(edge->GetStart()->GetIsoDimContentsCount(), 1);
  KyrSubdBoundingVertex* sourceStart = source->GetStart();
  const std::string stop = DisconnectBoundary(edge);
  ASSERT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  // The cut uses up the vertex at the edge's start and, on a source that received it, its image
  // there; no other start holds a vertex.
  EXPECT_EQ(garbage_.GetCount(), row.reported ? 2 : 1);
  EXPECT_EQ(source->GetStart(), sourceStart);
  EXPECT_EQ(sourceStart->GetIsoDimContentsCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, KyrSubdIEBoundarySourcesTest,
                         ::testing::Values(SourceRow{"PlainOnTheEdgesModel", false, false, true},
                                           SourceRow{"MappedOnTheEdgesModel", true, false, true},
                                           SourceRow{"MappedOnAnotherModel", true, true, false}),
                         [](const ::testing::TestParamInfo<SourceRow>& info) {
                           return std::string(info.param.name);
                         });

// The flattened intersection edge of the confused edge receives the vertex and is cut by its own
// recursion, which finds no flattened confused edge on it and so reports nothing back into the
// confused edge already cut; afterwards it names the confused edge again.
TEST_F(KyrSubdIEBoundaryTest, FlattenedEdgeOfTheConfusedEdge_IsCutAloneAndKeepsItsLink) {
  auto* edge = OnModel(new KyrSubdIntersectionEdge(), model_);
  auto* zone = OnModel(new KyrSubdConfusedEdge(), model_);
  OnModel(new KyrSubdEdgeCurve(), model_)->LinkIsoDimContent(zone, 0);
  edge->SetConfusedEdge(zone);
  zone->SetConfusedEdge(edge);
  auto* flattened = OnModel(new KyrSubdIntersectionEdge(), model_);
  zone->SetFlattenedIE(flattened);
  flattened->SetFlattenedCE(zone);
  PlaceAtStart(edge);
  ASSERT_EQ(DisconnectBoundary(edge), "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(flattened->GetFlattenedCE(), zone);
  EXPECT_EQ(zone->GetFlattenedIE(), flattened);
  // The vertex and its images on the confused edge and on the flattened edge are used up.
  EXPECT_EQ(garbage_.GetCount(), 3);
  for (KyrSubdEdge* e : {static_cast<KyrSubdEdge*>(edge), static_cast<KyrSubdEdge*>(zone),
                         static_cast<KyrSubdEdge*>(flattened)}) {
    EXPECT_EQ(e->GetStart()->GetIsoDimContentsCount(), 0);
  }
}

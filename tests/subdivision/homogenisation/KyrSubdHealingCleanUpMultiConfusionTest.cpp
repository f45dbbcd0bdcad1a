// The healing clean-up of a zone shrunk to one model vertex when the zone lies in a
// multi-confusion: held by a confused edge, the confused edges reported from that container go
// with the zone.

#include <gtest/gtest.h>

#include <algorithm>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// An edge curve that answers a face of its own, as a bounding edge of a face does.
class FacedEdge : public KyrSubdEdgeCurve {
 public:
  using KyrSubdEdgeCurve::KyrSubdEdgeCurve;
  KyrSubdBoundingFace* RetrieveFace() override { return face; }
  KyrSubdBoundingFace* face = nullptr;
};

class KyrSubdHealingCleanUpMultiConfusionTest : public ::testing::Test,
                                                public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
    edge_->GetStart()->SetClass(nullptr);
    edge_->GetEnd()->SetClass(nullptr);
    edge_->IsolateAndDelete();
    auto* faced = new FacedEdge(pline_, Point(0.0), Point(1.0));
    faced->face = &face_;
    edge_ = faced;
    edge_->GetStart()->SetClass(ModelVertex());
    edge_->GetEnd()->SetClass(ModelVertex());
  }
  void TearDown() override {
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSubdFaceSurface face_;
};

// The container of the zone and the confused edge reported from it are isolated and collected
// with the zone; the interval goes, its second limit replaced by the first.
TEST_F(KyrSubdHealingCleanUpMultiConfusionTest, ConfusedContainer_ItsReportChainGoesWithTheZone) {
  KyrSubdIntersectionVertex* a = Linked(0.3);
  KyrSubdIntersectionVertex* a2 = Vertex(edge_, 7, 0.3, a->GetVqVertex());
  KyrSubdIntersectionVertex* c = Linked(0.6);
  auto* container = new KyrSubdConfusedEdge();
  auto* reported = new KyrSubdConfusedEdge();
  KyrSubdConfusedEdge::MergeConfusionRings(container, reported);
  ASSERT_EQ(container->GetReport(), reported);
  auto* zone = new KyrSubdConfusedEdge();
  KyrVqEdge* model = ModelEdge();
  model->SetGeometry(curve_, 1);
  model->LinkOccurence(zone);
  zone->SetOriVsClass(KyrSubdBooleanTrue);
  container->LinkIsoDimContent(zone, 0);
  zone->CreateLimitVertices(pline_, a, a2, KyrSubdBooleanTrue);
  zone->GetStart()->SetSupportPoint(Point(0.3));
  zone->GetEnd()->SetSupportPoint(Point(0.3));
  ASSERT_EQ(zone->GetContainer(), container);

  KyrSubdHomogenizationTable table(edge_, 1);
  table.AddInterval(a, a2, 0)->Confusion = zone;
  table.AddInterval(a2, c, 1);
  KyrSubdGarbageCollector garbage;
  InSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_OperationType = KyrSubdOperationHealing;
    parameters->_GarbageCollector = &garbage;
    table.CleanDegenerateForHealing();
    EXPECT_EQ(container->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
    EXPECT_EQ(reported->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
    EXPECT_EQ(zone->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
    EXPECT_EQ(a2->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(table.GetIntervals().GetCount(), 1);
  EXPECT_EQ(table.GetIntervals()[0]->InfLimit, a);
  EXPECT_EQ(table.GetIntervals()[0]->SupLimit, c);
  EXPECT_EQ(a->HasConfusionLimit(), KyrSubdBooleanFalse);
  // The collector deletes what it holds: the fixture forgets it.
  if (KyrVqVertex* vertex = a2->GetVqVertex()) vertex->RemoveOccurence(a2, 0);
  Forget(a2);
  garbage.Flush();
}

// Held by an intersection edge whose twin's confused edge has no edge reported from it, the
// zone is destroyed and the two intersection edges stop being twins; a twin whose confused edge
// has a report keeps its twin.
TEST_F(KyrSubdHealingCleanUpMultiConfusionTest, IntersectionContainer_TwinsPartWhenTheTwinIsAlone) {
  for (bool alone : {true, false}) {
    SCOPED_TRACE(alone ? "alone" : "with a report");
    KyrSubdIntersectionVertex* a = Linked(0.3);
    KyrSubdIntersectionVertex* a2 = Vertex(edge_, 7, 0.3, a->GetVqVertex());
    KyrSubdIntersectionVertex* c = Linked(0.6);
    KyrSubdIntersectionEdge container;
    KyrSubdIntersectionEdge twin;
    container.SetInter(&twin);
    twin.SetInter(&container);
    KyrSubdConfusedEdge twinConfused;
    KyrSubdConfusedEdge other;
    if (!alone) KyrSubdConfusedEdge::MergeConfusionRings(&twinConfused, &other);
    twin.SetConfusedEdge(&twinConfused);
    auto* zone = new KyrSubdConfusedEdge();
    KyrVqEdge* model = ModelEdge();
    model->SetGeometry(curve_, 1);
    model->LinkOccurence(zone);
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    container.LinkIsoDimContent(zone, 0);
    zone->CreateLimitVertices(pline_, a, a2, KyrSubdBooleanTrue);
    zone->GetStart()->SetSupportPoint(Point(0.3));
    zone->GetEnd()->SetSupportPoint(Point(0.3));

    KyrSubdHomogenizationTable table(edge_, 1);
    table.AddInterval(a, a2, 0)->Confusion = zone;
    table.AddInterval(a2, c, 1);
    KyrSubdGarbageCollector garbage;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_OperationType = KyrSubdOperationHealing;
      parameters->_GarbageCollector = &garbage;
      table.CleanDegenerateForHealing();
      EXPECT_EQ(zone->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
      parameters->_GarbageCollector = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(container.GetInter(), alone ? nullptr : &twin);
    EXPECT_EQ(twin.GetInter(), alone ? nullptr : &container);
    ASSERT_EQ(table.GetIntervals().GetCount(), 1);
    EXPECT_EQ(table.GetIntervals()[0]->InfLimit, a);
    if (KyrVqVertex* vertex = a2->GetVqVertex()) vertex->RemoveOccurence(a2, 0);
    Forget(a2);
    garbage.Flush();
    twin.SetConfusedEdge(nullptr);
    container.SetInter(nullptr);
    twin.SetInter(nullptr);
    if (!alone) {
      twinConfused.LeaveReportRing();
      other.LeaveReportRing();
    }
  }
}

}  // namespace

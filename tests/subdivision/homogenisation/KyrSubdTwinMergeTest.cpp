// The pairing of two twin tables whose matching intervals both carry a confused edge: when
// neither confused edge's ring already holds one on the other edge, the two are merged into one
// confusion; when the ring already joins them, the pair is left as it is.

#include <gtest/gtest.h>

#include <string>

#include "KyrNotYetBuilt.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"

namespace {

KyrSubdBoolean SameParameter(KyrSubdIntersectionVertex* x, KyrSubdIntersectionVertex* y) {
  KyrCrvParam px, py;
  x->GetCurveParameter(px);
  y->GetCurveParameter(py);
  return px.GetParam() == py.GetParam() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Two twin edge curves on one line, each with a zone [0.2, 0.6] (a confused edge between two
// limits of its own model edge) followed by a gap [0.6, 0.8] in its table. The edges lie in no
// face, so they have no common shell and no loop: the pair goes to the ring test.
class KyrSubdTwinMergeTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  struct Side {
    KyrSubdEdge* edge = nullptr;
    KyrSubdConfusedEdge* zone = nullptr;
    KyrVqEdge* model = nullptr;
    KyrSubdHomogenizationTable* table = nullptr;
  };

  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdHomogenizationTable::SetConfusionTest(&SameParameter);
    SetUpEdge();
    twin_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    mine_ = MakeSide(edge_);
    theirs_ = MakeSide(twin_);
  }
  void TearDown() override {
    for (Side* s : {&mine_, &theirs_}) {
      delete s->table;
      s->zone->LeaveReportRing();
      if (KyrVqEdge* model = s->zone->GetVqEdge()) model->RemoveOccurence(s->zone, 0);
      s->edge->UnlinkIsoDimContent(s->zone, 0);
      // The zone's limit vertices were given their limits directly, which holds no corner link
      // on the limits: they forget them before the zone goes with them.
      for (KyrSubdBoundingVertex* end : {s->zone->GetStart(), s->zone->GetEnd()})
        if (KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr)
          limit->SetLimit(nullptr);
      KyrSubdOccurence* zone = s->zone;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(zone);
    }
    TearDownEdge();
    twin_->IsolateAndDelete();
  }

  Side MakeSide(KyrSubdEdge* on) {
    Side s;
    s.edge = on;
    s.zone = new KyrSubdConfusedEdge();
    s.model = ModelEdge();
    s.model->LinkOccurence(s.zone);
    on->LinkIsoDimContent(s.zone, 0);
    auto* start = new KyrSubdConfusionLimitVertex();
    auto* end = new KyrSubdConfusionLimitVertex();
    s.zone->LinkStart(start);
    s.zone->LinkEnd(end);
    KyrSubdIntersectionVertex* a = Vertex(on, 7, 0.2);
    KyrSubdIntersectionVertex* b = Vertex(on, 7, 0.6);
    start->SetLimit(a);
    end->SetLimit(b);
    s.table = new KyrSubdHomogenizationTable(on, 1);
    s.table->Fill(KyrSubdHomogenizationInterval::CreateForEdge(s.zone));
    s.table->AddInterval(b, Vertex(on, 7, 0.8), 1);
    return s;
  }

  KyrSubdEdgeCurve* twin_ = nullptr;
  Side mine_, theirs_;
};

}  // namespace

// Zones of one stretch on the two sides, strangers to each other and without intersection
// edges: the pairing merges them into one confusion, one report ring on one model edge, whose
// points both zones' limits now take.
TEST_F(KyrSubdTwinMergeTest, StrangerZones_EndInOneRingOnOneModelEdge) {
  for (Side* s : {&mine_, &theirs_}) {
    s->edge->SetOriVsClass(KyrSubdBooleanTrue);
    s->zone->SetOriVsClass(KyrSubdBooleanTrue);
  }
  mine_.zone->GetStart()->SetSupportPoint(Point(0.2));
  mine_.zone->GetEnd()->SetSupportPoint(Point(0.6));
  EXPECT_EQ(mine_.table->HomogenizeWithTwin(theirs_.table, edge_, twin_, 1, nullptr, nullptr),
            KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(mine_.zone->GetReport(), theirs_.zone);
  EXPECT_EQ(theirs_.zone->GetReport(), mine_.zone);
  EXPECT_EQ(theirs_.zone->GetVqEdge(), mine_.model);
  EXPECT_EQ(mine_.model->GetSubdEdgesCount(), 2);
  EXPECT_EQ(theirs_.zone->GetStart()->GetSupportPoint(), mine_.zone->GetStart()->GetSupportPoint());
  EXPECT_EQ(theirs_.zone->GetEnd()->GetSupportPoint(), mine_.zone->GetEnd()->GetSupportPoint());
}

// Zones already in one report ring: nothing is merged, and the paired gaps leave both tables.
TEST_F(KyrSubdTwinMergeTest, ZonesInOneRing_AreLeftAndThePairedGapsGo) {
  KyrSubdConfusedEdge::MergeConfusionRings(mine_.zone, theirs_.zone);
  EXPECT_EQ(mine_.table->HomogenizeWithTwin(theirs_.table, edge_, twin_, 1, nullptr, nullptr),
            KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  for (Side* s : {&mine_, &theirs_}) {
    ASSERT_EQ(s->table->GetIntervals().GetCount(), 1);
    EXPECT_EQ(s->table->GetIntervals()[0]->Confusion, s->zone);
  }
}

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

// Against each other (relative orientation -1) interval 0 of this side pairs with the last of the
// twin's: the twin table [gap, zone] meets [zone, gap] zone to zone and gap to gap, so the zones
// (in one ring) stay and the gaps leave both tables.
TEST_F(KyrSubdTwinMergeTest, AgainstEachOther_TheFirstIntervalPairsWithTheTwinsLast) {
  KyrSubdConfusedEdge::MergeConfusionRings(mine_.zone, theirs_.zone);
  KyrSubdIntersectionVertex* zoneStart = theirs_.zone->GetStart()->CastToCLV()->GetLimit();
  ASSERT_NE(zoneStart, nullptr);
  delete theirs_.table;
  theirs_.table = new KyrSubdHomogenizationTable(twin_, 1);
  theirs_.table->AddInterval(Vertex(twin_, 7, 0.05), zoneStart, 0);
  theirs_.table->Fill(KyrSubdHomogenizationInterval::CreateForEdge(theirs_.zone));
  ASSERT_EQ(theirs_.table->GetIntervals().GetCount(), 2);
  ASSERT_EQ(theirs_.table->GetIntervals()[0]->Confusion, nullptr);
  ASSERT_EQ(theirs_.table->GetIntervals()[1]->Confusion, theirs_.zone);
  EXPECT_EQ(mine_.table->HomogenizeWithTwin(theirs_.table, edge_, twin_, -1, nullptr, nullptr),
            KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  for (Side* s : {&mine_, &theirs_}) {
    ASSERT_EQ(s->table->GetIntervals().GetCount(), 1);
    EXPECT_EQ(s->table->GetIntervals()[0]->Confusion, s->zone);
  }
  EXPECT_EQ(mine_.zone->GetReport(), theirs_.zone) << "no zone was reported anew";
}

namespace {

// A zone on the twin's side only: this side's table holds two gaps over the same stretches,
// bounded by the reports of the twin zone's limits. The twin zone is reported onto this edge at
// the paired interval, and the new confused edge joins the twin zone's ring; the paired gaps
// after it leave both tables.
TEST_F(KyrSubdTwinMergeTest, OneSidedZone_IsReportedAtThePairedIntervalInTheSameRing) {
  for (Side* s : {&mine_, &theirs_}) {
    s->edge->SetOriVsClass(KyrSubdBooleanTrue);
    s->zone->SetOriVsClass(KyrSubdBooleanTrue);
  }
  KyrSubdIntersectionVertex* twinStart = theirs_.zone->GetStart()->CastToCLV()->GetLimit();
  KyrSubdIntersectionVertex* twinEnd = theirs_.zone->GetEnd()->CastToCLV()->GetLimit();
  ASSERT_NE(twinStart, nullptr);
  ASSERT_NE(twinEnd, nullptr);
  KyrSubdIntersectionVertex* start = Vertex(edge_, 7, 0.2);
  KyrSubdIntersectionVertex* end = Vertex(edge_, 7, 0.6);
  start->MergeReportRings(twinStart);
  end->MergeReportRings(twinEnd);
  KyrSubdIntersectionVertex* last = mine_.table->GetIntervals()[1]->SupLimit;
  delete mine_.table;
  mine_.table = new KyrSubdHomogenizationTable(edge_, 1);
  mine_.table->AddInterval(start, end, 0);
  mine_.table->AddInterval(end, last, 1);
  ASSERT_EQ(mine_.table->GetIntervals().GetCount(), 2);
  ASSERT_EQ(mine_.table->GetIntervals()[0]->Confusion, nullptr);

  EXPECT_EQ(mine_.table->HomogenizeWithTwin(theirs_.table, edge_, twin_, 1, nullptr, nullptr),
            KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(mine_.table->GetIntervals().GetCount(), 1);
  ASSERT_EQ(theirs_.table->GetIntervals().GetCount(), 1);
  KyrSubdConfusedEdge* reported = mine_.table->GetIntervals()[0]->Confusion;
  ASSERT_NE(reported, nullptr);
  EXPECT_NE(reported, mine_.zone);
  EXPECT_EQ(reported->GetContainer(), edge_);
  EXPECT_EQ(theirs_.table->GetIntervals()[0]->Confusion, theirs_.zone);
  EXPECT_EQ(reported->GetReport(), theirs_.zone);
  EXPECT_EQ(theirs_.zone->GetReport(), reported);
  // The new confused edge leaves with its ring and its limits.
  reported->LeaveReportRing();
  KyrSubdOccurence* dead = reported;
  dead->IsolateAndDelete();
  start->LeaveReportRing();
  end->LeaveReportRing();
}

}  // namespace

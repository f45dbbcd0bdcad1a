// The move of a report ring's vertex links onto another ring of one confusion: the edges bounded
// at this ring's intersection vertices and the limits of other confused edges held there pass to
// the matching vertices of the other ring, each edge's vertex naming its new intersection vertex;
// when any pair of members does not fit, nothing moves.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrOrxPool.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
const char* const kPools[] = {"KyrSubdConfusedEdge", "KyrSubdIntersectionVertex",
                              "KyrSubdConfusionLimitVertex"};

KyrSubdIntersectionVertex* StartOf(KyrSubdConfusedEdge* e) { return e->GetExtremityLimit(1); }
KyrSubdIntersectionVertex* EndOf(KyrSubdConfusedEdge* e) { return e->GetExtremityLimit(-1); }
KyrSubdConfusionLimitVertex* StartLimit(KyrSubdConfusedEdge* e) { return e->GetStart()->CastToCLV(); }

// Two rings of one confusion, A = {a1, a2} and B = {b1, b2}, each member in a container of its
// own. What A's vertices hold for others: an edge bounded at a1's start vertex (its start link)
// and the start limit of a stranger confused edge in corner 2 of a2's end vertex.
class KyrSubdRingVertexLinks : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    SetFactory(&factory_);
    for (int i = 0; i < 3; ++i) live_[i] = KyrOrxPoolStats::Live(kPools[i]);
    for (KyrSubdConfusedEdge*& e : a_) e = Zone();
    for (KyrSubdConfusedEdge*& e : b_) e = Zone();
    Ring(a_[0], a_[1]);
    Ring(b_[0], b_[1]);
    bounded_ = Carrier();
    StartOf(a_[0])->LinkBoundingVertex(bounded_->GetStart());
    stranger_ = Zone();
    Hand(StartLimit(stranger_), EndOf(a_[1]), 2);
  }
  void TearDown() override {
    KyrSubdGarbageCollector collector;
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &collector;
      for (KyrSubdConfusedEdge* e : zones_) {
        e->SetReport(nullptr);
        for (int side : {1, -1})
          if (KyrSubdIntersectionVertex* v = e->GetExtremityLimit(side)) v->UnlinkBoundingVertices();
      }
      for (KyrSubdConfusedEdge* e : zones_) {
        KyrSubdOccurence* occurrence = e;
        e->Destroy(nullptr);
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
      for (KyrSubdIntersectionVertex* v : orphans_) {
        KyrSubdOccurence* occurrence = v;
        v->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
      collector.Flush();
      parameters->_GarbageCollector = nullptr;
    });
    // The containers are no model's: outside a session they may go.
    for (KyrSubdEdgeCurve* carrier : carriers_) {
      KyrSubdOccurence* occurrence = carrier;
      carrier->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(KyrOrxPoolStats::Live(kPools[i]), live_[i]) << kPools[i];
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // What the rows of a table reach through the fixture.
 public:
  KyrSubdEdgeCurve* Carrier() {
    auto* carrier = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    carriers_.push_back(carrier);
    return carrier;
  }
  // A confused edge over the line with two intersection vertices of its own, in a new container.
  KyrSubdConfusedEdge* Zone() {
    auto* e = new KyrSubdConfusedEdge(pline_, Point(0.2), Point(0.8), T);
    Carrier()->LinkIsoDimContent(e, 0);
    zones_.push_back(e);
    return e;
  }
  static void Ring(KyrSubdConfusedEdge* first, KyrSubdConfusedEdge* second) {
    first->SetReport(second);
    second->SetReport(first);
  }
  // `limit` leaves the vertex it is bound to for `corner` of `vertex`; the vertex left holding
  // nothing is collected at the end.
  void Hand(KyrSubdConfusionLimitVertex* limit, KyrSubdIntersectionVertex* vertex, int corner) {
    KyrSubdIntersectionVertex* from = limit->GetLimit();
    from->ReplaceConfusionLimit(from->FindConfusionLimitCorner(limit), nullptr);
    limit->SetLimit(nullptr);
    vertex->SetConfusionLimit(corner, limit);
    if (from->HasConfusionLimit() != T) orphans_.push_back(from);
  }
  // Where the edge bounded at a1's start vertex and the stranger's limit are, and whether every
  // member's own limits stayed in their vertices' corners.
  void ExpectHeldBy(KyrSubdIntersectionVertex* linked, KyrSubdIntersectionVertex* limited) {
    KyrSubdBoundingVertex* bounding = bounded_->GetStart();
    EXPECT_EQ(linked->GetBoundingLink(1), bounding);
    EXPECT_EQ(bounding->GetTwinData()->GetInter(), linked) << "the edge knows its vertex";
    EXPECT_EQ(limited->GetSetConfusionLimit(2), StartLimit(stranger_));
    EXPECT_EQ(StartLimit(stranger_)->GetLimit(), limited);
    for (KyrSubdIntersectionVertex* v : {StartOf(a_[0]), StartOf(b_[0])}) {
      if (v != linked) {
        EXPECT_NE(v->GetBoundingLink(1), bounding);
      }
    }
    for (KyrSubdIntersectionVertex* v : {EndOf(a_[1]), EndOf(b_[1])}) {
      if (v != limited) {
        EXPECT_NE(v->GetSetConfusionLimit(2), StartLimit(stranger_));
      }
    }
    for (KyrSubdConfusedEdge* e : {a_[0], a_[1], b_[0], b_[1]}) {
      EXPECT_EQ(StartOf(e)->GetSetConfusionLimit(StartOf(e)->FindConfusionLimitCorner(
                    StartLimit(e))),
                StartLimit(e))
          << "own limits stay";
      EXPECT_EQ(EndOf(e)->GetSetConfusionLimit(3), e->GetEnd()->CastToCLV());
    }
  }

  KyrSubdConfusedEdge* a_[2] = {};
  KyrSubdConfusedEdge* b_[2] = {};
  KyrSubdConfusedEdge* stranger_ = nullptr;
  KyrSubdEdgeCurve* bounded_ = nullptr;
  std::vector<KyrSubdConfusedEdge*> zones_;
  std::vector<KyrSubdEdgeCurve*> carriers_;
  std::vector<KyrSubdIntersectionVertex*> orphans_;
  long live_[3] = {};
  // What a row spoils and gives back before the clean-up.
  KyrSubdConfusionLimitVertex* unbound_ = nullptr;
  KyrSubdIntersectionVertex* unboundVertex_ = nullptr;
  KyrSubdIntersectionEdge* strangeContainer_ = nullptr;
  KyrSubdOccurence* home_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdRingVertexLinks, FittingRings_HandTheLinksAndForeignLimitsToTheOtherRing) {
  EXPECT_EQ(a_[0]->TransferRingVertexLinks(b_[0]), T);
  ExpectHeldBy(StartOf(b_[0]), EndOf(b_[1]));
  EXPECT_EQ(a_[0]->GetReport(), a_[1]) << "the rings themselves stay";
  EXPECT_EQ(b_[0]->GetReport(), b_[1]);
}

// One vertex standing at the same end of a member of each ring: there is nothing to move there.
TEST_F(KyrSubdRingVertexLinks, AVertexSharedByBothRings_StaysWithWhatItHolds) {
  KyrSubdIntersectionVertex* shared = StartOf(a_[0]);
  Hand(StartLimit(b_[0]), shared, 1);
  EXPECT_EQ(a_[0]->TransferRingVertexLinks(b_[0]), T);
  EXPECT_EQ(shared->GetBoundingLink(1), bounded_->GetStart());
  EXPECT_EQ(EndOf(b_[1])->GetSetConfusionLimit(2), StartLimit(stranger_));
  EXPECT_EQ(shared->GetSetConfusionLimit(1), StartLimit(b_[0]));
  Hand(StartLimit(b_[0]), orphans_.back(), 0);  // back, for the clean-up
  orphans_.pop_back();
}

// Each way of not fitting answers FALSE and leaves every link and limit where it was.
TEST_F(KyrSubdRingVertexLinks, EachMisfit_AnswersFalseAndMovesNothing) {
  struct Row {
    const char* name;
    std::function<KyrSubdConfusedEdge*(KyrSubdRingVertexLinks&)> spoil;  // answers B's start
  };
  const Row rows[] = {
      {"B's start missing", [](KyrSubdRingVertexLinks&) -> KyrSubdConfusedEdge* { return nullptr; }},
      {"B's start collected",
       [](KyrSubdRingVertexLinks& t) {
         KyrSubdConfusedEdge* gone = t.Zone();
         t.zones_.pop_back();
         t.carriers_.back()->UnlinkIsoDimContent(gone, 0);
         KyrSubdGarbageCollector collector;
         KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
           parameters->_GarbageCollector = &collector;
           gone->Destroy(nullptr);
           KyrSubdOccurence* occurrence = gone;
           KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
           EXPECT_EQ(t.a_[0]->TransferRingVertexLinks(gone), F);
           parameters->_GarbageCollector = nullptr;
           collector.Flush();
         });
         return static_cast<KyrSubdConfusedEdge*>(nullptr);
       }},
      {"a start link on both sides",
       [](KyrSubdRingVertexLinks& t) {
         StartOf(t.b_[0])->LinkBoundingVertex(t.Carrier()->GetStart());
         return t.b_[0];
       }},
      {"B's vertex holds a limit in the corner of the foreign one",
       [](KyrSubdRingVertexLinks& t) {
         t.Hand(StartLimit(t.Zone()), EndOf(t.b_[1]), 2);
         return t.b_[0];
       }},
      {"two vertices of A onto one vertex of B",
       [](KyrSubdRingVertexLinks& t) {
         StartOf(t.a_[1])->LinkBoundingVertex(t.Carrier()->GetStart());
         t.Hand(StartLimit(t.b_[1]), StartOf(t.b_[0]), 1);
         return t.b_[0];
       }},
      {"B's ring is longer",
       [](KyrSubdRingVertexLinks& t) {
         KyrSubdConfusedEdge* third = t.Zone();
         t.b_[1]->SetReport(third);
         third->SetReport(t.b_[0]);
         return t.b_[0];
       }},
      {"B alone", [](KyrSubdRingVertexLinks& t) {
         KyrSubdConfusedEdge* alone = t.Zone();
         return alone;
       }},
      {"containers of two kinds",
       [](KyrSubdRingVertexLinks& t) {
         KyrSubdConfusedEdge* e = t.b_[1];
         t.home_ = e->GetContainer();
         t.home_->UnlinkIsoDimContent(e, 0);
         auto* other = new KyrSubdIntersectionEdge();
         other->LinkIsoDimContent(e, 0);
         t.strangeContainer_ = other;
         return t.b_[0];
       }},
      {"a member's end unbound",
       [](KyrSubdRingVertexLinks& t) {
         t.unbound_ = t.b_[1]->GetEnd()->CastToCLV();
         t.unboundVertex_ = t.unbound_->GetLimit();
         t.unbound_->SetLimit(nullptr);
         return t.b_[0];
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    zones_.clear();
    carriers_.clear();
    orphans_.clear();
    SetUp();
    KyrSubdConfusedEdge* b = row.spoil(*this);
    EXPECT_EQ(a_[0]->TransferRingVertexLinks(b), F);
    if (unbound_) unbound_->SetLimit(unboundVertex_);
    unbound_ = nullptr;
    ExpectHeldBy(StartOf(a_[0]), EndOf(a_[1]));
    if (strangeContainer_) {
      strangeContainer_->UnlinkIsoDimContent(b_[1], 0);
      home_->LinkIsoDimContent(b_[1], 0);
      KyrSubdOccurence* occurrence = strangeContainer_;
      strangeContainer_->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      strangeContainer_ = nullptr;
    }
  }
}

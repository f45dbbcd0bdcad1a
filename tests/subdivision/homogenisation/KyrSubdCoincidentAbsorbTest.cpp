// Two coincident confused edges on one edge: which of them goes (destroyed here, or dropped by
// the caller), by their partners and their redundancy marks, and the hand-over of a partner's
// linked edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kAbort = 0x2000d;

class KyrSubdCoincidentAbsorbTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    edge_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  }
  void TearDown() override {
    for (KyrSubdConfusedEdge* zone : zones_) {
      if (KyrSubdEdge* partner = zone->GetConfusedEdge()) {
        partner->SetConfusedEdge(nullptr);
        zone->SetConfusedEdge(nullptr);
      }
      zone->SetProjectionResult(nullptr);
      zone->SetCollectorMark(0);
      edge_->UnlinkIsoDimContent(zone, 0);
      // The zone goes with its limit vertices, which let go of their intersection vertices.
      KyrSubdOccurence* released = zone;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
    }
    for (KyrSubdIntersectionEdge* edge : partners_) edge->IsolateAndDelete();
    ReleaseVertices();
    edge_->IsolateAndDelete();
  }

  // A zone on the edge over [0.1, 0.3] whose limit vertices and intersection vertices hold each
  // other.
  KyrSubdConfusedEdge* Zone() {
    auto* zone = new KyrSubdConfusedEdge();
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    edge_->LinkIsoDimContent(zone, 0);
    zone->CreateLimitVertices(pline_, Vertex(edge_, 7, 0.1), Vertex(edge_, 7, 0.3),
                              KyrSubdBooleanTrue);
    zone->GetStart()->SetSupportPoint(Point(0.1));
    zone->GetEnd()->SetSupportPoint(Point(0.3));
    zones_.push_back(zone);
    return zone;
  }
  KyrSubdIntersectionEdge* Edge() {
    auto* edge = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    partners_.push_back(edge);
    return edge;
  }
  KyrSubdIntersectionEdge* Partner(KyrSubdConfusedEdge* zone) {
    KyrSubdIntersectionEdge* edge = Edge();
    edge->SetConfusedEdge(zone);
    zone->SetConfusedEdge(edge);
    return edge;
  }
  // Runs the absorption of `b` into `a` in a session with a garbage collector; the objects the
  // collector took are left out of the fixture's clean-up.
  int Absorb(KyrSubdConfusedEdge* a, KyrSubdConfusedEdge*& b, int& status) {
    int result = 0;
    KyrSubdGarbageCollector garbage;
    KyrSubdArrayOccurenceP cuttings;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &garbage;
      result = a->AbsorbCoincidentConfusedEdge(b, &cuttings, status);
      parameters->_GarbageCollector = nullptr;
    });
    Forget(garbage);
    return result;
  }
  void Forget(KyrSubdGarbageCollector&) {
    for (auto it = zones_.begin(); it != zones_.end();)
      it = (*it)->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue ? zones_.erase(it)
                                                                              : it + 1;
    for (auto it = partners_.begin(); it != partners_.end();)
      it = (*it)->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue
               ? partners_.erase(it)
               : it + 1;
    const std::vector<KyrSubdIntersectionVertex*> made = made_;
    for (KyrSubdIntersectionVertex* v : made)
      if (v->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue)
        KyrSubdLineFixture::Forget(v);
  }

  KyrSubdEdgeCurve* edge_ = nullptr;
  std::vector<KyrSubdConfusedEdge*> zones_;
  std::vector<KyrSubdIntersectionEdge*> partners_;
};

// Without two intersection edges the partners decide: an edge without partner against one with
// a partner is the one to go; two without partners keep the first unless only the second has a
// projection edge (the first is then dropped by the caller and the second left untouched).
TEST_F(KyrSubdCoincidentAbsorbTest, ByTheirPartners_TheOneWithoutGoes) {
  struct Row {
    const char* name;
    bool partnerA, partnerB, projectionB;
    int result, status;  // 2: this edge is to be dropped; status 2: the other was destroyed
  };
  const Row rows[] = {
      {"neither partner", false, false, false, 1, 2},
      {"only the other has a projection edge", false, false, true, 2, 1},
      {"only this edge has a partner", true, false, false, 1, 2},
      {"only the other has a partner", false, true, false, 2, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* a = Zone();
    KyrSubdConfusedEdge* b = Zone();
    if (row.partnerA) Partner(a);
    if (row.partnerB) Partner(b);
    if (row.projectionB) b->SetProjectionResult(Edge());
    KyrSubdConfusedEdge* other = b;
    int status = 0;
    EXPECT_EQ(Absorb(a, other, status), row.result);
    EXPECT_EQ(status, row.status);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    if (row.status == 2) {
      EXPECT_EQ(other, nullptr);
      EXPECT_EQ(std::find(zones_.begin(), zones_.end(), b), zones_.end()) << "collected";
    } else {
      EXPECT_EQ(other, b);
      EXPECT_TRUE(KyrSubdOccurence::IsLive(b));
    }
    EXPECT_TRUE(KyrSubdOccurence::IsLive(a));
  }
}

// A reference mark against an edge without intersection edge is refused, unless that edge is a
// coupling merged curve.
TEST_F(KyrSubdCoincidentAbsorbTest, AMarkAgainstAPlainPartner_IsRefused) {
  KyrSubdConfusedEdge* a = Zone();
  KyrSubdConfusedEdge* b = Zone();
  b->SetRedondancyReference(KyrSubdBooleanTrue);
  int status = 0;
  KyrSubdConfusedEdge* other = b;
  EXPECT_EQ(SubdCodeOf([&] { Absorb(a, other, status); }), kAbort);

  KyrSubdConfusedEdge* c = Zone();
  KyrSubdConfusedEdge* d = Zone();
  KyrSubdIntersectionEdge* coupling = Partner(d);
  c->SetRedondancyReference(KyrSubdBooleanTrue);
  other = d;
  EXPECT_EQ(SubdCodeOf([&] { Absorb(c, other, status); }), kAbort);
  coupling->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
  EXPECT_EQ(Absorb(c, other, status), 2);
}

// Two intersection edges without linked edges: the marks choose the kept confusion. Keeping this
// edge lets the other go with its intersection edge (status 2: neither is left behind, since a
// confused edge without partner and outside every ring would stay on the edge as a cutting
// nobody answers for); keeping the other answers 2 and leaves it its partner.
TEST_F(KyrSubdCoincidentAbsorbTest, TwoIntersectionEdges_TheMarksChoose) {
  struct Row {
    const char* name;
    KyrSubdBoolean markA, markB;
    int result, status;
  };
  const Row rows[] = {
      {"this edge marked", KyrSubdBooleanTrue, KyrSubdBooleanFalse, 1, 2},
      {"both marked", KyrSubdBooleanTrue, KyrSubdBooleanTrue, 1, 2},
      {"the other marked", KyrSubdBooleanFalse, KyrSubdBooleanTrue, 2, 1},
      {"neither, no limits", KyrSubdBooleanFalse, KyrSubdBooleanFalse, 1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* a = Zone();
    KyrSubdConfusedEdge* b = Zone();
    KyrSubdIntersectionEdge* ieA = Partner(a);
    KyrSubdIntersectionEdge* ieB = Partner(b);
    a->SetRedondancyReference(row.markA);
    b->SetRedondancyReference(row.markB);
    KyrSubdConfusedEdge* other = b;
    int status = 0;
    EXPECT_EQ(Absorb(a, other, status), row.result);
    EXPECT_EQ(status, row.status);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_TRUE(KyrSubdOccurence::IsLive(a));
    EXPECT_EQ(a->GetConfusedEdge(), ieA);
    if (row.result == 1) {
      EXPECT_EQ(other, nullptr);
      EXPECT_EQ(std::find(zones_.begin(), zones_.end(), b), zones_.end()) << "collected";
      EXPECT_EQ(std::find(partners_.begin(), partners_.end(), ieB), partners_.end())
          << "collected";
    } else {
      EXPECT_EQ(other, b);
      EXPECT_TRUE(KyrSubdOccurence::IsLive(b));
      EXPECT_EQ(b->GetConfusedEdge(), ieB);
    }
  }
}

// Two intersection edges with linked edges: the kept one absorbs the other's side positions
// (without initial orders it forgets its own: all UNKNOWN), and a lone confusion partnering the
// absorbed edge's linked edge is set aside on the kept confused edge, its partner links cut.
TEST_F(KyrSubdCoincidentAbsorbTest, AbsorbIntoConfusedEdge_SetsTheLinkedEdgesLoneConfusionAside) {
  KyrSubdConfusedEdge* k = Zone();
  KyrSubdConfusedEdge* d = Zone();
  KyrSubdConfusedEdge* lone = Zone();
  KyrSubdIntersectionEdge* ieK = Partner(k);
  KyrSubdIntersectionEdge* ieD = Partner(d);
  KyrSubdIntersectionEdge* interK = Edge();
  KyrSubdIntersectionEdge* interD = Partner(lone);
  ieK->SetInter(interK);
  interK->SetInter(ieK);
  ieD->SetInter(interD);
  interD->SetInter(ieD);
  ieK->SetPositions(0, 1, 0, 1);
  KyrSubdBoolean rel = KyrSubdBooleanTrue;
  KyrSubdBoolean degenerate = KyrSubdBooleanFalse;
  KyrSubdConfusedEdge::AbsorbIntoConfusedEdge(k, d, ieK, ieD, rel, degenerate);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(ieK->GetBeforVsBefor(), 4);
  EXPECT_EQ(interK->GetBeforVsBefor(), 4);
  EXPECT_EQ(k->GetPotentiallyRemoved(), lone);
  EXPECT_EQ(lone->GetConfusedEdge(), nullptr);
  EXPECT_EQ(interD->GetConfusedEdge(), nullptr);
  EXPECT_EQ(d->GetConfusedEdge(), ieD) << "the caller lets the absorbed edge go";
  EXPECT_EQ(degenerate, KyrSubdBooleanFalse);
  k->SetPotentiallyRemoved(nullptr);
  for (KyrSubdIntersectionEdge* e : {ieK, interK, ieD, interD}) e->SetInter(nullptr);

  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdConfusedEdge::AbsorbIntoConfusedEdge(k, d, ieK, nullptr, rel, degenerate);
            }),
            kAbort);
}

// The hand-over of the partner's linked edge: it leaves the partner for the given edge when
// that one has none; the intersection vertices at the confusion's ends lose their edge links.
TEST_F(KyrSubdCoincidentAbsorbTest, TransferInter_HandsTheLinkedEdgeOver) {
  KyrSubdConfusedEdge* b = Zone();
  KyrSubdIntersectionEdge* partner = Partner(b);
  KyrSubdIntersectionEdge* twin = Edge();
  partner->SetInter(twin);
  twin->SetInter(partner);
  KyrSubdIntersectionEdge* taker = Edge();
  b->TransferInter(taker);
  EXPECT_EQ(partner->GetInter(), nullptr);
  EXPECT_EQ(taker->GetInter(), twin);
  EXPECT_EQ(twin->GetInter(), taker);

  // An edge that has a linked edge of its own keeps it; the partner's goes free.
  KyrSubdIntersectionEdge* second = Edge();
  taker->SetInter(nullptr);
  twin->SetInter(partner);
  partner->SetInter(twin);
  KyrSubdIntersectionEdge* own = Edge();
  second->SetInter(own);
  own->SetInter(second);
  b->TransferInter(second);
  EXPECT_EQ(second->GetInter(), own);
  EXPECT_EQ(twin->GetInter(), nullptr);
  EXPECT_EQ(partner->GetInter(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { b->TransferInter(nullptr); }), kAbort);
  for (KyrSubdIntersectionEdge* e : {own, second}) e->SetInter(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

// The confusion set aside by the absorption takes the kept edge's container as its redundancy
// criterion. Asked against another confusion, it compares that criterion's class with the class
// the other's cut gives: the container of the confusion partnering its cut's linked edge. A cut
// without a linked edge, or a linked edge with no confusion, leaves nothing to compare (TRUE); a
// linked edge lying along no edge differs (FALSE); with the switch off all are one.
TEST_F(KyrSubdCoincidentAbsorbTest, SetAsideConfusion_ComparesItsCriterionWithTheOthersCut) {
  KyrVqEdge* model = ModelEdge();
  model->LinkOccurence(edge_);
  auto* far = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  KyrVqEdge* farModel = ModelEdge();
  farModel->LinkOccurence(far);

  KyrSubdConfusedEdge* k = Zone();
  KyrSubdConfusedEdge* d = Zone();
  KyrSubdConfusedEdge* lone = Zone();
  KyrSubdIntersectionEdge* ieK = Partner(k);
  KyrSubdIntersectionEdge* ieD = Partner(d);
  KyrSubdIntersectionEdge* interK = Edge();
  KyrSubdIntersectionEdge* interD = Partner(lone);
  ieK->SetInter(interK);
  interK->SetInter(ieK);
  ieD->SetInter(interD);
  interD->SetInter(ieD);
  KyrSubdBoolean rel = KyrSubdBooleanTrue;
  KyrSubdBoolean degenerate = KyrSubdBooleanFalse;
  KyrSubdConfusedEdge::AbsorbIntoConfusedEdge(k, d, ieK, ieD, rel, degenerate);
  ASSERT_EQ(k->GetPotentiallyRemoved(), lone);
  k->SetPotentiallyRemoved(nullptr);
  for (KyrSubdIntersectionEdge* e : {ieK, interK, ieD, interD}) e->SetInter(nullptr);

  enum Cut { kNoCut, kNoLinkedEdge, kLinkedEdgeNowhere, kNoConfusionAcross, kAcrossHere,
             kAcrossElsewhere };
  struct Row {
    const char* name;
    Cut cut;
    KyrSubdBoolean same;
  };
  const Row rows[] = {
      {"no cut", kNoCut, KyrSubdBooleanTrue},
      {"a cut without linked edge", kNoLinkedEdge, KyrSubdBooleanTrue},
      {"a linked edge along no edge", kLinkedEdgeNowhere, KyrSubdBooleanFalse},
      {"a linked edge without confusion", kNoConfusionAcross, KyrSubdBooleanTrue},
      {"the confusion across on the criterion's class", kAcrossHere, KyrSubdBooleanTrue},
      {"the confusion across on another class", kAcrossElsewhere, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* other = Zone();
    KyrSubdIntersectionEdge* cut = row.cut == kNoCut ? nullptr : Partner(other);
    KyrSubdIntersectionEdge* linked = row.cut >= kLinkedEdgeNowhere ? Edge() : nullptr;
    KyrSubdConfusedEdge* across = row.cut >= kAcrossHere ? Zone() : nullptr;
    if (linked) {
      cut->SetInter(linked);
      linked->SetInter(cut);
      if (row.cut != kLinkedEdgeNowhere) edge_->LinkIsoDimContent(linked, 0);
    }
    if (across) {
      linked->SetConfusedEdge(across);
      across->SetConfusedEdge(linked);
      if (row.cut == kAcrossElsewhere) {
        edge_->UnlinkIsoDimContent(across, 0);
        far->LinkIsoDimContent(across, 0);
      }
    }
    ForgetOwedMembersMet();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      EXPECT_EQ(lone->HasSameRedondancyCriteria(other), row.same);
      EXPECT_EQ(other->HasSameRedondancyCriteria(lone), row.same) << "asked the other way";
      parameters->_RedondancySwitch = KyrSubdBooleanFalse;
      EXPECT_EQ(lone->HasSameRedondancyCriteria(other), KyrSubdBooleanTrue) << "switch off";
    });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    if (across && row.cut == kAcrossElsewhere) {
      far->UnlinkIsoDimContent(across, 0);
      edge_->LinkIsoDimContent(across, 0);
    }
    if (linked) {
      if (row.cut != kLinkedEdgeNowhere) edge_->UnlinkIsoDimContent(linked, 0);
      cut->SetInter(nullptr);
      linked->SetInter(nullptr);
    }
  }
  model->RemoveOccurence(edge_, 0);
  farModel->RemoveOccurence(far, 0);
  far->IsolateAndDelete();
}

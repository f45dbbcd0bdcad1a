// Two confused edges of one stretch whose intersection edges both have twins, and what becomes of
// the absorbed edge's twin. When the two twins lie in one container (two faces of one operand
// lying along the same face of the other: each face's cut is twinned in that face) the absorbed
// twin goes with the absorbed edge; left there, it cut its face a second time along the same
// stretch, on another model edge, and the face's decomposition closed a cycle of the two
// cuttings without any face inside ("TopObInBoolImpossibleCut_ERR_4512"). Twins in different
// containers are cuts of different faces and both stay.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

namespace {

class KyrSubdAbsorbedTwinTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    for (KyrSubdConfusedEdge* zone : zones_) {
      if (zone->GetReport()) zone->LeaveReportRing();
      if (KyrSubdEdge* partner = zone->GetConfusedEdge()) {
        partner->SetConfusedEdge(nullptr);
        zone->SetConfusedEdge(nullptr);
      }
      if (KyrVqEdge* model = zone->GetVqEdge()) model->RemoveOccurence(zone, 0);
      zone->GetContainer()->UnlinkIsoDimContent(zone, 0);
      // The zone goes with its limit vertices, which let go of their intersection vertices.
      KyrSubdOccurence* released = zone;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
    }
    for (KyrSubdIntersectionEdge* edge : edges_) {
      if (KyrVqEdge* model = edge->GetVqEdge()) model->RemoveOccurence(edge, 0);
      edge->IsolateAndDelete();
    }
    for (KyrSubdFace* face : faces_) face->IsolateAndDelete();
    TearDownEdge();
    for (KyrSubdEdgeCurve* carrier : carriers_) {
      if (KyrVqEdge* model = carrier->GetVqEdge()) model->RemoveOccurence(carrier, 0);
      carrier->IsolateAndDelete();
    }
  }

  // A zone [0.2, 0.6] along the fixture's line on a carrier and a model edge of its own.
  KyrSubdConfusedEdge* Zone() {
    auto* carrier = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    ModelEdge()->LinkOccurence(carrier);
    carrier->SetOriVsClass(KyrSubdBooleanTrue);
    carriers_.push_back(carrier);
    auto* zone = new KyrSubdConfusedEdge();
    ModelEdge()->LinkOccurence(zone);
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    carrier->LinkIsoDimContent(zone, 0);
    auto* start = new KyrSubdConfusionLimitVertex();
    auto* end = new KyrSubdConfusionLimitVertex();
    zone->LinkStart(start);
    zone->LinkEnd(end);
    // Each limit vertex and the intersection vertex it stands on know each other, as the
    // confusion's growth leaves them: destroying the zone unlinks both sides.
    KyrSubdIntersectionVertex* from = Vertex(carrier, 7, 0.2);
    KyrSubdIntersectionVertex* to = Vertex(carrier, 7, 0.6);
    start->SetLimit(from);
    end->SetLimit(to);
    from->SetConfusionLimit(0, start);
    to->SetConfusionLimit(2, end);
    start->SetSupportPoint(Point(0.2));
    end->SetSupportPoint(Point(0.6));
    zones_.push_back(zone);
    return zone;
  }

  // The intersection edge of `zone` on the zone's model edge, and its twin on the same model
  // edge inside `face`; it answers the twin.
  KyrSubdIntersectionEdge* PartnerWithTwin(KyrSubdConfusedEdge* zone, KyrSubdFace* face) {
    KyrSubdIntersectionEdge* twin = CutAndTwin(zone);
    face->LinkLowerDimContent(twin, 0);
    return twin;
  }
  // The intersection edge of `zone` and its twin, both on the zone's model edge, the twin held
  // nowhere yet; it answers the twin.
  KyrSubdIntersectionEdge* CutAndTwin(KyrSubdConfusedEdge* zone) {
    auto* edge = NewEdge(zone->GetVqEdge());
    edge->SetConfusedEdge(zone);
    zone->SetConfusedEdge(edge);
    auto* twin = NewEdge(zone->GetVqEdge());
    // Both cuts see their sides alike: the twins of the two stretches vote the same way.
    for (KyrSubdIntersectionEdge* e : {edge, twin}) e->SetSidePositions(1, 0, 0, 1);
    edge->SetInter(twin);
    twin->SetInter(edge);
    return twin;
  }
  KyrSubdIntersectionEdge* NewEdge(KyrVqEdge* model) {
    auto* edge = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    model->LinkOccurence(edge);
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    edges_.push_back(edge);
    return edge;
  }
  KyrSubdFace* Face() {
    faces_.push_back(new KyrSubdFace());
    return faces_.back();
  }
  // Takes the edges that the face no longer holds and that the absorption collected (deleted
  // outside a session) out of the clean-up.
  void ForgetCollected(const std::vector<KyrSubdIntersectionEdge*>& collected) {
    for (KyrSubdIntersectionEdge* edge : collected)
      edges_.erase(std::remove(edges_.begin(), edges_.end(), edge), edges_.end());
  }

  // `a` absorbs the coincident zone `b`, keeping its own cut: `b`'s cut `absorbed` is collected
  // and `b` destroyed (both deleted, outside a session).
  void AbsorbCoincident(KyrSubdConfusedEdge* a, KyrSubdConfusedEdge* b,
                        KyrSubdIntersectionEdge* absorbed) {
    KyrSubdArrayOccurenceP cuttings(2);
    KyrSubdConfusedEdge* other = b;
    int status = 0;
    ForgetOwedMembersMet();
    EXPECT_EQ(a->AbsorbCoincidentConfusedEdge(other, &cuttings, status), 1);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(status, 2);
    ForgetCollected({absorbed});
    // The second zone gave its cut up: it was destroyed.
    EXPECT_EQ(other, nullptr);
    zones_.erase(std::remove(zones_.begin(), zones_.end(), b), zones_.end());
  }

  std::vector<KyrSubdEdgeCurve*> carriers_;
  std::vector<KyrSubdConfusedEdge*> zones_;
  std::vector<KyrSubdIntersectionEdge*> edges_;
  std::vector<KyrSubdFace*> faces_;
};

std::vector<KyrSubdOccurence*> Cuttings(KyrSubdFace* face) {
  std::vector<KyrSubdOccurence*> held;
  if (KyrSubdArrayOccurenceP* contents = face->GetLowerDimContents())
    for (int i = 0; i < contents->GetCount(); ++i)
      if ((*contents)[i]) held.push_back((*contents)[i]);
  return held;
}

}  // namespace

TEST_F(KyrSubdAbsorbedTwinTest, BothTwins_TheAbsorbedTwinGoesOnlyFromTheKeptTwinsContainer) {
  struct Row {
    const char* name;
    bool oneFace;  // both twins in one face
  };
  for (const Row row : {Row{"twins in one face", true}, Row{"twins in two faces", false}}) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* a = Zone();
    KyrSubdConfusedEdge* b = Zone();
    KyrSubdFace* keptFace = Face();
    KyrSubdFace* otherFace = row.oneFace ? keptFace : Face();
    KyrSubdIntersectionEdge* keptTwin = PartnerWithTwin(a, keptFace);
    KyrSubdIntersectionEdge* kept = keptTwin->GetInter();
    KyrSubdIntersectionEdge* absorbedTwin = PartnerWithTwin(b, otherFace);
    KyrSubdIntersectionEdge* absorbed = absorbedTwin->GetInter();
    ForgetOwedMembersMet();
    a->HomogenizeConfusions(b, nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    ForgetCollected({absorbed});
    EXPECT_EQ(a->GetConfusedEdge(), kept);
    EXPECT_EQ(kept->GetInter(), keptTwin);
    EXPECT_EQ(a->GetVqEdge(), b->GetVqEdge());
    if (row.oneFace) {
      ForgetCollected({absorbedTwin});
      EXPECT_EQ(Cuttings(keptFace), std::vector<KyrSubdOccurence*>{keptTwin});
    } else {
      EXPECT_EQ(Cuttings(keptFace), std::vector<KyrSubdOccurence*>{keptTwin});
      EXPECT_EQ(Cuttings(otherFace), std::vector<KyrSubdOccurence*>{absorbedTwin});
      EXPECT_EQ(absorbedTwin->GetInter(), nullptr);
    }
  }
}

// The same for two coincident confused edges, the first kept by redundancy: the second's cut is
// collected here, and its twin in the kept twin's face goes with it.
TEST_F(KyrSubdAbsorbedTwinTest, Coincident_TheAbsorbedTwinGoesOnlyFromTheKeptTwinsContainer) {
  struct Row {
    const char* name;
    bool oneFace;
  };
  for (const Row row : {Row{"twins in one face", true}, Row{"twins in two faces", false}}) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* a = Zone();
    KyrSubdConfusedEdge* b = Zone();
    KyrSubdFace* keptFace = Face();
    KyrSubdFace* otherFace = row.oneFace ? keptFace : Face();
    KyrSubdIntersectionEdge* keptTwin = PartnerWithTwin(a, keptFace);
    KyrSubdIntersectionEdge* kept = keptTwin->GetInter();
    KyrSubdIntersectionEdge* absorbedTwin = PartnerWithTwin(b, otherFace);
    KyrSubdIntersectionEdge* absorbed = absorbedTwin->GetInter();
    AbsorbCoincident(a, b, absorbed);
    EXPECT_EQ(a->GetConfusedEdge(), kept);
    EXPECT_EQ(kept->GetInter(), keptTwin);
    if (row.oneFace) {
      ForgetCollected({absorbedTwin});
      EXPECT_EQ(Cuttings(keptFace), std::vector<KyrSubdOccurence*>{keptTwin});
    } else {
      EXPECT_EQ(Cuttings(otherFace), std::vector<KyrSubdOccurence*>{absorbedTwin});
    }
  }
}

// The absorbed cut's twin may lie along an edge instead of inside a face: it is held through a
// confusion of its own on that edge. When that lone confusion is set aside on the kept zone, the
// twin loses it, and once the absorbed cut is collected the twin has neither twin, partner nor
// container: it lies nowhere. When the set-aside confusion is later cut alone, the twin, still on
// its model edge, is no leader: taken as one, its cut could not match the confusion's (internal
// error in the interior disconnection).
TEST_F(KyrSubdAbsorbedTwinTest, Coincident_ATwinLeftAlongASetAsideConfusionLeadsNoCut) {
  KyrSubdConfusedEdge* a = Zone();
  KyrSubdConfusedEdge* b = Zone();
  KyrSubdConfusedEdge* along = Zone();
  KyrSubdIntersectionEdge* keptTwin = PartnerWithTwin(a, Face());
  KyrSubdIntersectionEdge* kept = keptTwin->GetInter();
  // b's cut, twinned with an edge held along `along` (no face holds it).
  KyrSubdIntersectionEdge* twin = CutAndTwin(b);
  KyrSubdIntersectionEdge* absorbed = twin->GetInter();
  twin->SetConfusedEdge(along);
  twin->SetContainerDimension(0);  // held along `along`, as a confusion holds it
  along->SetConfusedEdge(twin);
  // The first zone is its ring's reference: it is the one kept.
  a->SetRedondancyReference(KyrSubdBooleanTrue);
  AbsorbCoincident(a, b, absorbed);
  EXPECT_EQ(a->GetConfusedEdge(), kept);
  EXPECT_EQ(kept->GetInter(), keptTwin);
  // The lone confusion was set aside on the kept zone and let go of the twin.
  EXPECT_EQ(a->GetPotentiallyRemoved(), along);
  EXPECT_EQ(along->GetConfusedEdge(), nullptr);
  EXPECT_EQ(twin->GetInter(), nullptr);
  a->SetPotentiallyRemoved(nullptr);

  KyrSubdArrayEdgeP leaders;
  along->GetVqEdge()->RetrieveLeaderEdges(along, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                          &leaders);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  bool twinLeads = false;
  for (int i = 0; i < leaders.GetCount(); ++i) twinLeads = twinLeads || leaders[i] == twin;
  EXPECT_FALSE(twinLeads);
}

// A homogenised cutting absorbed by a confused edge of its model edge: two unit cubes side by
// side, whose edge (1,0,0)-(1,1,0) has three edge curves (in the bottom faces of both cubes and
// in the shared face x = 1). The confused edge lies along the shared face's edge curve; its ring
// holds the confusions along the two bottoms, which face it across the first and the second
// cube's shells.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionEdge.h"
#include "subdivision/intersection/KyrSubdIntersectionTest.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr int kFirstBottom = 0;
constexpr int kShared = 5;
constexpr int kSecondBottom = 6;
using Sides = std::array<int32_t, 5>;

// The four side positions and the first order.
Sides StateOf(const KyrSubdIntersectionEdge* e) {
  return {e->BeforVsBefor, e->BeforVsAfter, e->AfterVsBefor, e->AfterVsAfter,
          e->GetInitialOrder()};
}
constexpr Sides kForgotten{4, 4, 4, 4, 5};
constexpr Sides kPlaced{0, 1, 0, 1, 1};

long LiveEdges() { return KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"); }
long LiveLimits() { return KyrOrxPoolStats::Live("KyrSubdConfusionLimitEdge"); }

bool InOneRing(KyrSubdConfusedEdge* a, KyrSubdConfusedEdge* b) {
  int steps = 0;
  for (KyrSubdConfusedEdge* m = a->GetReport(); m && steps < 20; m = m->GetReport(), ++steps)
    if (m == b) return true;
  return false;
}

class KyrSubdCEAbsorbCuttingTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cubes_ = brep_.MakeTwoCubes();
    along_ = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    cut_ = brep_.Edge(KyrMathPoint(5, 0, 0), KyrMathPoint(5, 1, 0));
    sourceModel_ = brep_.Edge(KyrMathPoint(7, 0, 0), KyrMathPoint(7, 1, 0));
    carrier_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  }
  void TearDown() override {
    Release();
    carrier_->IsolateAndDelete();
    SetFactory(nullptr);
  }
  void Release() {
    for (KyrSubdIntersectionEdge* e : edges_) {
      e->SetInter(nullptr);
      if (KyrSubdEdge* zone = e->GetConfusedEdge()) zone->SetConfusedEdge(nullptr);
      e->SetConfusedEdge(nullptr);
    }
    for (KyrSubdConfusedEdge* zone : zones_) zone->IsolateAndDelete();
    zones_.clear();
    for (KyrSubdEdgeCurve* carrier : carriers_) carrier->IsolateAndDelete();
    carriers_.clear();
    for (KyrSubdIntersectionEdge* e : edges_) {
      KyrSubdOccurence* collected = e;
      e->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
    edges_.clear();
    ReleaseVertices();
  }

  // The edge curve of the model edge along in face `face`.
  KyrSubdEdgeCurve* CurveIn(int face) {
    KyrSubdFace* engineFace = cubes_.faces[face]->GetSubdFace();
    for (int k = 0; k < along_->GetSubdEdgesCount(); ++k) {
      auto* curve = dynamic_cast<KyrSubdEdgeCurve*>(along_->GetSubdEdges()[k]);
      if (curve && curve->RetrieveFace() == engineFace) return curve;
    }
    ADD_FAILURE() << "no edge curve in face " << face;
    return nullptr;
  }
  // `edge` made an occurrence of `model`, between bounding vertices at its model vertices.
  template <class Edge>
  static Edge* OnModel(Edge* edge, KyrVqEdge* model) {
    KyrVqVertex *start = nullptr, *end = nullptr;
    model->GetVerticesImpl(&start, &end);
    KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
    model->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    for (int side = 0; side < 2; ++side) {
      auto* bounding = new KyrSubdBoundingVertex();
      (side == 0 ? start : end)->LinkOccurence(bounding);
      bounding->SetSupportPoint(side == 0 ? startPoint : endPoint);
      if (side == 0)
        edge->LinkStart(bounding);
      else
        edge->LinkEnd(bounding);
    }
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    edge->SetSupportCurve(model->GetCurve()->GetCurve(1));
    model->LinkOccurence(edge);
    return edge;
  }
  // An intersection edge of the cut model edge, placed (positions 0, 1, 0, 1, order BEFORE),
  // not multi-confused.
  KyrSubdIntersectionEdge* Cut() {
    auto* edge = OnModel(new KyrSubdIntersectionEdge(), cut_);
    edge->SetSidePositions(0, 1, 0, 1);
    edge->SetInitialOrder(1);
    edge->SetMultiConfused(KyrSubdBooleanFalse);
    edges_.push_back(edge);
    return edge;
  }
  // A confusion of the cut model edge along `on`, partnered by a new cut when `partnered`.
  KyrSubdConfusedEdge* Zone(KyrSubdEdge* on, bool partnered) {
    auto* zone = new KyrSubdConfusedEdge();
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    on->LinkIsoDimContent(zone, 0);
    cut_->LinkOccurence(zone);
    zone->CreateLimitVertices(pline_, Vertex(carrier_, 7, 0.1), Vertex(carrier_, 7, 0.3),
                              KyrSubdBooleanTrue);
    zones_.push_back(zone);
    if (partnered) {
      KyrSubdIntersectionEdge* partner = Cut();
      partner->SetConfusedEdge(zone);
      zone->SetConfusedEdge(partner);
    }
    return zone;
  }
  static KyrSubdIntersectionEdge* PartnerOf(KyrSubdConfusedEdge* zone) {
    KyrSubdEdge* partner = zone->GetConfusedEdge();
    return partner ? partner->CastToIntersectionEdge() : nullptr;
  }
  static void Link(KyrSubdIntersectionEdge* a, KyrSubdIntersectionEdge* b) {
    a->SetInter(b);
    b->SetInter(a);
  }
  // A confused edge of another model edge, carried by an edge curve of it, projected onto
  // `target`.
  KyrSubdConfusedEdge* ProjectedSource(KyrSubdIntersectionEdge* target) {
    auto* source = OnModel(new KyrSubdConfusedEdge(), sourceModel_);
    KyrSubdEdgeCurve* carrier = OnModel(new KyrSubdEdgeCurve(), sourceModel_);
    carrier->SetIsModifiable(KyrSubdBooleanTrue);
    carrier->LinkIsoDimContent(source, 0);
    carriers_.push_back(carrier);
    zones_.push_back(source);
    target->LinkProjectionData(new KyrSubdProjectionData(nullptr, source));
    return source;
  }
  static int Sources(KyrSubdIntersectionEdge* edge) {
    KyrSubdArrayProjectionDataP* sources = edge->GetProjectionSources();
    return sources ? sources->GetCount() : 0;
  }
  // `zone` absorbs `cutting` in a session at `level` (the newest when negative) whose current
  // shell is `shell`; the name of an owed member met, if any. The cutting is deleted at once
  // (no collector in the session) and leaves the edges to release.
  std::string Absorb(KyrSubdConfusedEdge* zone, KyrSubdIntersectionEdge* cutting, int level,
                     KyrVqShell* shell, KyrSubdArrayOccurenceP* pending) {
    std::string met;
    RunInConfiguredSession(
        [&] {
          KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
          parameters->_CurrentOccurences = pending;
          parameters->_CurrentShell = shell;
          met = KyrSubdIntersectionTest::OwedMemberOf(
              [&] { zone->AbsorbHomogenizedCutting(0, cutting); });
          parameters->_CurrentOccurences = nullptr;
          parameters->_CurrentShell = nullptr;
        },
        level);
    if (met.empty()) edges_.erase(std::find(edges_.begin(), edges_.end(), cutting));
    return met;
  }

  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
  KyrSubdEdgeCurve* carrier_ = nullptr;
  KyrVqEdge* along_ = nullptr;
  KyrVqEdge* cut_ = nullptr;
  KyrVqEdge* sourceModel_ = nullptr;
  std::vector<KyrSubdConfusedEdge*> zones_;
  std::vector<KyrSubdIntersectionEdge*> edges_;
  std::vector<KyrSubdEdgeCurve*> carriers_;
};

}  // namespace

// The fixture: the shared face's edge curve bounds both shells and faces the first bottom's
// across the first and the second bottom's across the second.
TEST_F(KyrSubdCEAbsorbCuttingTest, TheSharedEdgeCurveFacesBothBottoms) {
  ASSERT_EQ(along_->GetSubdEdgesCount(), 3);
  KyrVqShell *first = nullptr, *second = nullptr;
  CurveIn(kShared)->RetrieveShells(first, second);
  EXPECT_EQ(first, cubes_.shells[0]);
  EXPECT_EQ(second, cubes_.shells[1]);
  EXPECT_EQ(CurveIn(kShared)->GetAdjacentEdge(cubes_.shells[0], 1), CurveIn(kFirstBottom));
  EXPECT_EQ(CurveIn(kShared)->GetAdjacentEdge(cubes_.shells[1], 1), CurveIn(kSecondBottom));
}

// The cutting, made multi-confused with its linked edge, goes (out of the pending cuttings too); what it carried, its confusion limit and
// its projection record, passes to the intersection edges of the ring members facing the
// container across the shells read: the current shell's only below the level, both from it on
// (the first facing member takes the limit and the record, every partner taken becomes
// multi-confused). A member without partner takes nothing; outside a ring nothing is taken.
// The cutting's linked edge and every partner along the ring, with its linked edge, forget
// their sides and first order; the ring of the linked edge's confusion joins this ring.
TEST_F(KyrSubdCEAbsorbCuttingTest, AbsorbHomogenizedCutting_HandsTheCuttingOverAcrossTheShells) {
  struct Row {
    const char* name;
    bool inRing;
    int level;            // the configuration's general level, the newest when negative
    int currentShell;     // the session's current shell (-1 none)
    bool firstPartnered;  // the member along the first bottom has a partner
    int takerOfLimit;     // the bottom whose member's partner takes the limit and the record
    bool firstTaken, secondTaken;  // made multi-confused
  };
  const int below = KyrOrxVersionLevel_SubdCE_AbsorbHomogenizedCutting_DontUseActiveShell - 1;
  const Row rows[] = {
      {"NotInARing", false, -1, -1, true, -1, false, false},
      {"InARingFromTheLevel", true, -1, -1, true, kFirstBottom, true, true},
      {"InARingFromTheLevelFirstWithoutPartner", true, -1, -1, false, kSecondBottom, false, true},
      {"InARingBelowTheLevelFirstShell", true, below, 0, true, kFirstBottom, true, false},
      {"InARingBelowTheLevelSecondShell", true, below, 1, true, kSecondBottom, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* zone = Zone(CurveIn(kShared), true);
    KyrSubdConfusedEdge* onFirst = Zone(CurveIn(kFirstBottom), row.firstPartnered);
    KyrSubdConfusedEdge* onSecond = Zone(CurveIn(kSecondBottom), true);
    if (row.inRing) {
      KyrSubdConfusedEdge::MergeConfusionRings(zone, onFirst);
      KyrSubdConfusedEdge::MergeConfusionRings(zone, onSecond);
    }
    // Each partner linked with an edge of the other face.
    std::vector<KyrSubdIntersectionEdge*> partners, linkedOfPartners;
    for (KyrSubdConfusedEdge* member : {zone, onFirst, onSecond})
      if (KyrSubdIntersectionEdge* partner = PartnerOf(member)) {
        KyrSubdIntersectionEdge* linked = Cut();
        Link(partner, linked);
        partners.push_back(partner);
        linkedOfPartners.push_back(linked);
      }
    // The cutting: a limit, a projected source, an edge of the other face whose confusion lies
    // along another occurrence.
    KyrSubdIntersectionEdge* cutting = Cut();
    auto* limit = OnModel(new KyrSubdConfusionLimitEdge(), cut_);
    cutting->LinkConfusionLimit(1, limit);
    ProjectedSource(cutting);
    KyrSubdIntersectionEdge* cuttingLinked = Cut();
    Link(cutting, cuttingLinked);
    KyrSubdConfusedEdge* across = Zone(CurveIn(kFirstBottom), false);
    across->SetConfusedEdge(cuttingLinked);
    cuttingLinked->SetConfusedEdge(across);
    KyrSubdArrayOccurenceP pending;
    pending.Add(zone);
    pending.Add(cutting);
    const long edges = LiveEdges();
    const long limits = LiveLimits();

    ASSERT_EQ(Absorb(zone, cutting, row.level,
                     row.currentShell < 0 ? nullptr : cubes_.shells[row.currentShell], &pending),
              "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(LiveEdges(), edges - 1) << "the cutting goes";
    EXPECT_EQ(pending.GetCount(), 1);
    EXPECT_EQ(pending.Find(zone), 0);

    KyrSubdIntersectionEdge* first = PartnerOf(onFirst);
    KyrSubdIntersectionEdge* second = PartnerOf(onSecond);
    KyrSubdIntersectionEdge* taker =
        row.takerOfLimit == kFirstBottom ? first : row.takerOfLimit == kSecondBottom ? second
                                                                                    : nullptr;
    for (KyrSubdIntersectionEdge* partner : {first, second}) {
      if (!partner) continue;
      const bool takes = partner == taker;
      EXPECT_EQ(partner->GetConfusionLimit(1) == limit, takes);
      EXPECT_EQ(Sources(partner), takes ? 1 : 0);
    }
    EXPECT_EQ(LiveLimits(), taker ? limits : limits - 1) << "a limit not taken goes";
    if (first) {
      EXPECT_EQ(first->GetMultiConfused(), row.firstTaken ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    }
    EXPECT_EQ(second->GetMultiConfused(),
              row.secondTaken ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);

    // Every pair along the ring (this edge's own outside one) forgets its sides.
    EXPECT_EQ(StateOf(cuttingLinked), kForgotten);
    EXPECT_EQ(cuttingLinked->GetMultiConfused(), KyrSubdBooleanTrue) << "through the cutting";
    for (size_t i = 0; i < partners.size(); ++i) {
      const bool inRing = row.inRing || partners[i] == PartnerOf(zone);
      EXPECT_EQ(StateOf(partners[i]), inRing ? kForgotten : kPlaced) << i;
      EXPECT_EQ(StateOf(linkedOfPartners[i]), inRing ? kForgotten : kPlaced) << i;
    }
    EXPECT_TRUE(InOneRing(zone, across));
    if (row.inRing) {
      EXPECT_TRUE(InOneRing(across, onSecond));
    }
    EXPECT_EQ(cuttingLinked->GetConfusedEdge(), across) << "the linked edge keeps its confusion";
    EXPECT_EQ(cuttingLinked->GetInter(), nullptr) << "the cutting let it go";

    Release();
  }
}

// Refusals, each before the cutting goes: a cutting of another model edge or none; in a ring,
// a container that is no edge curve, no current shell below the level, a facing edge curve
// without ring member, a partner that is no intersection edge; a linked edge whose partner is
// no confused edge.
TEST_F(KyrSubdCEAbsorbCuttingTest, AbsorbHomogenizedCutting_RefusesWhatDoesNotFit) {
  enum Fault {
    kOtherClass,
    kNoCutting,
    kNoCurrentShell,
    kNoFacingMember,
    kConfusedPartnerInRing,
    kLinkedPartnerIsACut
  };
  struct Row {
    const char* name;
    Fault fault;
  };
  const Row rows[] = {
      {"OtherClass", kOtherClass},
      {"NoCutting", kNoCutting},
      {"NoCurrentShellBelowTheLevel", kNoCurrentShell},
      {"NoFacingMember", kNoFacingMember},
      {"ConfusedPartnerInTheRing", kConfusedPartnerInRing},
      {"LinkedPartnerIsACut", kLinkedPartnerIsACut},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* zone = Zone(CurveIn(kShared), false);
    KyrSubdConfusedEdge* onFirst =
        Zone(CurveIn(row.fault == kNoFacingMember ? kShared : kFirstBottom), true);
    KyrSubdConfusedEdge::MergeConfusionRings(zone, onFirst);
    if (row.fault != kNoFacingMember)
      KyrSubdConfusedEdge::MergeConfusionRings(zone, Zone(CurveIn(kSecondBottom), false));
    if (row.fault == kConfusedPartnerInRing) {
      KyrSubdConfusedEdge* other = Zone(CurveIn(kSecondBottom), false);
      zone->SetConfusedEdge(other);
      other->SetConfusedEdge(zone);
    }
    KyrSubdIntersectionEdge* cutting = Cut();
    if (row.fault == kOtherClass) {
      cut_->RemoveOccurence(cutting, 0);
      sourceModel_->LinkOccurence(cutting);
    }
    if (row.fault == kLinkedPartnerIsACut) {
      KyrSubdIntersectionEdge* linked = Cut();
      Link(cutting, linked);
      KyrSubdIntersectionEdge* wrong = Cut();
      linked->SetConfusedEdge(wrong);
    }
    const int level = row.fault == kNoCurrentShell
                          ? KyrOrxVersionLevel_SubdCE_AbsorbHomogenizedCutting_DontUseActiveShell - 1
                          : -1;
    const long edges = LiveEdges();
    EXPECT_EQ(KyrSubdIntersectionTest::SubdCodeOf([&] {
                RunInConfiguredSession(
                    [&] {
                      zone->AbsorbHomogenizedCutting(0, row.fault == kNoCutting ? nullptr
                                                                                 : cutting);
                    },
                    level);
              }),
              kAbort);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(LiveEdges(), edges) << "the cutting stays";
    if (row.fault == kConfusedPartnerInRing) {
      zone->GetConfusedEdge()->SetConfusedEdge(nullptr);
      zone->SetConfusedEdge(nullptr);
    }
    if (row.fault == kOtherClass) {
      sourceModel_->RemoveOccurence(cutting, 0);
      cut_->LinkOccurence(cutting);
    }
    Release();
  }
}

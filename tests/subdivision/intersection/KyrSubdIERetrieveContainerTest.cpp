// The occurrence that holds an intersection edge (`RetrieveContainer`): its face, or for an edge
// held by a confused edge the confused edge's container, or that confused edge itself when it is
// an edge curve and the level reaches it; and the absorption of a redundant edge, which compares
// the highest domains of those containers only for two ordered edges.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

using KyrSubdIntersectionTest::OwedMembersCheck;
using Sides = std::array<int32_t, 4>;

Sides SidesOf(const KyrSubdIntersectionEdge& e) {
  return {e.BeforVsBefor, e.BeforVsAfter, e.AfterVsBefor, e.AfterVsAfter};
}

class KyrSubdIERetrieveContainerTest : public OwedMembersCheck {};

// A face that answers only what the container checks ask (its dimension and kind).
class Face : public KyrSubdFace {
 public:
  void GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean, KyrSubdArrayBoolean*) override {}
};

// What the edge's container is expected to be.
enum Expected { kFace, kHolder, kHoldersContainer, kNone };

}  // namespace

// An edge in a face answers the face; one held by a confused edge answers the confused edge's
// container (its edge curve), and one held by a confused edge that is itself an edge curve
// answers that edge curve from the level "RepportIV_Edge4faces" on (read under the name
// "Orx_Versionning_Projection_DepositPoint"), its container (none here) below it and outside a
// session.
TEST_F(KyrSubdIERetrieveContainerTest, HeldByAConfusedEdge_TheConfusedEdgeOrItsContainerByLevel) {
  struct Row {
    const char* name;
    bool inFace;        // the edge lies in a face
    bool heldByCurve;   // its confused edge is an edge curve (else a confused edge on one)
    bool inSession;
    int level;          // of "Orx_Versionning_Projection_DepositPoint", 0 for the newest
    Expected expected;
  };
  const Row rows[] = {
      {"in a face", true, false, true, 0, kFace},
      {"on a confused edge", false, false, true, 0, kHoldersContainer},
      {"on a confused edge below the level", false, false, true,
       KyrOrxVersionLevel_RepportIV_Edge4faces - 1, kHoldersContainer},
      {"on a confused edge outside a session", false, false, false, 0, kHoldersContainer},
      {"on an edge curve", false, true, true, 0, kHolder},
      {"on an edge curve at the level", false, true, true, KyrOrxVersionLevel_RepportIV_Edge4faces,
       kHolder},
      {"on an edge curve below the level", false, true, true,
       KyrOrxVersionLevel_RepportIV_Edge4faces - 1, kNone},
      {"on an edge curve outside a session", false, true, false, 0, kNone},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Face face;
    KyrSubdEdgeCurve carrier;
    KyrSubdConfusedEdge zone;
    carrier.LinkIsoDimContent(&zone, 0);
    ASSERT_EQ(zone.GetContainer(), &carrier);
    KyrSubdEdge* holder = row.heldByCurve ? static_cast<KyrSubdEdge*>(&carrier) : &zone;
    KyrSubdIntersectionEdge edge;
    if (row.inFace)
      edge.SetContainerAndDimension(&face, 1);
    else
      edge.SetConfusedEdge(holder);
    KyrSubdOccurence* expected = row.expected == kFace     ? static_cast<KyrSubdOccurence*>(&face)
                                 : row.expected == kHolder ? holder
                                 : row.expected == kHoldersContainer ? holder->GetContainer()
                                                                     : nullptr;
    KyrSubdOccurence* answer = reinterpret_cast<KyrSubdOccurence*>(1);
    if (row.inSession) {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        KyrTestModel::SessionConfiguration configuration(parameters);
        if (row.level)
          parameters->_SoftwareConfiguration->SetOrxLevel(
              "Orx_Versionning_Projection_DepositPoint", row.level);
        answer = edge.RetrieveContainer();
      });
    } else {
      answer = edge.RetrieveContainer();
    }
    EXPECT_EQ(answer, expected);
    edge.SetConfusedEdge(nullptr);
    edge.ResetContainer();
    carrier.UnlinkIsoDimContent(&zone, 0);
  }
}

namespace {

// Two unit cubes side by side; the edge (1,0,0)-(1,1,0) has an edge curve in the bottom face of
// each cube, each in the loop of its face and so in that cube's shell. Zones of confusion on
// those curves, or on a bare edge curve in no loop, hold the intersection edges absorbed.
class KyrSubdIEAbsorbHeldTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    cubes_ = brep_.MakeTwoCubes();
    model_ = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* edge : edges_) {
      edge->SetInter(nullptr);
      edge->SetConfusedEdge(nullptr);
      edge->ResetContainer();
    }
    for (KyrSubdConfusedEdge* zone : zones_) zone->IsolateAndDelete();
    for (KyrSubdIntersectionEdge* edge : edges_) edge->IsolateAndDelete();
    OwedMembersCheck::TearDown();
  }

  // The edge curve of the model edge in the bottom face of cube `cube` (0 or 1).
  KyrSubdEdge* BottomCurve(int cube) {
    KyrSubdFace* bottom = cubes_.faces[cube == 0 ? 0 : 6]->GetSubdFace();
    for (int k = 0; k < model_->GetSubdEdgesCount(); ++k) {
      KyrSubdEdge* curve = model_->GetSubdEdges()[k];
      if (curve && curve->IsEC() == KyrSubdBooleanTrue && curve->RetrieveFace() == bottom)
        return curve;
    }
    ADD_FAILURE() << "no edge curve in the bottom of cube " << cube;
    return nullptr;
  }
  // An intersection edge held by a zone on `carrier`, with a linked edge in a face, the side
  // positions (0, 1, 0, 1) and the initial order given (5 for none).
  KyrSubdIntersectionEdge* HeldEdge(KyrSubdEdge* carrier, int32_t order) {
    auto* zone = new KyrSubdConfusedEdge();
    carrier->LinkIsoDimContent(zone, 0);
    zones_.push_back(zone);
    auto* edge = new KyrSubdIntersectionEdge();
    auto* linked = new KyrSubdIntersectionEdge();
    edges_.push_back(edge);
    edges_.push_back(linked);
    edge->SetConfusedEdge(zone);
    edge->SetContainerDimension(0);
    linked->SetContainerAndDimension(&face_, 1);
    edge->SetInter(linked);
    linked->SetInter(edge);
    edge->SetPositions(0, 1, 0, 1);
    linked->SetPositions(0, 1, 0, 1);
    edge->SetInitialOrder(order);
    return edge;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
  KyrVqEdge* model_ = nullptr;
  Face face_;
  KyrSubdEdgeCurve bare_;  // in no loop
  std::vector<KyrSubdConfusedEdge*> zones_;
  std::vector<KyrSubdIntersectionEdge*> edges_;
};

}  // namespace

// At the newest level, two ordered edges whose containers lie in one shell merge their side
// positions, each first forgetting those its confusion leaves open (here both of its side
// before); in two shells this edge and its linked edge forget them all and the redundant edge is
// left as it is. Unordered edges forget them without asking for a domain at all: held on a bare
// edge curve in no loop (whose domain query refuses), the absorption still runs.
TEST_F(KyrSubdIEAbsorbHeldTest, AbsorbRedundantEdge_DomainsComparedOnlyForOrderedEdges) {
  struct Row {
    const char* name;
    int mine;       // the carrier of this edge: 0 or 1 the cube's bottom, -1 a bare edge curve
    int redundant;  // the carrier of the redundant edge, likewise
    bool ordered;
    Sides sides;           // of this edge afterwards
    Sides redundantSides;  // of the redundant edge afterwards
  };
  const Row rows[] = {
      {"one shell", 0, 0, true, {4, 4, 0, 1}, {4, 4, 0, 1}},
      {"two shells", 0, 1, true, {4, 4, 4, 4}, {0, 1, 0, 1}},
      {"one shell without orders", 0, 0, false, {4, 4, 4, 4}, {0, 1, 0, 1}},
      {"bare carrier without orders", -1, -1, false, {4, 4, 4, 4}, {0, 1, 0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int32_t order = row.ordered ? 1 : 5;
    KyrSubdEdge* mineCarrier = row.mine < 0 ? &bare_ : BottomCurve(row.mine);
    KyrSubdEdge* redundantCarrier = row.redundant < 0 ? &bare_ : BottomCurve(row.redundant);
    ASSERT_TRUE(mineCarrier && redundantCarrier);
    KyrSubdIntersectionEdge* mine = HeldEdge(mineCarrier, order);
    KyrSubdIntersectionEdge* redundant = HeldEdge(redundantCarrier, order);
    KyrSubdBoolean orientation = KyrSubdBooleanTrue;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      ASSERT_EQ(mine->RetrieveContainer(), mineCarrier);
      mine->AbsorbRedundantEdge(redundant, KyrSubdBooleanTrue, orientation);
    });
    EXPECT_EQ(SidesOf(*mine), row.sides);
    EXPECT_EQ(SidesOf(*redundant), row.redundantSides);
  }
}

// The loop's count of flattened faces before the flattening, and the flattening of a loop that
// has nothing confused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {
using KyrTestModel::SubdCodeOf;

class KyrVqLoopFlattenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    face_ = cube_.faces[0];
    loop_ = KyrTestBrep::Loops(face_)[0];
    KyrSubdBoundingEdge* first = loop_->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e && chain_.size() < 10;) {
      chain_.push_back(e);
      e = loop_->GetNextEdgeInDomain(e);
      if (e == first) break;
    }
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    for (KyrSubdIntersectionVertex* v : placed_) {
      v->GetContainer()->UnlinkLowerDimContent(v, 0);
      delete v;
    }
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
  }

  /// Puts a free intersection vertex on `edge` (which then answers touched).
  KyrSubdIntersectionVertex* PlaceVertex(KyrSubdBoundingEdge* edge) {
    auto* vertex = new KyrSubdIntersectionVertex;
    edge->LinkLowerDimContent(vertex, 0);
    placed_.push_back(vertex);
    return vertex;
  }
  /// Runs `work` in a boolean session with the cube's shell and the configuration.
  template <class Work>
  void InSession(Work work, bool withShell = true) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      if (withShell) parameters->_CurrentShell = cube_.shells[0];
      parameters->SetConfiguration(configuration_);
      work();
      parameters->_CurrentShell = nullptr;
    });
  }
  int Flattened() const { return face_->GetSubdFace()->GetFlattened(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqFace* face_ = nullptr;
  KyrVqLoop* loop_ = nullptr;
  std::vector<KyrSubdBoundingEdge*> chain_;
  std::vector<KyrSubdIntersectionVertex*> placed_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrVqLoopFlattenTest, DetectFlattenedFaces_CountsOnlyFreeVerticesOfEdgesAcrossTheShell) {
  // Each step adds a vertex on another edge of the loop; the count is the face's. In the closed
  // cube every edge has its adjacent edge across the shell.
  struct Step {
    const char* name;
    int edge;
    bool ringed;
    int count;
  };
  const Step steps[] = {
      // Vertices that have a report are no loose vertices.
      {"RingedVertices", 1, true, 0},
      {"FreeVertex", 0, false, 1},
  };
  std::vector<KyrSubdIntersectionVertex*> ringed;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    KyrSubdIntersectionVertex* vertex = PlaceVertex(chain_[step.edge]);
    if (step.ringed) {
      // Two vertices of one report ring, the second on the next edge.
      KyrSubdIntersectionVertex* partner = PlaceVertex(chain_[step.edge + 1]);
      vertex->SetReport(partner);
      partner->SetReport(vertex);
      ringed = {vertex, partner};
    }
    InSession([&] { loop_->DetectFlattenedFaces(); });
    EXPECT_EQ(Flattened(), step.count);
  }
  for (KyrSubdIntersectionVertex* vertex : ringed) vertex->SetReport(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqLoopFlattenTest, DetectFlattenedFaces_TheCountStopsAt127) {
  PlaceVertex(chain_[0]);
  PlaceVertex(chain_[0]);
  InSession([&] {
    for (int i = 0; i < 70; ++i) loop_->DetectFlattenedFaces();
  });
  EXPECT_EQ(Flattened(), 127);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqLoopFlattenTest, DetectFlattenedFaces_NeedsAnOpenLoopAndABooleanSession) {
  // Outside a session, in a session that is no boolean run, or without current shell.
  EXPECT_EQ(SubdCodeOf([&] { loop_->DetectFlattenedFaces(); }), 0x2000du);
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] { loop_->DetectFlattenedFaces(); }), 0x2000du);
  });
  InSession([&] { EXPECT_EQ(SubdCodeOf([&] { loop_->DetectFlattenedFaces(); }), 0x2000du); },
            false);
  loop_->SetIsHermetic();
  InSession([&] { EXPECT_EQ(SubdCodeOf([&] { loop_->DetectFlattenedFaces(); }), 0x2000du); });
  loop_->UnsetIsHermetic();
}

TEST_F(KyrVqLoopFlattenTest, Flatten_ALoopWithoutConfusedEdgesIsLeftAsItIs) {
  InSession([&] { loop_->Flatten(configuration_, face_->GetSubdFace()); });
  std::vector<KyrSubdBoundingEdge*> after;
  KyrSubdBoundingEdge* first = loop_->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e && after.size() < 10;) {
    after.push_back(e);
    e = loop_->GetNextEdgeInDomain(e);
    if (e == first) break;
  }
  EXPECT_EQ(after, chain_);
  EXPECT_EQ(Flattened(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(SubdCodeOf([&] { loop_->Flatten(configuration_, nullptr); }), 0x2000du)
      << "outside a boolean session";
}

}  // namespace

namespace {

// In an open shell the edges around the missing face have no adjacent edge across the shell:
// their loose vertices are not counted, those of the other edges are.
TEST(KyrVqLoopFlattenOpenShellTest, DetectFlattenedFaces_SkipsAnEdgeWithoutAdjacentEdge) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrVqShell* shell = brep.MakeOpenShell();
  auto* configuration = new KyrSoftwareConfiguration();
  struct Found {
    KyrVqLoop* loop = nullptr;
    KyrSubdBoundingEdge* edge = nullptr;
  } open, across;
  // First an edge without adjacent edge, then one with an adjacent edge on another face.
  for (int pass = 0; pass < 2; ++pass) {
    Found& slot = pass == 0 ? open : across;
    for (int i = 1; i <= shell->GetNbCellUses() && !slot.edge; ++i) {
      KyrVqLoop* loop = KyrTestBrep::Loops(shell->GetCellImpl(i)->CastToFace())[0];
      if (pass == 1 && loop == open.loop) continue;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* e = first; e && !slot.edge;) {
        if ((e->GetAdjacentEdge(shell, 1) != nullptr) == (pass == 1)) slot = {loop, e};
        e = loop->GetNextEdgeInDomain(e);
        if (e == first) break;
      }
    }
  }
  ASSERT_NE(open.edge, nullptr);
  ASSERT_NE(across.edge, nullptr);
  ASSERT_NE(open.loop, across.loop) << "the two edges are taken from two faces";
  std::vector<KyrSubdIntersectionVertex*> placed;
  for (const Found& found : {open, across}) {
    placed.push_back(new KyrSubdIntersectionVertex);
    found.edge->LinkLowerDimContent(placed.back(), 0);
  }
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = shell;
    parameters->SetConfiguration(configuration);
    open.loop->DetectFlattenedFaces();
    across.loop->DetectFlattenedFaces();
    parameters->_CurrentShell = nullptr;
  });
  auto countOf = [](KyrSubdBoundingEdge* edge) {
    return static_cast<KyrSubdFace*>(edge->RetrieveFace())->GetFlattened();
  };
  EXPECT_EQ(countOf(open.edge), 0);
  EXPECT_EQ(countOf(across.edge), 1);
  for (KyrSubdIntersectionVertex* vertex : placed) {
    vertex->GetContainer()->UnlinkLowerDimContent(vertex, 0);
    delete vertex;
  }
  configuration->Release();
  KyrSubdSettingsHooks::Reset();
}

}  // namespace

namespace {

// A hand-made loop of three confusion limit edges without confused edges. Two of them that are
// flattened onto each other lose both links at the first one met, and the walk goes on; a
// flattened link that is not mutual is the internal error.
TEST(KyrVqLoopFlattenPartnersTest, Flatten_ClearsBothLinksOfFlattenedLimitEdges) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  ForgetOwedMembersMet();
  KyrVqLoop* loop = KyrTestModel::Make(factory, &KyrVqLoop::CreationOrx)->CastToLoop();
  KyrSubdBoundingVertex vertices[3];
  KyrSubdConfusionLimitEdge edges[3];
  for (int i = 0; i < 3; ++i) {
    edges[i].LinkStart(&vertices[i]);
    edges[i].LinkEnd(&vertices[(i + 1) % 3]);
    edges[i].SetNextInEdgeDomain(&edges[(i + 1) % 3]);
    edges[i].SetPreviousInEdgeDomain(&edges[(i + 2) % 3]);
    edges[i].SetEdgeDomain(loop);
  }
  loop->SetFirstEdge(&edges[0]);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    edges[0].SetFlattened(&edges[2]);
    edges[2].SetFlattened(&edges[0]);
    EXPECT_EQ(SubdCodeOf([&] { loop->Flatten(configuration, nullptr); }), 0u);
    for (KyrSubdConfusionLimitEdge& edge : edges) EXPECT_EQ(edge.GetFlattened(), nullptr);
    edges[1].SetFlattened(&edges[2]);  // edges[2] does not name edges[1] back
    EXPECT_EQ(SubdCodeOf([&] { loop->Flatten(configuration, nullptr); }), 0x2000du);
    edges[1].SetFlattened(nullptr);
  });
  configuration->Release();
  loop->SetFirstEdge(nullptr);
  for (KyrSubdConfusionLimitEdge& edge : edges) edge.SetEdgeDomain(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
}

}  // namespace

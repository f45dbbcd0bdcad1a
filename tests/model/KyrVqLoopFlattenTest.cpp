// The loop's count of flattened faces before the flattening, and the flattening of a loop that
// has nothing confused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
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

// Flattenings counted on confused faces: a face that the confusion limits of n intersection edges
// of one model edge stand in changes its flattened count by n - 1, up with mode 1, down with -1.
// The intersection edges come from copies of face loops made for a confusion, at a level where
// the copies keep the loops' model edges, every copy held by the same confused face. An edge of
// the face the two cubes share lies in three face loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"

namespace {

class KyrVqEdgeFlattenedConfusedFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    // Below this level a copy keeps the loop's model edges: the intersection edges of every copy
    // belong to the body's edges.
    configuration_ =
        new KyrSoftwareConfiguration(KyrOrxVersionLevel_IntersectShell_DuplicateLoop - 1);
  }
  void TearDown() override {
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  // Copies the loops of the faces of `faces` (indices into the faces of two new cubes) in a session
  // with a garbage collector of its own, holds them all in one confused face on the first face's
  // surface and calls `work` with that face and the model edge that every copy holds a limit
  // of; the face then goes with its copies.
  template <class Work>
  void WithCopies(const std::vector<int>& faces, Work work) {
    KyrTestBrep brep(factory_);
    const KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector garbage;
      parameters->_GarbageCollector = &garbage;
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = brep.Body();
      auto* holder = new KyrSubdConfusedFace(
          KyrTestBrep::Loops(cubes.faces[static_cast<size_t>(faces[0])])[0]->RetrieveSurface());
      std::vector<KyrVqEdge*> common;
      for (size_t i = 0; i < faces.size(); ++i) {
        KyrVqLoop* loop = KyrTestBrep::Loops(cubes.faces[static_cast<size_t>(faces[i])])[0];
        KyrSubdArrayVqVertexP oldVertices, newVertices;
        KyrSubdArrayVqEdgeP oldEdges, newEdges;
        KyrSubdConfusedLoop* copy =
            loop->Duplicate(KyrSubdBooleanTrue, &oldVertices, &newVertices, &oldEdges, &newEdges);
        ASSERT_NE(copy, nullptr);
        if (i == 0)
          holder->AddExternalLoop(copy, static_cast<short>(KyrSubdBooleanTrue));
        else
          holder->AddInternalLoop(copy, static_cast<short>(KyrSubdBooleanTrue));
        std::vector<KyrVqEdge*> models;
        KyrSubdBoundingEdge* first = copy->GetFirstEdge();
        for (KyrSubdBoundingEdge* edge = first; edge && models.size() < 10;) {
          KyrSubdConfusionLimitEdge* limitEdge = edge->CastToCLE();
          ASSERT_NE(limitEdge, nullptr);
          ASSERT_NE(limitEdge->GetLimit(), nullptr);
          KyrVqEdge* model = limitEdge->GetLimit()->GetVqEdge();
          if (i == 0 || std::find(common.begin(), common.end(), model) != common.end())
            models.push_back(model);
          edge = copy->GetNextEdgeInDomain(edge);
          if (edge == first) break;
        }
        common = models;
      }
      ASSERT_FALSE(common.empty());
      work(holder, common[0]);
      holder->Isolate();
      KyrSubdOccurence* collected = holder;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      parameters->_ContainerBody = nullptr;
      parameters->_GarbageCollector = nullptr;
      garbage.Flush();
    });
  }

  // The intersection edges of `model` whose limits stand in `face`.
  static int ListingsIn(KyrVqEdge* model, KyrSubdFace* face) {
    int listings = 0;
    KyrSubdArrayMemEdgeP& edges = model->GetSubdEdges();
    for (int i = 0; i < edges.GetCount(); ++i) {
      if (edges[i]->IsIE() != KyrSubdBooleanTrue) continue;
      KyrSubdArrayFaceP faces(2);
      static_cast<KyrSubdIntersectionEdge*>(edges[i])->CollectConfusedFaces(&faces);
      if (faces.Find(face) >= 0) ++listings;
    }
    return listings;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

}  // namespace

// One copy lists the face once: nothing is counted. The copies of the three loops through an
// edge of the shared face list it three times: mode 1 raises the count by two, mode -1 takes
// the two back.
TEST_F(KyrVqEdgeFlattenedConfusedFacesTest, AFaceListedNTimesChangesByNMinusOne) {
  struct Row {
    const char* name;
    std::vector<int> faces;  // the faces whose loops are copied
    int raised;              // the flattened count after mode 1, from the count before
  };
  const Row rows[] = {
      {"one listing", {0}, 0},
      {"two listings", {0, 5}, 1},
      {"three listings", {0, 5, 6}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WithCopies(row.faces, [&](KyrSubdConfusedFace* holder, KyrVqEdge* model) {
      ASSERT_EQ(ListingsIn(model, holder), static_cast<int>(row.faces.size()));
      const int before = holder->GetFlattened();
      EXPECT_EQ(KyrTestModel::SubdCodeOf(
                    [&] { model->DetectFlattenedConfusedFaces(KyrSubdBooleanTrue); }),
                0u);
      EXPECT_EQ(holder->GetFlattened(), before + row.raised);
      EXPECT_EQ(KyrTestModel::SubdCodeOf(
                    [&] { model->DetectFlattenedConfusedFaces(KyrSubdBooleanFalse); }),
                0u);
      EXPECT_EQ(holder->GetFlattened(), before);
    });
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The inner edges of a skin of several faces, collected for the cut of a missed confusion: one
// engine edge per model edge of its faces' loops that the scar does not hold, collected again
// after the skin's shell went through a full smart duplication into the body of the operation.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestComposedSkin.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

class KyrSubdSkinInnerEdgesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  using Skin = KyrTestComposedSkin;
  template <class Work>
  static void InSession(KyrVqBody* body, Work&& work) {
    KyrTestInOperationSession(body, work);
  }

  // The model edges of the loops of `face`.
  static std::set<KyrVqEdge*> ModelEdgesOf(KyrVqFace* face) {
    std::set<KyrVqEdge*> models;
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* e = first; e;) {
        models.insert(e->GetVqEdge());
        e = loop->GetNextEdgeInDomain(e);
        if (e == first) break;
      }
    }
    return models;
  }
  static std::set<KyrVqEdge*> ModelEdgesOf(KyrSubdArrayEdgeP& edges) {
    std::set<KyrVqEdge*> models;
    for (int i = 0; i < edges.GetCount(); ++i) models.insert(edges[i]->GetVqEdge());
    return models;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

TEST_F(KyrSubdSkinInnerEdgesTest, UnfrozenShell_EdgesOfTheFacesOnceEachWithoutTheSkipped) {
  {
    Skin two(cube_.shells[0], {cube_.faces[0], cube_.faces[2]});
    InSession(brep_.Body(), [&] {
      // The two faces hold eight engine edges on seven model edges.
      KyrSubdArrayVqEdgeP skipped;
      KyrSubdArrayEdgeP edges;
      two.skin.DuplicateShellAndCollectLoopEdges(skipped, edges);
      EXPECT_EQ(edges.GetCount(), 7);
      // An unfrozen shell is its own copy: the edges are those of the two faces.
      std::set<KyrVqEdge*> faces = ModelEdgesOf(cube_.faces[0]);
      for (KyrVqEdge* edge : ModelEdgesOf(cube_.faces[2])) faces.insert(edge);
      EXPECT_EQ(ModelEdgesOf(edges), faces);
      // A skipped model edge is left out; a skin of one face has no inner edge.
      skipped.Add(edges[0]->GetVqEdge());
      KyrSubdArrayEdgeP fewer;
      two.skin.DuplicateShellAndCollectLoopEdges(skipped, fewer);
      EXPECT_EQ(fewer.GetCount(), 6);
      EXPECT_EQ(ModelEdgesOf(fewer).count(edges[0]->GetVqEdge()), 0u);
    });
  }
  {
    Skin one(cube_.shells[0], {cube_.faces[4]});
    InSession(brep_.Body(), [&] {
      KyrSubdArrayVqEdgeP skipped;
      KyrSubdArrayEdgeP edges;
      one.skin.DuplicateShellAndCollectLoopEdges(skipped, edges);
      EXPECT_EQ(edges.GetCount(), 0);
    });
  }
  // Inner edges to copy and no body of the operation to copy them into.
  Skin again(cube_.shells[0], {cube_.faces[1], cube_.faces[3]});
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              InSession(nullptr, [&] {
                KyrSubdArrayVqEdgeP skipped;
                KyrSubdArrayEdgeP edges;
                again.skin.DuplicateShellAndCollectLoopEdges(skipped, edges);
              });
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

}  // namespace

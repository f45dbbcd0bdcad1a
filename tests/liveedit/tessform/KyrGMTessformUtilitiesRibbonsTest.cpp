// Walks along a rib of faces and the filters of the forced fillet test, on the unit cube (faces
// z = 0, z = 1, y = 0, y = 1, x = 0, x = 1); neighbours and common cells through a fillet and the
// widening of a face set for a local rebuild, on a live cube whose front face is a fillet between
// the bottom and the top.

#include <gtest/gtest.h>

#include <initializer_list>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifold.h"

namespace {
constexpr int kBottom = 0, kTop = 1, kFront = 2, kBack = 3, kLeft = 4, kRight = 5;

// The cube with the project pilot reloaded before and after each test.
class CubeRibs : public KyrTessformCubeTest {
 protected:
  void SetUp() override {
    KyrTessformCubeTest::SetUp();
    KyrtfoProjectPilotHooks::Reload();
  }
  void TearDown() override { KyrtfoProjectPilotHooks::Reload(); }
  // Switches the forced fillet test on for the cells tagged `first` or `second`.
  static void ForceFillets(int first, int second) {
    SetTFOProjectUserNameFilter("ForceFilletTest");
    SetTFOProjectUserNameFilter2("ForceFilletTest");
    SetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(0), first);
    SetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(1), second);
  }
};

// The rib front - top - back, entered by the edge at the foot of the front face: the face at the
// far end is the back face; without configuration, edges or faces the output stays.
TEST_F(CubeRibs, ExtremityFaceOfARib) {
  KyrGMTessformUtilities utilities(nullptr);
  KyrListPtrKyrEdge edges;
  edges.Append(E(o_, x_));
  KyrFace* face = F(kLeft);
  utilities.FindExtremityFaceInRib(edges, Faces({kFront, kTop, kBack}), &Body(), face);
  EXPECT_EQ(face, F(kLeft)) << "no configuration";

  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrGMTessformUtilities configured(configuration);
  configuration->Release();
  configured.FindExtremityFaceInRib(edges, Faces({kFront, kTop, kBack}), &Body(), face);
  EXPECT_EQ(face, F(kBack));
  face = nullptr;
  configured.FindExtremityFaceInRib(edges, Faces({kTop, kBack}), &Body(), face);
  EXPECT_EQ(face, nullptr) << "no face of the rib touches the edges";
  configured.FindExtremityFaceInRib(KyrListPtrKyrEdge(), Faces({kFront, kTop}), &Body(), face);
  EXPECT_EQ(face, nullptr);
  configured.FindExtremityFaceInRib(edges, Faces({kFront, kBack, kTop}), &Body(), face);
  EXPECT_EQ(face, F(kBack)) << "the order of the rib's faces does not matter";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeRibs, ForcedFilletFilters_ActOnlyWithTheTestOption) {
  cube_.faces[kTop]->SetPersistentTag(41);
  cube_.faces[kLeft]->SetPersistentTag(42);
  KyrListPtrKyrFace faces = Faces({kBottom, kTop, kLeft, -1});
  KyrListPtrKyrEdge edges;
  edges.Append(E(o_, y_));
  KyrListPtrKyrCell cells;
  for (KyrFace* face : Faces({kTop, kLeft, kRight})) cells.Append(face);

  KyrGMTessformUtilities::FilterForForceFilletTest(faces);
  KyrGMTessformUtilities::ModifyCuttingEdgeForForceFilletTest(cells, edges);
  EXPECT_EQ(faces.Size(), 4) << "without the option nothing changes, nulls included";
  EXPECT_EQ(edges.Size(), 1);

  ForceFillets(41, 42);
  KyrGMTessformUtilities::FilterForForceFilletTest(faces);
  EXPECT_TRUE(faces.Size() == 1 && faces[1] == F(kBottom)) << "both tags and the null removed";
  KyrGMTessformUtilities::ModifyCuttingEdgeForForceFilletTest(cells, edges);
  // The outer loops of the top and left faces (four edges each, one shared, one already there).
  EXPECT_EQ(edges.Size(), 7);
  EXPECT_EQ(edges.Locate(E(o_, y_)), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}
// Two faces are smoothly connected by fillets unless a face of the list next to both lies on a
// surface other than a fillet surface (the cube's are planes).
TEST_F(CubeRibs, SmoothlyConnectedByFillets_UnlessACommonListedNeighbourIsNoFillet) {
  struct Row {
    const char* name;
    int first, second;
    std::initializer_list<int> fillets;
    bool connected;
  };
  const Row rows[] = {
      {"NoListedFace", kBottom, kTop, {}, true},
      {"ListedCommonPlane", kBottom, kTop, {kFront}, false},
      {"ListedButNotCommon", kBottom, kFront, {kTop, kBack}, true},
      {"ListedCommonPlaneOfAdjacentFaces", kBottom, kFront, {kTop, kLeft}, false},
      {"NullEntriesIgnored", kBottom, kFront, {-1}, true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(KyrGMTessformUtilities::AreSmoothlyConnectedByFillets(
                  &Body(), F(row.first), F(row.second), Faces(row.fillets)),
              row.connected)
        << row.name;
  EXPECT_TRUE(NoOwedMemberMet());
}

class LiveCubeRibbon : public ::testing::Test {
 protected:
  void SetUp() override {
    cube_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(F(i));
      manifolds_[i] = live_->CreateCellManifold(cells);
    }
    for (int i : {kBottom, kTop, kBack, kLeft, kRight}) {
      KyrListPtrKyrCellManifold own;
      own.Append(manifolds_[i]);
      live_->CreateDatumManifold()->Init(own);
    }
    fillet_ = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold own, supports[2];
    own.Append(manifolds_[kFront]);
    supports[0].Append(manifolds_[kBottom]);
    supports[1].Append(manifolds_[kTop]);
    fillet_->Init(own, supports, 0.25);
    ForgetOwedMembersMet();
  }
  KyrFace* F(int i) const {
    return static_cast<KyrFace*>(cube_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrFaceHashTable Table(std::initializer_list<int> indices) const {
    KyrFaceHashTable table;
    for (int i : indices) table.Insert(F(i));
    return table;
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* manifolds_[6] = {};
  KyrBoneFillet* fillet_ = nullptr;
};

// From the bottom, the plain side faces are neighbours as they are; the top is reached through
// the fillet, which its association names.
TEST_F(LiveCubeRibbon, NeighboursThroughARibbonInATable) {
  KyrOrxHashTableWithAssoc result;
  KyrGMTessformUtilities::GetNeighboorFaceHTThroughRibbons(Table({kBottom}), live_, result);
  for (int plain : {kBack, kLeft, kRight}) {
    EXPECT_EQ(result.Locate(F(plain)), 1) << plain;
    EXPECT_EQ(result.LocateAssoc(F(plain)), nullptr) << plain;
  }
  EXPECT_EQ(result.Locate(F(kFront)), 0) << "the ribbon face itself is no neighbour";
  ASSERT_EQ(result.Locate(F(kTop)), 1);
  auto* through = static_cast<KyrFaceHashTable*>(result.LocateAssoc(F(kTop)));
  ASSERT_NE(through, nullptr);
  ASSERT_EQ(through->Size(), 1);
  EXPECT_EQ(through->Get(0), static_cast<KyrCell*>(F(kFront)));
  delete through;
  EXPECT_EQ(result.Size(), 4);
  EXPECT_THROW(KyrGMTessformUtilities::GetNeighboorFaceHTThroughRibbons(Table({kBottom}), nullptr,
                                                                      result),
               KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Each set widened by the fillets around it: the bottom and the top meet in the fillet's face;
// one set gives its widened cells; the joints of a bone without joints are none.
TEST_F(LiveCubeRibbon, CommonCellsThroughTheFilletAndCommonJoints) {
  KyrListPtrKyrCellManifold sets[2];
  sets[0].Append(manifolds_[kBottom]);
  sets[1].Append(manifolds_[kTop]);
  KyrListPtrKyrCell cells;
  cells.Append(F(kLeft));
  KyrGMTessformUtilities::GetCommonCellsThroughFillets(2, sets, brep_.BodyItf(), 2, cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], static_cast<KyrCell*>(F(kFront)));
  KyrGMTessformUtilities::GetCommonCellsThroughFillets(1, sets, brep_.BodyItf(), 2, cells);
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(cells[1], static_cast<KyrCell*>(F(kBottom)));
  EXPECT_EQ(cells[2], static_cast<KyrCell*>(F(kFront)));
  KyrGMTessformUtilities::GetCommonCellsThroughFillets(0, sets, brep_.BodyItf(), 2, cells);
  EXPECT_EQ(cells.Size(), 0);

  KyrListPtrKyrBoneFillet bones;
  bones.Append(fillet_);
  KyrListPtrKyrJointFillet joints;
  KyrGMTessformUtilities::GetCommonJoints(bones, live_, joints);
  EXPECT_EQ(joints.Size(), 0);
  EXPECT_THROW(KyrGMTessformUtilities::GetCommonJoints(bones, nullptr, joints), KyrError);
  bones.Append(nullptr);
  EXPECT_THROW(KyrGMTessformUtilities::GetCommonJoints(bones, live_, joints), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The contexts of the fillet's face are its supports, to which it is connected; a plain face
// has none.
TEST_F(LiveCubeRibbon, ContextsOfFacesAndTheirLocalBuildClosure) {
  KyrFaceHashTable contexts;
  unsigned char disconnected = 7;
  KyrGMTessformUtilities::GetAllContexts(Table({kFront}), *live_, contexts, &disconnected);
  EXPECT_EQ(contexts.Size(), 2);
  EXPECT_NE(contexts.Locate(F(kBottom)), nullptr);
  EXPECT_NE(contexts.Locate(F(kTop)), nullptr);
  EXPECT_EQ(disconnected, 0);
  KyrFaceHashTable none;
  KyrGMTessformUtilities::GetAllContexts(Table({kLeft}), *live_, none, nullptr);
  EXPECT_EQ(none.Size(), 0);

  // The fillet takes its supports with it; a face alone stays alone.
  KyrFaceHashTable extended;
  KyrGMTessformUtilities::ExtendTroughDeclarativeManifolds_ForLocalBuild(Table({kFront}), *live_,
                                                                         extended, false);
  EXPECT_EQ(extended.Size(), 3);
  EXPECT_NE(extended.Locate(F(kTop)), nullptr);
  KyrFaceHashTable alone;
  KyrGMTessformUtilities::ExtendTroughDeclarativeManifolds_ForLocalBuild(Table({kLeft}), *live_,
                                                                         alone, false);
  EXPECT_EQ(alone.Size(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The propagation from the bottom stays in the region and gives the cell manifolds it reaches.
TEST_F(LiveCubeRibbon, CellManifoldsReachedWithinARegion) {
  KyrSoftwareConfiguration configuration;
  KyrListPtrKyrCellManifold region, out;
  region.Append(manifolds_[kLeft]);
  region.Append(manifolds_[kBack]);
  out.Append(manifolds_[kTop]);
  KyrGMTessformUtilities::PropagateCellManifold(&configuration, factory_, *manifolds_[kBottom],
                                                *brep_.BodyItf(), region, out);
  EXPECT_NE(out.Locate(manifolds_[kBottom]), 0) << "the seed's own";
  EXPECT_EQ(out.Locate(manifolds_[kTop]), 0) << "emptied first; the top is outside the region";
  EXPECT_EQ(out.Locate(manifolds_[kRight]), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// On a convex cube no depression selection exists from either side, so neither side's
// depression meets the other's protrusion, and no joint holds the top's ribbon face: the output
// is left as it is.
TEST_F(LiveCubeRibbon, PathThroughRibbons) {
  KyrSoftwareConfiguration configuration;
  KyrListPtrKyrFace first, second, path;
  first.Append(F(kBottom));
  second.Append(F(kTop));
  path.Append(F(kLeft));
  KyrGMTessformUtilities::GetPathFaceListThrowRibbons(first, second, *live_, &configuration, path);
  ASSERT_EQ(path.Size(), 1);
  EXPECT_EQ(path[1], F(kLeft));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Followed into the same live body, the declarative manifolds of a list stay as they are (other
// objects and nulls dropped); a missing live body is refused.
TEST_F(LiveCubeRibbon, ManifoldListFollowedIntoTheSameLiveBody) {
  KyrListPtrKyrManifold manifolds, out;
  manifolds.Append(nullptr);
  manifolds.Append(fillet_);
  KyrOrxJournalList journal;
  KyrGMTessformUtilities::FollowManifoldList(manifolds, live_, live_, &journal, out, 1);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], static_cast<KyrManifold*>(fillet_));
  EXPECT_THROW(
      KyrGMTessformUtilities::FollowManifoldList(manifolds, nullptr, live_, &journal, out, 1),
      KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace

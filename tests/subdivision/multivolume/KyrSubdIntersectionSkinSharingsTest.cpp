// The sharings of an intersection skin by composite shells: their end, the side shells of the
// skin's faces, internal walls and the merge of the composite volumes across a wall.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

// Checks the links between a skin, its component shells and the composite shells owning them, and
// what removing, classifying or merging does to them. Share builds the fixtures: it adds a new
// component to a skin and appends it to an owner with an orientation, so two opposite sharings
// make the skin a wall. Refusals are read as error codes through SubdCodeOf. SetUp clears the
// record of owed members and TearDown expects it still empty, so a test that meets one fails at
// its end.
class KyrSubdIntersectionSkinSharingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  /// A new component of `owner` on `skin` with `orientation`, linked both ways.
  static KyrSubdComponentShell* Share(KyrSubdIntersectionSkin& skin, KyrSubdCompositeShell& owner,
                                      KyrSubdBoolean orientation) {
    // Share keeps no hold on the new component, so the tests finish with ReleaseComponents or
    // Isolate on the owning shell, before the local skins go out of scope.
    auto* component = new KyrSubdComponentShell();
    skin.AddComponentShell(component);
    owner.AppendComponent(component, orientation);
    return component;
  }
};

TEST_F(KyrSubdIntersectionSkinSharingsTest, AddAndRemoveComponentShell_KeepBothLinksInStep) {
  KyrSubdIntersectionSkin skin;
  KyrSubdCompositeShell owner;
  KyrSubdComponentShell* component = Share(skin, owner, KyrSubdBooleanTrue);
  ASSERT_EQ(skin.GetSharings().GetCount(), 1);
  EXPECT_EQ(component->GetSkin(), &skin);
  // The owner has no bound shell: only the links are cleared.
  skin.RemoveComponentShell(component);
  EXPECT_EQ(skin.GetSharings().GetCount(), 0);
  EXPECT_EQ(component->GetSkin(), nullptr);
  EXPECT_EQ(component->GetOwner(), &owner);

  // A component that was never added to the skin gives 0x2000c, distinct from the 0x2000d of a
  // null pointer, so a caller can tell the two mistakes apart. DetachComponentShell answers a
  // stranger with the same code.
  KyrSubdComponentShell stranger;
  EXPECT_EQ(SubdCodeOf([&] { skin.RemoveComponentShell(&stranger); }), 0x2000cu);
  EXPECT_EQ(SubdCodeOf([&] { skin.RemoveComponentShell(nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { skin.DetachComponentShell(&stranger); }), 0x2000cu);
  owner.ReleaseComponents();
}

TEST_F(KyrSubdIntersectionSkinSharingsTest, RemoveComponentShell_RestoresEveryFaceMark) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  ASSERT_NE(shell, nullptr);
  KyrSubdIntersectionSkin skin;
  skin.AddBoundingFace(cube.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
  skin.AddBoundingFace(cube.faces[1]->GetSubdFace(), KyrSubdBooleanTrue);
  // Marks before the call: a skin face marked, a skin face not, a shell face marked.
  cube.faces[0]->SetTemporaryUsed();
  cube.faces[1]->ResetTemporaryUsed();
  cube.faces[2]->SetTemporaryUsed();
  // Taken after the three marks are set and before the sharing starts, so the comparison below
  // covers both Share and RemoveComponentShell: faces 0 and 2 must come back marked, face 1
  // unmarked.
  std::vector<bool> before;
  for (KyrVqFace* face : cube.faces) before.push_back(face->IsTemporaryUsed());

  KyrSubdCompositeShell owner;
  // With a shell bound to the owner, removal goes further than clearing the two links, which is
  // the case where the marks on the faces could be disturbed.
  owner.SetShell(shell);
  KyrSubdComponentShell* component = Share(skin, owner, KyrSubdBooleanTrue);
  skin.RemoveComponentShell(component);
  EXPECT_EQ(component->GetSkin(), nullptr);
  for (size_t i = 0; i < cube.faces.size(); ++i)
    EXPECT_EQ(cube.faces[i]->IsTemporaryUsed(), before[i]) << "face " << i;
  for (KyrVqFace* face : cube.faces) face->ResetTemporaryUsed();
  owner.ReleaseComponents();
  for (int i = 0; i < skin.GetSharedFaces().GetCount(); ++i)
    skin.GetSharedFaces()[i]->SetShared(nullptr);
}

TEST_F(KyrSubdIntersectionSkinSharingsTest, SetSideShellOfFaces_BoundaryOnlyLeavesOtherSkins) {
  struct Row {
    KyrSubdPosition position;
    int boundaryOnly;
    unsigned code;  // 0x2000d: the faces were walked and the empty slot met
  };
  const Row rows[] = {
      {KyrSubdPositionOut, 1, 0},
      {KyrSubdPositionOut, 0, 0x2000du},
      {KyrSubdPositionBoundary, 1, 0x2000du},
      {KyrSubdPositionBoundary, 0, 0x2000du},
  };
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  for (const Row& row : rows) {
    KyrSubdIntersectionSkin skin;
    // The empty slot is a probe: walking the faces meets it and raises 0x2000d, while code 0 shows
    // the call returned before the walk. Position Out with boundaryOnly 1 is the one row that
    // skips the faces; with boundaryOnly 0, or with position Boundary, they are walked.
    skin.GetSharedFaces().Add(nullptr);
    skin.SetPropagPosiVs3DDisco(row.position);
    EXPECT_EQ(SubdCodeOf([&] {
                skin.SetSideShellOfFaces(cube.shells[0], KyrSubdBooleanTrue, row.boundaryOnly);
              }),
              row.code)
        << row.position << " " << row.boundaryOnly;
    // Takes the empty slot out again before the skin reaches its destructor.
    skin.GetSharedFaces().Reset();
  }
}

TEST_F(KyrSubdIntersectionSkinSharingsTest, IsInternalWall_OnlyOppositeTwoSharings) {
  struct Row {
    std::vector<KyrSubdBoolean> orientations;
    int answer;     // when no error
    unsigned code;  // engine internal error expected, 0 for none
  };
  // One sharing is an ordinary answer, -1. Two sharings must be exactly opposite, in either order;
  // equal or unset orientations raise 0x20006, and a count of zero or three raises 0x2000d.
  const Row rows[] = {
      {{KyrSubdBooleanTrue}, -1, 0},
      {{KyrSubdBooleanTrue, KyrSubdBooleanFalse}, 1, 0},
      {{KyrSubdBooleanFalse, KyrSubdBooleanTrue}, 1, 0},
      {{KyrSubdBooleanTrue, KyrSubdBooleanTrue}, 0, 0x20006u},
      {{KyrSubdBooleanTrue, KyrSubdBooleanUnset}, 0, 0x20006u},
      {{}, 0, 0x2000du},
      {{KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanTrue}, 0, 0x2000du},
  };
  for (const Row& row : rows) {
    KyrSubdIntersectionSkin skin;
    KyrSubdCompositeShell owner;
    for (KyrSubdBoolean orientation : row.orientations) Share(skin, owner, orientation);
    KyrSubdArrayIntersectionSkinP walls;
    int answer = 0;
    EXPECT_EQ(SubdCodeOf([&] {
                // Asked twice on purpose: for a wall the array must still hold one entry after the
                // second call, so the skin is collected once. In a failing row the first call
                // already throws and the answer is not compared.
                answer = skin.IsInternalWall(walls);
                answer = skin.IsInternalWall(walls);
              }),
              row.code)
        << row.orientations.size();
    if (row.code == 0) {
      EXPECT_EQ(answer, row.answer);
      EXPECT_EQ(walls.GetCount(), row.answer == 1 ? 1 : 0);
    }
    // Isolating the owner also empties the skin's list of sharings, so neither local object is
    // left pointing at the other.
    owner.Isolate();
    EXPECT_EQ(skin.GetSharings().GetCount(), 0);
  }
}

TEST_F(KyrSubdIntersectionSkinSharingsTest, MergeVolumesAcrossWall_InsideOneShellRemovesTheWall) {
  KyrSubdIntersectionSkin wall;
  KyrSubdIntersectionSkin other;
  auto* volume = new KyrSubdCompositeVolume();
  auto* shell = new KyrSubdCompositeShell();
  volume->SetOuterShell(shell, KyrSubdBooleanTrue);
  Share(wall, *shell, KyrSubdBooleanTrue);
  Share(other, *shell, KyrSubdBooleanTrue);
  // The wall's second side goes into the same shell, after the other skin. The merge therefore has
  // to take out components 0 and 2 of three and leave the middle one, and the volume returned is
  // the one that was there before.
  Share(wall, *shell, KyrSubdBooleanFalse);
  EXPECT_EQ(wall.MergeVolumesAcrossWall(), volume);
  EXPECT_EQ(wall.GetSharings().GetCount(), 0);
  ASSERT_EQ(shell->GetNbComponentShells(), 1);
  EXPECT_EQ(shell->GetComponents()[0]->GetSkin(), &other);
  // Isolate first, since it drops the links to the local skins; then the volume's shells are
  // destroyed, and the volume last.
  shell->Isolate();
  volume->DestroyShells();
  delete volume;
}

TEST_F(KyrSubdIntersectionSkinSharingsTest, MergeVolumesAcrossWall_TwoOuterShellsBecomeOne) {
  KyrSubdIntersectionSkin wall;
  KyrSubdIntersectionSkin left;
  KyrSubdIntersectionSkin right;
  auto* plusVolume = new KyrSubdCompositeVolume();
  auto* minusVolume = new KyrSubdCompositeVolume();
  auto* plus = new KyrSubdCompositeShell();
  auto* minus = new KyrSubdCompositeShell();
  plusVolume->SetOuterShell(plus, KyrSubdBooleanTrue);
  minusVolume->SetOuterShell(minus, KyrSubdBooleanTrue);
  Share(wall, *plus, KyrSubdBooleanTrue);
  Share(left, *plus, KyrSubdBooleanTrue);
  Share(wall, *minus, KyrSubdBooleanFalse);
  Share(right, *minus, KyrSubdBooleanTrue);

  // Each outer shell holds the wall and one more skin, so 2 + 2 components less the wall's two
  // sides leave 2, those of the plus shell ahead of those of the minus shell. The result is a new
  // volume, and the old pointers are compared but not followed afterwards.
  KyrSubdCompositeVolume* merged = wall.MergeVolumesAcrossWall();
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged, plusVolume);
  EXPECT_NE(merged, minusVolume);
  EXPECT_EQ(wall.GetSharings().GetCount(), 0);
  KyrSubdCompositeShell* outer = merged->GetOuterShell();
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(merged->GetInnerShells().GetCount(), 0);
  ASSERT_EQ(outer->GetNbComponentShells(), 2);
  EXPECT_EQ(outer->GetComponents()[0]->GetSkin(), &left);
  EXPECT_EQ(outer->GetComponents()[1]->GetSkin(), &right);
  EXPECT_EQ(outer->GetComponents()[0]->GetOwner(), outer);
  // The left and right skins have one sharing each, so the merged volume must report -1 here.
  EXPECT_EQ(merged->GetHasSharedSkins(), -1);
  outer->Isolate();
  merged->DestroyShells();
  delete merged;
}

// The recomposition's merge across a removed skin is the merge across the wall: the two outer
// shells' volumes give one new volume whose outer shell holds both other components.
TEST_F(KyrSubdIntersectionSkinSharingsTest, MergeAcross_IsTheMergeAcrossTheWall) {
  KyrSubdIntersectionSkin wall;
  KyrSubdIntersectionSkin left;
  KyrSubdIntersectionSkin right;
  auto* plusVolume = new KyrSubdCompositeVolume();
  auto* minusVolume = new KyrSubdCompositeVolume();
  auto* plus = new KyrSubdCompositeShell();
  auto* minus = new KyrSubdCompositeShell();
  plusVolume->SetOuterShell(plus, KyrSubdBooleanTrue);
  minusVolume->SetOuterShell(minus, KyrSubdBooleanTrue);
  Share(wall, *plus, KyrSubdBooleanTrue);
  Share(left, *plus, KyrSubdBooleanTrue);
  Share(wall, *minus, KyrSubdBooleanFalse);
  Share(right, *minus, KyrSubdBooleanTrue);
  // Cleared again after the set-up, so the check below speaks for MergeAcross alone.
  ForgetOwedMembersMet();
  KyrSubdCompositeVolume* merged = nullptr;
  EXPECT_EQ(SubdCodeOf([&] { merged = wall.MergeAcross(); }), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(merged, nullptr);
  ASSERT_NE(merged->GetOuterShell(), nullptr);
  EXPECT_EQ(merged->GetOuterShell()->GetNbComponentShells(), 2);
  EXPECT_EQ(wall.GetSharings().GetCount(), 0);
  merged->GetOuterShell()->Isolate();
  merged->DestroyShells();
  delete merged;
}

TEST_F(KyrSubdIntersectionSkinSharingsTest, MergeVolumesAcrossWall_RefusesABadWall) {
  KyrSubdIntersectionSkin wall;
  KyrSubdCompositeShell loose;
  Share(wall, loose, KyrSubdBooleanTrue);
  // One sharing, then two without composite volume.
  EXPECT_EQ(SubdCodeOf([&] { wall.MergeVolumesAcrossWall(); }), 0x2000du);
  Share(wall, loose, KyrSubdBooleanFalse);
  EXPECT_EQ(SubdCodeOf([&] { wall.MergeVolumesAcrossWall(); }), 0x2000du);
  loose.Isolate();

  KyrSubdCompositeVolume volume;
  KyrSubdCompositeShell shell;
  volume.SetOuterShell(&shell, KyrSubdBooleanTrue);
  // Two sharings inside a real volume, but both with orientation true: having two sides is not
  // enough, they must be opposite. The code is the same 0x2000d as above, so it does not tell
  // which condition failed.
  Share(wall, shell, KyrSubdBooleanTrue);
  Share(wall, shell, KyrSubdBooleanTrue);
  EXPECT_EQ(SubdCodeOf([&] { wall.MergeVolumesAcrossWall(); }), 0x2000du);
  shell.Isolate();
  volume.Isolate();
}

}  // namespace

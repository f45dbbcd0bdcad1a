// Composite shells read through the skins of their component shells: removal of components on a
// skin, internal walls, absorption, isolation, the faces with their orientations, the box, the
// double-shared test and the forwarding to every skin.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

class KyrSubdCompositeShellSkinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    for (KyrSubdIntersectionSkin* skin : {&a_, &b_})
      for (int i = 0; i < skin->GetSharedFaces().GetCount(); ++i)
        skin->GetSharedFaces()[i]->SetShared(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  /// A new component of `owner` on `skin` with `orientation`.
  static KyrSubdComponentShell* Share(KyrSubdIntersectionSkin& skin, KyrSubdCompositeShell& owner,
                                      KyrSubdBoolean orientation) {
    auto* component = new KyrSubdComponentShell();
    skin.AddComponentShell(component);
    owner.AppendComponent(component, orientation);
    return component;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdIntersectionSkin a_;
  KyrSubdIntersectionSkin b_;
};

TEST_F(KyrSubdCompositeShellSkinsTest, RemoveComponentsOnSkin_OnlyThoseOfThisShell) {
  KyrSubdCompositeShell mine;
  KyrSubdCompositeShell theirs;
  Share(a_, mine, T);
  Share(a_, theirs, F);
  Share(b_, mine, T);
  KyrSubdIntersectionSkin unused;
  EXPECT_EQ(mine.RemoveComponentsOnSkin(&unused), -1);
  EXPECT_EQ(mine.GetNbComponentShells(), 2);

  EXPECT_EQ(mine.RemoveComponentsOnSkin(&a_), 1);
  ASSERT_EQ(mine.GetNbComponentShells(), 1);
  EXPECT_EQ(mine.GetComponents()[0]->GetSkin(), &b_);
  ASSERT_EQ(a_.GetSharings().GetCount(), 1);
  EXPECT_EQ(a_.GetSharings()[0]->GetOwner(), &theirs);
  EXPECT_EQ(SubdCodeOf([&] { mine.RemoveComponentsOnSkin(nullptr); }), 0x2000du);
  mine.Isolate();
  theirs.Isolate();
  EXPECT_EQ(a_.GetSharings().GetCount(), 0);
  EXPECT_EQ(b_.GetSharings().GetCount(), 0);
}

TEST_F(KyrSubdCompositeShellSkinsTest, RemoveInternalWall_NeedsBothSharingsInThisShell) {
  KyrSubdCompositeShell shell;
  KyrSubdCompositeShell other;
  Share(a_, shell, T);
  EXPECT_NE(SubdCodeOf([&] { shell.RemoveInternalWall(&a_); }), 0u);
  Share(a_, other, F);
  EXPECT_NE(SubdCodeOf([&] { shell.RemoveInternalWall(&a_); }), 0u);
  other.Isolate();
  Share(a_, shell, F);
  Share(b_, shell, T);
  shell.RemoveInternalWall(&a_);
  EXPECT_EQ(a_.GetSharings().GetCount(), 0);
  ASSERT_EQ(shell.GetNbComponentShells(), 1);
  EXPECT_EQ(shell.GetComponents()[0]->GetSkin(), &b_);
  shell.Isolate();
}

TEST_F(KyrSubdCompositeShellSkinsTest, Absorb_TakesTheOtherComponentsButThoseOnTheSkin) {
  KyrSubdCompositeShell shell;
  KyrSubdCompositeShell other;
  Share(a_, other, T);
  KyrSubdComponentShell* moved = Share(b_, other, F);
  shell.Absorb(&other, &a_);
  EXPECT_EQ(other.GetNbComponentShells(), 0);
  EXPECT_EQ(a_.GetSharings().GetCount(), 0);
  ASSERT_EQ(shell.GetNbComponentShells(), 1);
  EXPECT_EQ(shell.GetComponents()[0], moved);
  EXPECT_EQ(moved->GetOwner(), &shell);
  // Unbound and without volume, the orientation against the federator is the component's own.
  EXPECT_EQ(moved->GetOrientation(), F);
  ASSERT_EQ(b_.GetSharings().GetCount(), 1);
  EXPECT_EQ(b_.GetSharings()[0], moved);
  shell.Isolate();
}

TEST_F(KyrSubdCompositeShellSkinsTest, FacesAndOri_AreTheSkinFacesTimesTheComponentOrientation) {
  a_.AddBoundingFace(cube_.faces[0]->GetSubdFace(), T);
  a_.AddBoundingFace(cube_.faces[1]->GetSubdFace(), F);
  b_.AddBoundingFace(cube_.faces[2]->GetSubdFace(), T);
  KyrSubdCompositeShell shell;
  Share(a_, shell, F);
  Share(b_, shell, T);
  KyrSubdArrayBoundingFaceP all;
  shell.GetAllFaces(all);
  ASSERT_EQ(all.GetCount(), 3);
  KyrSubdArrayBoundingFaceP faces;
  KyrSubdArrayBoolean orientations;
  shell.GetFacesAndOri(faces, orientations);
  ASSERT_EQ(faces.GetCount(), 3);
  ASSERT_EQ(orientations.GetCount(), 3);
  const KyrSubdBoolean expected[] = {F, T, T};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(faces[i], all[i]);
    EXPECT_EQ(faces[i], cube_.faces[i]->GetSubdFace());
    EXPECT_EQ(orientations[i], expected[i]) << i;
  }
  // A component whose orientation is not decided gives no face orientation.
  shell.GetComponents()[1]->SetOrientation(U);
  KyrSubdArrayBoundingFaceP more;
  KyrSubdArrayBoolean moreOrientations;
  EXPECT_EQ(SubdCodeOf([&] { shell.GetFacesAndOri(more, moreOrientations); }), 0x20006u);
  shell.Isolate();
}

TEST_F(KyrSubdCompositeShellSkinsTest, Box_IsTheUnionOfTheSkinFacesComputedOnce) {
  a_.AddBoundingFace(cube_.faces[0]->GetSubdFace(), T);
  KyrSubdCompositeShell shell;
  Share(a_, shell, T);
  KyrSubdBoundingBoxXYZ* first = shell.GetBox();
  ASSERT_NE(first, nullptr);
  const KyrMathBox one = first->GetBox();
  for (size_t i = 1; i < cube_.faces.size(); ++i)
    a_.AddBoundingFace(cube_.faces[i]->GetSubdFace(), T);
  EXPECT_EQ(shell.GetBox(), first);
  EXPECT_TRUE(shell.GetBox()->GetBox() == one);

  KyrSubdCompositeShell whole;
  Share(b_, whole, T);
  for (KyrVqFace* face : cube_.faces) b_.AddBoundingFace(face->GetSubdFace(), T);
  const KyrMathBox all = whole.GetBox()->GetBox();
  // One face is flat in one direction (up to the box inflation); the six faces span the cube in
  // each.
  auto coordinates = [](const KyrMathPoint& p) {
    double c[3];
    p.GetCoord(c[0], c[1], c[2]);
    return std::vector<double>(c, c + 3);
  };
  const std::vector<double> oneLow = coordinates(one.GetLow());
  const std::vector<double> oneHigh = coordinates(one.GetHigh());
  const std::vector<double> allLow = coordinates(all.GetLow());
  const std::vector<double> allHigh = coordinates(all.GetHigh());
  int flat = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (oneHigh[axis] - oneLow[axis] < 1e-3 * (allHigh[axis] - allLow[axis])) ++flat;
    EXPECT_LT(allLow[axis], allHigh[axis]) << axis;
    EXPECT_LE(allLow[axis], oneLow[axis]);
    EXPECT_GE(allHigh[axis], oneHigh[axis]);
  }
  EXPECT_EQ(flat, 1);
  shell.Isolate();
  whole.Isolate();
}

TEST_F(KyrSubdCompositeShellSkinsTest, HasDoubleSharedSkin_AndTheForwardedSkinMembers) {
  KyrSubdCompositeShell shell;
  KyrSubdCompositeShell other;
  Share(a_, shell, T);
  EXPECT_EQ(shell.HasDoubleSharedSkin(), -1);
  Share(a_, other, F);
  EXPECT_EQ(shell.HasDoubleSharedSkin(), 1);

  // Selection toggled through every skin.
  EXPECT_EQ(a_.GetToggleValue(), T);
  shell.ToggleSelection();
  EXPECT_EQ(a_.GetToggleValue(), F);

  // The dump names the composite shell, then each skin's summary.
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  shell.Dump();
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text.find("      KyrSubdCompositeShell : "), 0u) << text;
  EXPECT_NE(text.find("        KyrSubdIntersectionSkin : {"), std::string::npos) << text;
  EXPECT_NE(text.find("           NbSharings  = 2\n"), std::string::npos) << text;

  // Scars released on every skin with the given keep flag.
  shell.CleanSkinScars(1);
  EXPECT_EQ(a_.GetPasseDroit(), T);
  shell.Isolate();
  other.Isolate();
}

TEST_F(KyrSubdCompositeShellSkinsTest, SubdCleaner_CollectsTheSkinsAndWithMode1LetsThemGo) {
  KyrSubdCompositeShell shell;
  Share(a_, shell, T);
  Share(b_, shell, F);
  Share(a_, shell, F);
  KyrSubdArrayIntersectionSkinP leftovers;
  EXPECT_EQ(shell.SubdCleaner(0, &leftovers), -1);
  ASSERT_EQ(leftovers.GetCount(), 2);
  EXPECT_EQ(leftovers[0], &a_);
  EXPECT_EQ(leftovers[1], &b_);
  EXPECT_EQ(shell.GetNbComponentShells(), 3);
  EXPECT_EQ(a_.GetSharings().GetCount(), 2);

  EXPECT_EQ(shell.SubdCleaner(1, nullptr), -1);
  EXPECT_EQ(shell.GetNbComponentShells(), 0);
  EXPECT_EQ(a_.GetSharings().GetCount(), 0);
  EXPECT_EQ(b_.GetSharings().GetCount(), 0);
}

// The federator on each side of a component: the volume of the shell bound to the composite
// shell of another use of the skin, with the same orientation (side 1) or the opposite (-1).
TEST_F(KyrSubdCompositeShellSkinsTest, ComputeOrientation_FindsTheFederatorOnEachSide) {
  KyrVqShell* same = brep_.MakeOpenShell();
  KyrVqShell* opposite = brep_.MakeOpenShell();
  KyrSubdVolume sameVolume;
  KyrSubdVolume oppositeVolume;
  same->SetFederator(&sameVolume);
  opposite->SetFederator(&oppositeVolume);
  KyrSubdCompositeShell mine;
  KyrSubdCompositeShell alongside;
  KyrSubdCompositeShell across;
  alongside.SetShell(same);
  across.SetShell(opposite);
  KyrSubdComponentShell* component = Share(a_, mine, T);
  EXPECT_EQ(component->ComputeOrientation(T), nullptr);
  Share(a_, alongside, T);
  Share(a_, across, F);
  EXPECT_EQ(component->ComputeOrientation(T), &sameVolume);
  EXPECT_EQ(component->ComputeOrientation(F), &oppositeVolume);

  // The skin's queries over the same sharings.
  EXPECT_EQ(a_.IsSharedByShell(same), T);
  EXPECT_EQ(a_.IsSharedByShell(brep_.MakeOpenShell()), F);
  EXPECT_EQ(a_.IsInVolume(), 1);

  // Two different federators on one side; an undecided side or orientation.
  KyrSubdCompositeShell third;
  KyrVqShell* other = brep_.MakeOpenShell();
  KyrSubdVolume otherVolume;
  other->SetFederator(&otherVolume);
  third.SetShell(other);
  Share(a_, third, T);
  EXPECT_EQ(SubdCodeOf([&] { component->ComputeOrientation(T); }), 0x2000cu);
  EXPECT_EQ(SubdCodeOf([&] { component->ComputeOrientation(U); }), 0x20006u);
  EXPECT_EQ(SubdCodeOf([&] { component->ComputeOrientation(static_cast<KyrSubdBoolean>(0)); }),
            0x20006u);
  component->SetOrientation(U);
  EXPECT_EQ(SubdCodeOf([&] { component->ComputeOrientation(T); }), 0x20006u);

  for (KyrSubdCompositeShell* shell : {&mine, &alongside, &across, &third}) {
    if (KyrVqShell* bound = shell->GetShell()) {
      bound->SetFederator(nullptr);
      shell->UnsetShell(bound);
    }
    shell->Isolate();
  }
}

TEST_F(KyrSubdCompositeShellSkinsTest, Neighbourhood_AndOtherVolumesOfAWall) {
  KyrSubdCompositeVolume plusVolume;
  KyrSubdCompositeVolume minusVolume;
  KyrSubdCompositeShell plus;
  KyrSubdCompositeShell minus;
  plusVolume.SetOuterShell(&plus, T);
  minusVolume.SetOuterShell(&minus, T);
  Share(a_, minus, F);
  Share(a_, plus, T);
  EXPECT_EQ(a_.IsDoubleShared(), T);
  KyrSubdCompositeVolume* positiveVolume = nullptr;
  KyrSubdCompositeVolume* negativeVolume = nullptr;
  KyrSubdCompositeShell* positiveShell = nullptr;
  KyrSubdCompositeShell* negativeShell = nullptr;
  a_.CollectNeighbourhood(positiveVolume, negativeVolume, positiveShell, negativeShell);
  EXPECT_EQ(positiveVolume, &plusVolume);
  EXPECT_EQ(negativeVolume, &minusVolume);
  EXPECT_EQ(positiveShell, &plus);
  EXPECT_EQ(negativeShell, &minus);
  KyrListPtrOf<KyrSubdCompositeVolume> volumes;
  plus.CollectAdjacentVolumes(volumes);
  ASSERT_EQ(volumes.Size(), 1);
  EXPECT_EQ(volumes[1], &minusVolume);

  // The same side twice is no wall.
  a_.GetSharings()[0]->SetOrientation(T);
  EXPECT_EQ(SubdCodeOf([&] { a_.IsDoubleShared(); }), 0x20006u);
  EXPECT_EQ(SubdCodeOf([&] {
              a_.CollectNeighbourhood(positiveVolume, negativeVolume, positiveShell, negativeShell);
            }),
            0x2000du);
  plus.Isolate();
  minus.Isolate();
  plusVolume.Isolate();
  minusVolume.Isolate();
}

TEST_F(KyrSubdCompositeShellSkinsTest, ReportFaceClone_PutsTheCloneInTheSkin) {
  a_.AddBoundingFace(cube_.faces[0]->GetSubdFace(), F);
  KyrSubdCompositeShell shell;
  Share(a_, shell, T);
  KyrSubdBoundingFace* clone = cube_.faces[1]->GetSubdFace();
  shell.ReportFaceClone(cube_.faces[0], cube_.faces[1], F);
  ASSERT_EQ(a_.GetSharedFaces().GetCount(), 1);
  EXPECT_EQ(a_.GetSharedFaces()[0], clone);
  EXPECT_EQ(clone->GetShared(), &a_);
  EXPECT_EQ(clone->GetOriVsShared(), T);
  // A face of no skin of this composite shell.
  EXPECT_NE(SubdCodeOf([&] { shell.ReportFaceClone(cube_.faces[2], cube_.faces[3], T); }), 0u);
  shell.Isolate();
}

TEST_F(KyrSubdCompositeShellSkinsTest, MarkSkinsToSimplify_WallsCollectedOthersMarked) {
  KyrSubdCompositeVolume volume;
  KyrSubdCompositeShell shell;
  KyrSubdCompositeShell other;
  volume.SetOuterShell(&shell, T);
  Share(a_, shell, T);
  Share(b_, shell, T);
  Share(b_, other, F);
  KyrSubdArrayIntersectionSkinP walls;
  shell.MarkSkinsToSimplify(walls);
  EXPECT_EQ(a_.GetToSimplify(), T);
  EXPECT_EQ(b_.GetToSimplify(), F);
  ASSERT_EQ(walls.GetCount(), 1);
  EXPECT_EQ(walls[0], &b_);
  // Marked or not, a skin that says neither is refused by the table; none to count gives none.
  KyrVqShell* bound = brep_.MakeOpenShell();
  shell.SetShell(bound);
  EXPECT_EQ(shell.BuildSimplificationTable(nullptr), nullptr);
  b_.SetToSimplify(U);
  EXPECT_EQ(SubdCodeOf([&] { shell.BuildSimplificationTable(nullptr); }), 0x20006u);
  b_.SetToSimplify(F);
  KyrSubdArrayVqEdgeP edges;
  shell.CollectScarClasses(edges);
  EXPECT_EQ(edges.GetCount(), 0);
  shell.UnsetShell(bound);
  shell.Isolate();
  other.Isolate();
  volume.Isolate();
}

TEST_F(KyrSubdCompositeShellSkinsTest, Destroy_StopsAtAShellOfImportedSkins) {
  KyrSubdCompositeShell* shell = new KyrSubdCompositeShell();
  KyrSubdCompositeShell importer;
  importer.SetImportedSkins(T);
  Share(a_, *shell, T);
  Share(a_, importer, F);
  shell->Destroy(T);
  EXPECT_EQ(shell->GetNbComponentShells(), 0);
  ASSERT_EQ(a_.GetSharings().GetCount(), 1);
  EXPECT_EQ(a_.GetSharings()[0]->GetOwner(), &importer);
  delete shell;
  importer.Isolate();
}

TEST_F(KyrSubdCompositeShellSkinsTest, SupportShell_OfOneSkinIsTheShellOfItsFirstFace) {
  KyrSubdBoundingFace* face = cube_.faces[0]->GetSubdFace();
  KyrVqShell* side = face->GetLeftShell() ? face->GetLeftShell() : face->GetRightShell();
  ASSERT_NE(side, nullptr);
  ASSERT_TRUE(face->GetLeftShell() == nullptr || face->GetRightShell() == nullptr);
  KyrSubdCompositeShell shell;
  Share(a_, shell, T);
  // A skin without face has no support.
  EXPECT_NE(SubdCodeOf([&] { shell.GetSupportShell(); }), 0u);
  EXPECT_EQ(shell.GetSupportShellIfUncut(), nullptr);
  a_.AddBoundingFace(face, T);
  EXPECT_EQ(shell.GetSupportShell(), side);
  EXPECT_EQ(shell.GetSupportShellIfUncut(), side);
  // Cut, the skin is no longer the whole shell; with two components there is no support.
  a_.GetScar().Add(nullptr);
  EXPECT_EQ(shell.GetSupportShell(), side);
  EXPECT_EQ(shell.GetSupportShellIfUncut(), nullptr);
  a_.GetScar().Reset();
  Share(b_, shell, T);
  EXPECT_EQ(shell.GetSupportShell(), nullptr);
  EXPECT_EQ(shell.GetSupportShellIfUncut(), nullptr);
  shell.Isolate();
}

TEST_F(KyrSubdCompositeShellSkinsTest, IsolateAndRelease_EndEverySharing) {
  KyrVqShell* bound = brep_.MakeOpenShell();
  KyrSubdCompositeShell shell;
  KyrSubdCompositeShell other;
  shell.SetShell(bound);
  Share(a_, shell, T);
  Share(b_, shell, T);
  Share(b_, other, F);
  shell.Isolate();
  EXPECT_EQ(shell.GetNbComponentShells(), 0);
  EXPECT_EQ(shell.GetShell(), nullptr);
  EXPECT_EQ(bound->GetComposite(), nullptr);
  EXPECT_EQ(a_.GetSharings().GetCount(), 0);
  ASSERT_EQ(b_.GetSharings().GetCount(), 1);
  // A skin still used elsewhere outlives the release of one of its sharings.
  KyrSubdCompositeShell third;
  Share(b_, third, T);
  other.ReleaseComponents();
  ASSERT_EQ(b_.GetSharings().GetCount(), 1);
  EXPECT_EQ(b_.GetSharings()[0]->GetOwner(), &third);
  EXPECT_EQ(other.GetNbComponentShells(), 0);
  third.Isolate();
  // Updating the links needs the bound shell.
  EXPECT_NE(SubdCodeOf([&] { shell.UpdateLinks(1); }), 0u);
}

// A skin is closed in a shell when each of its edges without neighbour there is a scar edge;
// the skin's free-edge mark must agree with what the walk finds.
TEST_F(KyrSubdCompositeShellSkinsTest, IsClosedInShell_AgreesWithTheFreeEdgeMark) {
  struct Row {
    bool openShell;
    KyrSubdBoolean hasFreeEdges;
    int answer;
    unsigned code;
  };
  const Row rows[] = {
      {false, F, 1, 0},
      {false, T, 0, 0x2000du},
      {true, T, 0, 0},
      {true, F, 0, 0x2000du},
      // An undecided mark does not contradict either answer.
      {false, KyrSubdBooleanUnset, 1, 0},
      {true, KyrSubdBooleanUnset, 0, 0},
  };
  for (const Row& row : rows) {
    KyrVqShell* model = row.openShell ? brep_.MakeOpenShell() : cube_.shells[0];
    KyrSubdIntersectionSkin skin;
    const KyrVqOrientedFaces& faces = model->GetOrientedFaces();
    for (int i = 0; i < faces.Size(); ++i) skin.AddBoundingFace(faces[i]->GetSubdFace(), T);
    skin.SetHasFreeEdges(row.hasFreeEdges);
    KyrSubdCompositeShell shell;
    shell.SetShell(model);
    int answer = -1;
    EXPECT_EQ(SubdCodeOf([&] { answer = skin.IsClosedInShell(&shell); }), row.code)
        << row.openShell << " " << row.hasFreeEdges;
    if (row.code == 0) {
      EXPECT_EQ(answer, row.answer);
    }
    shell.UnsetShell(model);
    for (int i = 0; i < skin.GetSharedFaces().GetCount(); ++i)
      skin.GetSharedFaces()[i]->SetShared(nullptr);
  }
}

// ---- Building result shells from the skins --------------------------------------------------

// Relimitation on a side: side 1 keeps IN and BOUNDARY skins, side -1 the OUT ones; a removed
// skin loses its component and goes, a kept one stays; the answer says whether any went.
TEST_F(KyrSubdCompositeShellSkinsTest, RelimitSkins_KeepsTheSkinsOfTheSide) {
  struct Row {
    const char* name;
    KyrSubdBoolean side;
    KyrSubdPosition first, second;
    int answer, left;
  };
  const Row rows[] = {
      {"side 1, IN and BOUNDARY", T, KyrSubdPositionIn, KyrSubdPositionBoundary, 1, 2},
      {"side 1, one OUT", T, KyrSubdPositionIn, KyrSubdPositionOut, 2, 1},
      {"side -1, one OUT", F, KyrSubdPositionIn, KyrSubdPositionOut, 2, 1},
      {"side -1, none OUT", F, KyrSubdPositionIn, KyrSubdPositionBoundary, 2, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqShell* model = brep_.MakeOpenShell();
    KyrSubdCompositeShell shell;
    auto* first = new KyrSubdIntersectionSkin();
    auto* second = new KyrSubdIntersectionSkin();
    first->SetPropagPosiVs3DDisco(row.first);
    second->SetPropagPosiVs3DDisco(row.second);
    Share(*first, shell, T);
    Share(*second, shell, T);
    shell.SetShell(model);
    EXPECT_EQ(shell.RelimitSkins(row.side), row.answer);
    EXPECT_EQ(shell.GetShell(), nullptr);
    EXPECT_EQ(model->GetComposite(), nullptr);
    ASSERT_EQ(shell.GetNbComponentShells(), row.left);
    std::vector<KyrSubdIntersectionSkin*> kept;
    for (int i = 0; i < shell.GetNbComponentShells(); ++i)
      kept.push_back(shell.GetComponents()[i]->GetSkin());
    shell.Isolate();
    for (KyrSubdIntersectionSkin* skin : kept) delete skin;
  }
  // A position that is none of the three is refused.
  KyrSubdCompositeShell shell;
  KyrSubdIntersectionSkin undecided;
  undecided.SetPropagPosiVs3DDisco(KyrSubdPositionUnknown);
  Share(undecided, shell, T);
  shell.SetShell(brep_.MakeOpenShell());
  EXPECT_NE(SubdCodeOf([&] { shell.RelimitSkins(T); }), 0u);
  shell.UnsetShell(shell.GetShell());
  shell.Isolate();
}

// Duplication: mode 0 puts the copy's components on the same skins, another mode on the skins'
// duplicates, made once with the faces.
TEST_F(KyrSubdCompositeShellSkinsTest, Duplicate_OnTheSameSkinsOrOnTheirDuplicates) {
  a_.AddBoundingFace(cube_.faces[0]->GetSubdFace(), T);
  KyrSubdCompositeShell shell;
  Share(a_, shell, F);
  KyrSubdCompositeShell* same = shell.Duplicate(0);
  ASSERT_EQ(same->GetNbComponentShells(), 1);
  EXPECT_EQ(same->GetComponents()[0]->GetSkin(), &a_);
  EXPECT_EQ(same->GetComponents()[0]->GetOrientation(), F);
  EXPECT_EQ(same->GetFaceSource(), 1);
  EXPECT_EQ(a_.GetSharings().GetCount(), 2);

  KyrSubdCompositeShell* other = shell.Duplicate(1);
  ASSERT_EQ(other->GetNbComponentShells(), 1);
  KyrSubdIntersectionSkin* duplicate = other->GetComponents()[0]->GetSkin();
  EXPECT_NE(duplicate, &a_);
  EXPECT_EQ(a_.GetDuplicate(), duplicate);
  EXPECT_EQ(duplicate->GetSharedFaces().GetCount(), 1);
  // Asked again, the skin's duplicate serves.
  KyrSubdCompositeShell* again = shell.Duplicate(1);
  EXPECT_EQ(again->GetComponents()[0]->GetSkin(), duplicate);
  for (KyrSubdCompositeShell* made : {same, other, again}) {
    made->Isolate();
    delete made;
  }
  shell.Isolate();
  for (int i = 0; i < duplicate->GetSharedFaces().GetCount(); ++i)
    duplicate->GetSharedFaces()[i]->SetShared(nullptr);
  delete duplicate;
}

// Adjacent shells of the sewing: each kept skin leads through its other sharing to a shell; a
// shell without volume is free, and a shell met through two skins is listed once. One component
// only: nothing.
TEST_F(KyrSubdCompositeShellSkinsTest, CollectAdjacentShells_ThroughTheOtherSharingOfKeptSkins) {
  KyrSubdArrayOccurenceP volumes(0);
  KyrSubdArrayVqShellP outers(0), inners(0), free(0);
  KyrSubdCompositeShell mine, theirs;
  KyrVqShell* model = brep_.MakeOpenShell();
  theirs.SetShell(model);
  a_.SetPropagPosiVs3DDisco(KyrSubdPositionKeep);
  b_.SetPropagPosiVs3DDisco(KyrSubdPositionKeep);
  Share(a_, mine, T);
  mine.CollectAdjacentShells(&volumes, &outers, &inners, &free);
  EXPECT_EQ(free.GetCount(), 0);
  Share(a_, theirs, F);
  Share(b_, mine, T);
  Share(b_, theirs, F);
  mine.CollectAdjacentShells(&volumes, &outers, &inners, &free);
  ASSERT_EQ(free.GetCount(), 1);
  EXPECT_EQ(free[0], model);
  EXPECT_EQ(volumes.GetCount() + outers.GetCount() + inners.GetCount(), 0);
  EXPECT_NE(SubdCodeOf([&] { mine.CollectAdjacentShells(nullptr, &outers, &inners, &free); }), 0u);
  theirs.UnsetShell(model);
  mine.Isolate();
  theirs.Isolate();
}

// A skin shared with another composite shell has its faces in that one's model shell (the
// sewing leaves them there): they come into this composite shell's shell, which is then the
// whole sewn shell; a skin shared three times is refused.
TEST_F(KyrSubdCompositeShellSkinsTest, TransferSharedSkinFaces_BringsTheFacesFromTheNeighbour) {
  a_.AddBoundingFace(cube_.faces[0]->GetSubdFace(), T);
  KyrSubdCompositeShell mine, theirs, third;
  KyrVqShell* into = brep_.Body()->CreateShellInContainer(3);
  KyrVqShell* from = brep_.Body()->CreateShellInContainer(3);
  mine.SetShell(into);
  theirs.SetShell(from);
  Share(a_, mine, T);
  Share(a_, theirs, F);
  a_.LinkFacesToShell(from, T);
  ASSERT_EQ(from->GetNbFaces(), 1);
  mine.TransferSharedSkinFaces();
  EXPECT_EQ(from->GetNbFaces(), 0);
  ASSERT_EQ(into->GetNbFaces(), 1);
  EXPECT_EQ(into->GetFaceImpl(1), cube_.faces[0]);
  Share(a_, third, T);
  EXPECT_NE(SubdCodeOf([&] { mine.TransferSharedSkinFaces(); }), 0u);
  a_.UnlinkFacesFromShell(into);
  mine.UnsetShell(into);
  theirs.UnsetShell(from);
  for (KyrSubdCompositeShell* shell : {&mine, &theirs, &third}) shell->Isolate();
}

}  // namespace

namespace {

// Only a skin on the boundary of the 3D disconnector chooses between its faces and their
// equivalent faces; the other skins keep theirs, and an unbound shell is refused.
TEST_F(KyrSubdCompositeShellSkinsTest, TreatBoundarySkins_ResolvesOnlyTheBoundarySkins) {
  KyrSubdCompositeShell shell;
  EXPECT_EQ(SubdCodeOf([&] { shell.TreatBoundarySkins(); }), 0x2000du);
  a_.AddBoundingFace(cube_.faces[0]->GetSubdFace(), T);
  b_.AddBoundingFace(cube_.faces[1]->GetSubdFace(), T);
  auto* equivalentA = new KyrSubdBoundingFace();
  auto* equivalentB = new KyrSubdBoundingFace();
  // Each on the surface of the face opposite its own: no neighbour votes for it.
  equivalentA->AttachSupportSurface(cube_.faces[1]->GetSubdFace()->RetrieveSurface());
  equivalentB->AttachSupportSurface(cube_.faces[0]->GetSubdFace()->RetrieveSurface());
  a_.GetEquivalentFaces().Add(equivalentA);
  b_.GetEquivalentFaces().Add(equivalentB);
  Share(a_, shell, T);
  Share(b_, shell, F);
  shell.SetShell(cube_.shells[0]);
  for (KyrSubdPosition position :
       {KyrSubdPositionIn, KyrSubdPositionOut, KyrSubdPositionUnknown, KyrSubdPositionUnset}) {
    a_.SetPropagPosiVs3DDisco(position);
    b_.SetPropagPosiVs3DDisco(position);
    shell.TreatBoundarySkins();
    EXPECT_EQ(a_.GetEquivalentFaces().GetCount(), 1);
  }
  b_.SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
  shell.TreatBoundarySkins();
  EXPECT_EQ(a_.GetEquivalentFaces().GetCount(), 1);
  EXPECT_EQ(b_.GetEquivalentFaces().GetCount(), 0) << "the face stays, its equivalent goes";
  a_.GetEquivalentFaces().Reset();
  equivalentA->SetSupportSurface(nullptr);
  delete equivalentA;
  shell.UnsetShell(cube_.shells[0]);
  shell.Isolate();
}

struct EquivalentRow {
  const char* name;
  int surfaceOf;  // the cube face whose surface the equivalent face lies on
  bool replaced;  // the equivalent face wins
};

// The face z = 0 of the cube against an equivalent face: neighbours on neither surface tie and
// keep the face (its orientation against its class reset, the equivalent face collected); an
// equivalent face on the surface of a neighbour wins that neighbour's vote and takes the place.
TEST_F(KyrSubdCompositeShellSkinsTest, ResolveEquivalentFaces_TheNeighboursVote) {
  const EquivalentRow rows[] = {
      {"no neighbour on either surface", 1, false},  // the opposite face
      {"a neighbour on the equivalent's surface", 2, true},
  };
  for (const EquivalentRow& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdIntersectionSkin skin;
    KyrSubdBoundingFace* face = cube_.faces[0]->GetSubdFace();
    skin.AddBoundingFace(face, T);
    auto* equivalent = new KyrSubdBoundingFace();
    equivalent->AttachSupportSurface(cube_.faces[row.surfaceOf]->GetSubdFace()->RetrieveSurface());
    skin.GetEquivalentFaces().Add(equivalent);
    if (row.replaced) {
      // The winner must have a model face to enter the shell: this one has none.
      EXPECT_EQ(SubdCodeOf([&] { skin.ResolveEquivalentFaces(cube_.shells[0]); }), 0x2000du);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(cube_.shells[0]->GetNbFaces(), 6);
      skin.GetEquivalentFaces().Reset();
      equivalent->SetSupportSurface(nullptr);
      delete equivalent;
    } else {
      skin.ResolveEquivalentFaces(cube_.shells[0]);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(skin.GetEquivalentFaces().GetCount(), 0);
      ASSERT_EQ(skin.GetSharedFaces().GetCount(), 1);
      EXPECT_EQ(skin.GetSharedFaces()[0], face);
      EXPECT_EQ(face->GetOriVsClass(), U);
    }
    face->SetShared(nullptr);
  }
  // Faces and equivalent faces must pair up.
  KyrSubdIntersectionSkin skin;
  skin.AddBoundingFace(cube_.faces[0]->GetSubdFace(), T);
  skin.AddBoundingFace(cube_.faces[1]->GetSubdFace(), T);
  KyrSubdBoundingFace lone;
  skin.GetEquivalentFaces().Add(&lone);
  EXPECT_EQ(SubdCodeOf([&] { skin.ResolveEquivalentFaces(cube_.shells[0]); }), 0x2000du);
  skin.GetEquivalentFaces().Reset();
  for (int i = 0; i < 2; ++i) cube_.faces[i]->GetSubdFace()->SetShared(nullptr);
}

// The equivalent face that wins the vote takes the face's place: in the shell (with the
// product of the two orientations against their classes), in the skin (that product times the
// face's orientation against the skin) and in the journal (the modification of the face's cell
// into the equivalent's; the opposite modification, when journalled, made inactive). A frozen
// input face stays alive out of the skin; a face the engine may change is collected.
TEST_F(KyrSubdCompositeShellSkinsTest, ResolveEquivalentFaces_TheWinnerTakesThePlace) {
  struct Row {
    const char* name;
    KyrSubdBoolean faceVsClass;
    KyrSubdBoolean equivalentVsClass;
    KyrSubdBoolean faceVsSkin;
    short stored;           // the equivalent's orientation in the shell
    KyrSubdBoolean vsSkin;  // and against the skin
    bool opposite;          // an opposite modification stands in the journal
    int journalMode;
    bool frozen;  // the face stands for a frozen input face
  };
  const Row rows[] = {
      {"same orientations", T, T, T, 1, T, true, 1, true},
      {"opposite orientations", T, F, T, -1, F, false, 1, true},
      {"face reversed in the skin", F, F, F, 1, F, true, 1, true},
      {"undetermined orientation keeps the side", U, T, T, 1, U, false, 1, true},
      {"no journalling", T, T, T, 1, T, true, 0, true},
      {"a face the engine may delete", T, T, T, 1, T, false, 1, false},
  };
  KyrTestBrep other(factory_);
  double x = 10;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    x += 10;
    KyrTestBrep::Solid cube = brep_.MakeClosedBox(KyrMathPoint(x, 0, 0), KyrMathPoint(x + 1, 1, 1));
    KyrVqFace* faceModel = cube.faces[0];
    KyrSubdBoundingFace* face = faceModel->GetSubdFace();
    if (row.frozen) faceModel->SetStateBits(KyrOrxObject::kFrozen1);
    // A face of the other operand's shell on the plane of the neighbour y = lo, away from it.
    KyrVqFace* model = other.MakeFaceOnPlane(
        KyrTestBrep::PlaneOf(cube.faces[2]), KyrMathPoint(x, 0, 0), KyrMathVector(1, 0, 0),
        KyrMathVector(0, 0, 1), {{{5, 5}, {6, 5}, {6, 6}, {5, 6}}});
    ASSERT_NE(model, nullptr);
    other.Body()->CreateShellInContainer(1)->AddCellImpl(model, 1);
    KyrSubdBoundingFace* equivalent = model->GetSubdFace();
    ASSERT_NE(equivalent, nullptr);
    KyrSubdIntersectionSkin skin;
    skin.AddBoundingFace(face, row.faceVsSkin);
    face->SetOriVsClass(row.faceVsClass);
    equivalent->SetOriVsClass(row.equivalentVsClass);
    skin.GetEquivalentFaces().Add(equivalent);

    KyrOrxJournalList journal;
    KyrListPtrKyrIOrxObject taken, own;
    taken.Append(model->GetInterface());
    own.Append(faceModel->GetInterface());
    KyrOrxJournalItem* opposite =
        row.opposite ? journal.Report(KyrOrxJournal::Modification, taken, own) : nullptr;
    ForgetOwedMembersMet();
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector garbage;
      parameters->_GarbageCollector = &garbage;
      parameters->_Journal = &journal;
      parameters->_JournalMode = row.journalMode;
      EXPECT_EQ(SubdCodeOf([&] { skin.ResolveEquivalentFaces(cube.shells[0]); }), 0);
      parameters->_Journal = nullptr;
      EXPECT_EQ(KyrSubdOccurence::IsLive(face), row.frozen) << "only an input face stays";
      parameters->_GarbageCollector = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());

    EXPECT_EQ(skin.GetEquivalentFaces().GetCount(), 0);
    ASSERT_EQ(skin.GetSharedFaces().GetCount(), 1);
    EXPECT_EQ(skin.GetSharedFaces()[0], equivalent);
    EXPECT_EQ(equivalent->GetShared(), &skin);
    EXPECT_EQ(equivalent->GetOriVsShared(), row.vsSkin);
    EXPECT_EQ(equivalent->GetOriVsClass(), U);
    if (row.frozen) {
      EXPECT_EQ(face->GetShared(), nullptr);
      EXPECT_EQ(face->GetOriVsClass(), U);
    }
    KyrVqShell* held = cube.shells[0];
    ASSERT_EQ(held->GetNbFaces(), 6);
    int found = 0;
    for (int p = 1; p <= held->GetNbFaces(); ++p) {
      short orientation = 0;
      KyrVqCell* cell = held->GetCellImpl(p, &orientation);
      EXPECT_NE(cell, faceModel);
      if (cell == model) {
        ++found;
        EXPECT_EQ(orientation, row.stored);
      }
    }
    EXPECT_EQ(found, 1);
    // The journal.
    int active = 0;
    bool reported = false;
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items, true);
    for (KyrOrxJournalItem* item : items) {
      if (item == opposite) {
        EXPECT_EQ(item->IsActive(), row.journalMode != 1) << "the opposite modification";
        continue;
      }
      if (item->IsActive()) ++active;
      reported =
          reported ||
          (item->GetType() == KyrOrxJournal::Modification && item->GetFirstObjs().Size() == 1 &&
           item->GetFirstObjs()[1] == faceModel->GetInterface() &&
           item->GetLastObjs().Size() == 1 && item->GetLastObjs()[1] == model->GetInterface());
    }
    EXPECT_EQ(reported, row.journalMode == 1);
    EXPECT_EQ(active, row.journalMode == 1 ? 1 : 0);
    equivalent->SetShared(nullptr);
  }
}

// The equivalent face on the plane of a neighbour would win, but the model edge of the face's
// first edge carries more engine edges than its two. Below the level of
// "OptimizeSimplifForNonManifEdge" (which has no exported constant: never reached unless a level
// is forced for it) such an edge keeps the face; from it on it counts as manifold when every
// engine edge beyond two is an edge curve that no shell holds (one of three, two of four), and
// keeps the face otherwise (an intersection edge beside a shell-less edge curve). The forced
// level is read once per process: each row runs in a process of its own.
TEST_F(KyrSubdCompositeShellSkinsTest, ResolveEquivalentFaces_ANonManifoldEdgeKeepsTheFace) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int forcedLevel = KyrOrxVersionLevel_Boolean_Perfo;  // any level will do
  struct Row {
    const char* name;
    bool forced;    // a level is forced for the switch
    int level;      // the configuration's level; -1: the newest
    int shellLess;  // extra edge curves without shell
    int other;      // extra intersection edges
    int exit;       // 0 the equivalent face takes the place, 1 the face stays
  };
  const Row rows[] = {
      {"never reached", false, -1, 1, 0, 1},
      {"forced, below it", true, forcedLevel - 1, 1, 0, 1},
      {"forced, at it, one shell-less curve of three", true, forcedLevel, 1, 0, 0},
      {"forced, two shell-less curves of four", true, forcedLevel, 2, 0, 0},
      {"forced, one shell-less curve and an intersection edge", true, forcedLevel, 1, 1, 1},
  };
  // 0 when the equivalent face took the place, 1 when the face stayed, 2 on a failure.
  auto run = [&](const Row& row) {
    if (row.forced) KyrOrxVersionningHooks::Force("OptimizeSimplifForNonManifEdge", forcedLevel);
    KyrTestBrep other(factory_);
    KyrTestBrep::Solid cube = brep_.MakeClosedBox(KyrMathPoint(20, 0, 0), KyrMathPoint(21, 1, 1));
    KyrVqFace* faceModel = cube.faces[0];
    faceModel->SetStateBits(KyrOrxObject::kFrozen1);
    KyrSubdBoundingFace* face = faceModel->GetSubdFace();
    KyrVqFace* model = other.MakeFaceOnPlane(
        KyrTestBrep::PlaneOf(cube.faces[2]), KyrMathPoint(20, 0, 0), KyrMathVector(1, 0, 0),
        KyrMathVector(0, 0, 1), {{{5, 5}, {6, 5}, {6, 6}, {5, 6}}});
    if (!model) std::exit(2);
    other.Body()->CreateShellInContainer(1)->AddCellImpl(model, 1);
    KyrSubdBoundingFace* equivalent = model->GetSubdFace();
    KyrSubdIntersectionSkin skin;
    skin.AddBoundingFace(face, T);
    face->SetOriVsClass(T);
    equivalent->SetOriVsClass(T);
    skin.GetEquivalentFaces().Add(equivalent);
    auto* crowded =
        dynamic_cast<KyrVqEdge*>(KyrTestBrep::Loops(faceModel)[0]->GetFirstEdge()->GetClass());
    if (!crowded) std::exit(2);
    for (int i = 0; i < row.shellLess; ++i) crowded->LinkOccurence(new KyrSubdEdgeCurve());
    for (int i = 0; i < row.other; ++i)
      crowded->LinkOccurence(new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr));
    auto* configuration =
        row.level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(row.level);
    unsigned code = 1;
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      KyrSubdGarbageCollector garbage;
      parameters->_GarbageCollector = &garbage;
      code = SubdCodeOf([&] { skin.ResolveEquivalentFaces(cube.shells[0]); });
      parameters->_GarbageCollector = nullptr;
    });
    if (code != 0u || skin.GetSharedFaces().GetCount() != 1) std::exit(2);
    if (skin.GetSharedFaces()[0] == equivalent) std::exit(0);
    std::exit(skin.GetSharedFaces()[0] == face ? 1 : 2);
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EXIT(run(row), ::testing::ExitedWithCode(row.exit), "");
  }
}

}  // namespace

namespace {

// An undecided skin journals the deletion of its scar edges that no chain lists and the keeping
// of the listed edges whose face lies on it; a decided skin journals nothing, and nothing is
// journalled outside reporting mode 1.
TEST_F(KyrSubdCompositeShellSkinsTest, JournalUndecidedSkins_DeletesUnlistedScarsKeepsListedEdges) {
  auto firstEdge = [&](int face) {
    return KyrTestBrep::Loops(cube_.faces[face])[0]->GetFirstEdge()->CastToEdgeCurve();
  };
  KyrSubdCompositeShell shell;
  for (int i = 0; i < 3; ++i) a_.AddBoundingFace(cube_.faces[i]->GetSubdFace(), T);
  for (int i = 3; i < 6; ++i) b_.AddBoundingFace(cube_.faces[i]->GetSubdFace(), T);
  Share(a_, shell, T);
  Share(b_, shell, T);
  a_.SetPropagPosiVs3DDisco(KyrSubdPositionUnknown);
  b_.SetPropagPosiVs3DDisco(KyrSubdPositionIn);
  KyrSubdEdgeCurve* unlisted = firstEdge(0);
  KyrSubdEdgeCurve* listedScar = firstEdge(1);
  KyrSubdEdgeCurve* decidedScar = firstEdge(3);
  for (KyrSubdEdgeCurve* edge : {unlisted, listedScar, decidedScar}) {
    ASSERT_NE(edge, nullptr);
    edge->BecomeTwin(1);
  }
  a_.SetScarEdgeCurve(unlisted, 1);
  a_.SetScarEdgeCurve(listedScar, 1);
  b_.SetScarEdgeCurve(decidedScar, 1);
  KyrSubdArrayEdgeP chain;
  chain.Add(listedScar);
  chain.Add(firstEdge(2));  // on the undecided skin: kept
  chain.Add(firstEdge(4));  // on the decided skin: nothing
  KyrSubdArrayArrayEdgePP chains;
  chains.Add(&chain);

  KyrOrxJournalList journal;
  KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
    EXPECT_EQ(SubdCodeOf([&] { shell.JournalUndecidedSkins(nullptr); }), 0x2000du);
    parameters->_Journal = &journal;
    parameters->_JournalMode = 0;
    shell.JournalUndecidedSkins(&chains);
    EXPECT_EQ(journal.GetNumberOfChildren(), 0);
    parameters->_JournalMode = 1;
    shell.JournalUndecidedSkins(&chains);
    parameters->_Journal = nullptr;
  });
  int deleted = 0, kept = 0;
  for (KyrOrxJournal* item = journal.Next(); item; item = journal.Next(item)) {
    if (item->GetType() == KyrOrxJournal::Deletion) ++deleted;
    if (item->GetType() == KyrOrxJournal::Keep) ++kept;
  }
  EXPECT_EQ(journal.GetNumberOfChildren(), 3);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(kept, 2);

  a_.TakeOffScars();
  b_.TakeOffScars();
  for (KyrSubdEdgeCurve* edge : {unlisted, listedScar, decidedScar})
    edge->CleanTwin(KyrSubdBooleanFalse);
  shell.Isolate();
}

}  // namespace

// The other uses of the skin in composite shells bound to no shell are passed over: with only
// such uses there is no federator; a bound use after them still answers.
TEST_F(KyrSubdCompositeShellSkinsTest, ComputeOrientation_SkipsUsesInUnboundCompositeShells) {
  KyrSubdCompositeShell mine;
  KyrSubdCompositeShell loose;
  KyrSubdComponentShell* component = Share(a_, mine, T);
  Share(a_, loose, T);
  EXPECT_EQ(component->ComputeOrientation(T), nullptr);
  KyrVqShell* bound = brep_.MakeOpenShell();
  KyrSubdVolume volume;
  bound->SetFederator(&volume);
  KyrSubdCompositeShell alongside;
  alongside.SetShell(bound);
  Share(a_, alongside, T);
  EXPECT_EQ(component->ComputeOrientation(T), &volume);
  bound->SetFederator(nullptr);
  alongside.UnsetShell(bound);
  for (KyrSubdCompositeShell* shell : {&mine, &loose, &alongside}) shell->Isolate();
}

// A component of undetermined orientation on an incompatible skin: from the level that treats
// such skins the answer is none, below it (no session: level 0) the orientation error.
TEST_F(KyrSubdCompositeShellSkinsTest, ComputeOrientation_IncompatibleSkinAnswersNoneFromItsLevel) {
  KyrSubdCompositeShell mine;
  KyrSubdComponentShell* component = Share(a_, mine, U);
  a_.SetPropagPosiVs3DDisco(KyrSubdPositionIncompatible);
  EXPECT_EQ(SubdCodeOf([&] { component->ComputeOrientation(T); }), 0x20006u);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    EXPECT_EQ(component->ComputeOrientation(T), nullptr);
  });
  configuration->Release();
  a_.SetPropagPosiVs3DDisco(KyrSubdPositionUnset);
  mine.Isolate();
}

// Two other uses on one side whose shells are federated by one live volume are two live
// federators on that side: the broken link error; a use whose composite shell has no owner is
// one too.
TEST_F(KyrSubdCompositeShellSkinsTest, ComputeOrientation_TwoLiveFederatorsOnOneSideAreRefused) {
  KyrVqShell* first = brep_.MakeOpenShell();
  KyrVqShell* second = brep_.MakeOpenShell();
  KyrSubdVolume volume;
  first->SetFederator(&volume);
  second->SetFederator(&volume);
  KyrSubdCompositeShell mine, one, two;
  one.SetShell(first);
  two.SetShell(second);
  KyrSubdComponentShell* component = Share(a_, mine, T);
  Share(a_, one, T);
  EXPECT_EQ(component->ComputeOrientation(T), &volume);
  Share(a_, two, T);
  EXPECT_EQ(SubdCodeOf([&] { component->ComputeOrientation(T); }), 0x2000cu);
  for (KyrVqShell* shell : {first, second}) shell->SetFederator(nullptr);
  one.UnsetShell(first);
  two.UnsetShell(second);
  for (KyrSubdCompositeShell* shell : {&mine, &one, &two}) shell->Isolate();

  KyrSubdCompositeShell alone;
  KyrSubdComponentShell* own = Share(b_, alone, T);
  auto* orphan = new KyrSubdComponentShell();
  b_.AddComponentShell(orphan);
  orphan->SetOrientation(T);
  EXPECT_EQ(SubdCodeOf([&] { own->ComputeOrientation(T); }), 0x2000cu);
  b_.RemoveComponentShell(orphan);
  delete orphan;
  alone.Isolate();
}

namespace {

// A boundary skin of two faces is resolved only from the level that allows several faces in a
// boundary skin: outside a session (level 0) it is refused; at the newest level each face keeps
// its place against an equivalent face on the opposite face's surface, which goes.
TEST_F(KyrSubdCompositeShellSkinsTest, ResolveEquivalentFaces_TwoFacesFromTheirLevelOnly) {
  for (bool inSession : {false, true}) {
    SCOPED_TRACE(inSession ? "newest level" : "no session");
    ForgetOwedMembersMet();
    KyrSubdIntersectionSkin skin;
    for (int i = 0; i < 2; ++i) {
      skin.AddBoundingFace(cube_.faces[i]->GetSubdFace(), T);
      auto* equivalent = new KyrSubdBoundingFace();
      equivalent->AttachSupportSurface(cube_.faces[1 - i]->GetSubdFace()->RetrieveSurface());
      skin.GetEquivalentFaces().Add(equivalent);
    }
    unsigned code = 0;
    if (inSession) {
      KyrSubdGarbageCollector collector;
      KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
        parameters->_GarbageCollector = &collector;
        KyrTestModel::SessionConfiguration configuration(parameters);
        code = SubdCodeOf([&] { skin.ResolveEquivalentFaces(cube_.shells[0]); });
        collector.Flush();
        parameters->_GarbageCollector = nullptr;
      });
    } else {
      code = SubdCodeOf([&] { skin.ResolveEquivalentFaces(cube_.shells[0]); });
    }
    EXPECT_EQ(code, inSession ? 0u : 0x2000du);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(skin.GetSharedFaces().GetCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(skin.GetSharedFaces()[i], cube_.faces[i]->GetSubdFace());
    EXPECT_EQ(cube_.shells[0]->GetNbFaces(), 6);
    if (inSession) {
      EXPECT_EQ(skin.GetEquivalentFaces().GetCount(), 0);
    } else {
      for (int i = 0; i < skin.GetEquivalentFaces().GetCount(); ++i) {
        KyrSubdBoundingFace* equivalent = skin.GetEquivalentFaces()[i];
        equivalent->SetSupportSurface(nullptr);
        delete equivalent;
      }
      skin.GetEquivalentFaces().Reset();
    }
    for (int i = 0; i < 2; ++i) cube_.faces[i]->GetSubdFace()->SetShared(nullptr);
  }
}

}  // namespace

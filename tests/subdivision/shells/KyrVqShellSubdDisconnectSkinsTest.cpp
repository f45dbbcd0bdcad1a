// Intersection skins of a shell: import, flattening of confused and flattened faces, release of
// every skin; and the whole-shell queries of confusion, inclusion and points on the shell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdVolume.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqShellSubdDisconnectTestSession.h"

namespace {

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

class KyrVqShellSubdSkinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_ = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = second_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    for (KyrSubdIntersectionSkin* skin : skins_) {
      for (int f = 0; f < skin->GetSharedFaces().GetCount(); ++f)
        skin->GetSharedFaces()[f]->SetShared(nullptr);
      skin->GetSharedFaces().Reset();
      delete skin;
    }
    for (KyrVqFace* face : a_.faces) {
      face->GetSubdFace()->SetConfusedFace(nullptr);
      face->GetSubdFace()->SetFlattenedFace(nullptr);
    }
    for (KyrVqFace* face : b_.faces) {
      face->GetSubdFace()->SetConfusedFace(nullptr);
      face->GetSubdFace()->SetFlattenedFace(nullptr);
    }
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
  }

  KyrSubdIntersectionSkin* NewSkin(std::vector<KyrVqFace*> faces, KyrSubdBoolean orientation) {
    auto* skin = new KyrSubdIntersectionSkin();
    for (KyrVqFace* face : faces) skin->AddBoundingFace(face->GetSubdFace(), orientation);
    skins_.push_back(skin);
    return skin;
  }
  /// A component of `composite` on `skin`, linked both ways.
  static KyrSubdComponentShell* Share(KyrSubdIntersectionSkin* skin,
                                      KyrSubdCompositeShell* composite) {
    auto* component = new KyrSubdComponentShell();
    composite->AppendComponent(component, KyrSubdBooleanTrue);
    skin->AddComponentShell(component);
    return component;
  }
  static KyrSubdBoundingFace* Subd(KyrVqFace* face) { return face->GetSubdFace(); }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<KyrSubdIntersectionSkin*> skins_;
};

// ---- Import ------------------------------------------------------------------------------

TEST_F(KyrVqShellSubdSkinsTest, ImportIS_MultipliesTheOrientationsAndLeavesTheComposite) {
  KyrVqShell* shell = first_.Body()->CreateShellInContainer(10);
  ASSERT_NE(shell, nullptr);
  KyrSubdIntersectionSkin* skin = NewSkin({b_.faces[0], b_.faces[1]}, KyrSubdBooleanTrue);
  Subd(b_.faces[1])->SetOriVsShared(KyrSubdBooleanFalse);
  // The faces forget their skin (keeping their orientation in it): the upward link of a face
  // that names its skin waits for the composite shells of its shells.
  for (KyrVqFace* face : {b_.faces[0], b_.faces[1]}) Subd(face)->SetShared(nullptr);
  shell->ImportIS(skin, KyrSubdBooleanFalse, 0);
  ASSERT_EQ(shell->GetNbFaces(), 2);
  short orientation = 0;
  EXPECT_EQ(shell->GetOrientedFaces().Locate(b_.faces[0], orientation), 0);
  EXPECT_EQ(orientation, -1);
  EXPECT_EQ(shell->GetOrientedFaces().Locate(b_.faces[1], orientation), 1);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(skin->GetSharings().GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With a composite asked for, the empty one is made first; the face of the skin is then added
// to the shell, its upward link taken as for any face of a skin.
TEST_F(KyrVqShellSubdSkinsTest, ImportIS_RefusesANullSkinAndAddsTheFacesOfASkin) {
  KyrVqShell* shell = a_.shells[0];
  EXPECT_EQ(CodeOf([&] { shell->ImportIS(nullptr, KyrSubdBooleanTrue, 0); }), 0x2000du);
  KyrSubdIntersectionSkin* skin = NewSkin({b_.faces[0]}, KyrSubdBooleanTrue);
  shell->ImportIS(skin, KyrSubdBooleanTrue, 1);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdCompositeShell* composite = shell->GetComposite();
  ASSERT_NE(composite, nullptr);
  EXPECT_EQ(composite->GetEmptyMark(), 1);
  EXPECT_EQ(shell->GetNbFaces(), 7);
  composite->Isolate();  // its component goes with it; the skin is the fixture's
  delete composite;
}

// With a composite asked for, the skin becomes one component of it with the given orientation,
// shared by the skin, and the shell counts as disconnected: a later disconnection in mode 1
// leaves the composite and the skin's position as the import left them.
TEST_F(KyrVqShellSubdSkinsTest, ImportIS_WithComposite_RecordsTheSkinAndEndsTheDisconnection) {
  KyrVqShell* shell = a_.shells[0];
  KyrSubdIntersectionSkin* skin = NewSkin({b_.faces[0], b_.faces[1]}, KyrSubdBooleanTrue);
  shell->ImportIS(skin, KyrSubdBooleanFalse, 1);
  KyrSubdCompositeShell* composite = shell->GetComposite();
  ASSERT_NE(composite, nullptr);
  ASSERT_EQ(composite->GetNbComponentShells(), 1);
  KyrSubdComponentShell* component = composite->GetComponents()[0];
  EXPECT_EQ(component->GetSkin(), skin);
  EXPECT_EQ(component->GetOrientation(), KyrSubdBooleanFalse);
  ASSERT_EQ(skin->GetSharings().GetCount(), 1);
  EXPECT_EQ(skin->GetSharings()[0], component);
  EXPECT_EQ(shell->GetNbFaces(), 8);

  InBooleanSession([&] { shell->Disconnect(1, KyrSubdBooleanFalse); });
  EXPECT_EQ(shell->GetComposite(), composite);
  EXPECT_EQ(composite->GetNbComponentShells(), 1);
  EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KyrSubdPositionUnset)
      << "a shell the import disconnected is not disconnected again";
  EXPECT_TRUE(NoOwedMemberMet());
  composite->Isolate();
  delete composite;
}

TEST_F(KyrVqShellSubdSkinsTest, IdentifyAdjacentFederators_NeedsAComposite) {
  KyrSubdArrayOccurenceP plus(2), minus(2);
  EXPECT_EQ(CodeOf([&] { a_.shells[0]->IdentifyAdjacentFederators(plus, minus); }), 0x2000du);
}

// ---- Flattening --------------------------------------------------------------------------

TEST_F(KyrVqShellSubdSkinsTest, Flatten_ShellWithoutConfusedFaces_AnswersOneAndChangesNothing) {
  EXPECT_EQ(a_.shells[0]->Flatten(configuration_), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two faces lying on each other under a volume form a paired shell: only the components that
// other shells' composites own are dropped.
TEST_F(KyrVqShellSubdSkinsTest, Flatten_PairedShellOfTwoFaces_DropsForeignComponentsOnly) {
  KyrVqShell* shell = first_.Body()->CreateShellInContainer(10);
  shell->AddFace(b_.faces[0], KyrSubdBooleanTrue);
  shell->AddFace(b_.faces[1], KyrSubdBooleanTrue);
  // The confused face of the first face is flattened onto the second face of the shell.
  Subd(b_.faces[0])->SetConfusedFace(Subd(a_.faces[0]));
  Subd(a_.faces[0])->SetFlattenedFace(Subd(b_.faces[1]));
  KyrSubdCompositeShell own;
  own.SetShell(shell);
  KyrSubdCompositeShell foreign;
  foreign.SetShell(a_.shells[0]);
  KyrSubdIntersectionSkin* first = NewSkin({b_.faces[0]}, KyrSubdBooleanTrue);
  KyrSubdIntersectionSkin* second = NewSkin({b_.faces[1]}, KyrSubdBooleanTrue);
  Share(first, &own);
  Share(first, &foreign);
  Share(second, &foreign);
  EXPECT_EQ(shell->Flatten(configuration_), 2);
  EXPECT_EQ(first->GetSharings().GetCount(), 1);
  EXPECT_EQ(first->GetSharings()[0]->GetOwner(), &own);
  EXPECT_EQ(second->GetSharings().GetCount(), 0);
  EXPECT_EQ(foreign.GetNbComponentShells(), 0);
  EXPECT_EQ(first->GetFlattened(), KyrSubdBooleanFalse);
  EXPECT_TRUE(NoOwedMemberMet());
  own.Isolate();
  foreign.ClearShellBinding();
  own.ClearShellBinding();
}

// Two faces of a shell under a volume, each the other's confused face: from the level of the
// volumic report selection on the shell is paired (2) and no skin is flattened; below it the
// faces go to the ordinary flattening, where a model face without skin is an internal error.
TEST_F(KyrVqShellSubdSkinsTest, Flatten_MutuallyConfusedFacesUnderAVolume_PairedFromTheLevel) {
  KyrVqShell* shell = first_.Body()->CreateShellInContainer(10);
  shell->AddFace(b_.faces[0], KyrSubdBooleanTrue);
  shell->AddFace(b_.faces[1], KyrSubdBooleanTrue);
  KyrSubdUpperDimContainer* former = shell->GetFederator();
  shell->SetFederator(b_.volumes[0]->GetSubdVolume());
  Subd(b_.faces[0])->SetConfusedFace(Subd(b_.faces[1]));
  Subd(b_.faces[1])->SetConfusedFace(Subd(b_.faces[0]));

  configuration_->SetOrxLevel("Orx_Versionning_Boolean_CheckReportSelectionForVolumic", 0);
  EXPECT_EQ(CodeOf([&] { shell->Flatten(configuration_); }), 0x2000du) << "below the level";
  EXPECT_EQ(Subd(b_.faces[0])->GetConfusedFace(), Subd(b_.faces[1]));

  configuration_->SetOrxLevel("Orx_Versionning_Boolean_CheckReportSelectionForVolumic",
                              KyrOrxVersionLevel_Boolean_CheckReportSelectionForVolumic);
  KyrSubdCompositeShell own;
  own.SetShell(shell);
  KyrSubdIntersectionSkin* first = NewSkin({b_.faces[0]}, KyrSubdBooleanTrue);
  KyrSubdIntersectionSkin* second = NewSkin({b_.faces[1]}, KyrSubdBooleanTrue);
  Share(first, &own);
  Share(second, &own);
  EXPECT_EQ(shell->Flatten(configuration_), 2);
  EXPECT_EQ(first->GetFlattened(), KyrSubdBooleanFalse);
  EXPECT_EQ(second->GetFlattened(), KyrSubdBooleanFalse);
  EXPECT_EQ(own.GetNbComponentShells(), 2) << "the shell's own components stay";
  EXPECT_EQ(Subd(b_.faces[0])->GetConfusedFace(), Subd(b_.faces[1]));
  EXPECT_TRUE(NoOwedMemberMet());
  own.Isolate();
  own.ClearShellBinding();
  shell->SetFederator(former);
}

// A shell found paired whose walk also listed a flattened face is broken: internal error.
TEST_F(KyrVqShellSubdSkinsTest, Flatten_PairedShellWithAFlattenedFace_IsAnInternalError) {
  KyrVqShell* shell = first_.Body()->CreateShellInContainer(10);
  shell->AddFace(b_.faces[0], KyrSubdBooleanTrue);
  shell->AddFace(b_.faces[1], KyrSubdBooleanTrue);
  // The first face pairs the shell; the second one's flattened face lies outside the shell.
  Subd(b_.faces[0])->SetConfusedFace(Subd(a_.faces[0]));
  Subd(a_.faces[0])->SetFlattenedFace(Subd(b_.faces[1]));
  Subd(b_.faces[1])->SetFlattenedFace(Subd(a_.faces[1]));
  Subd(a_.faces[1])->SetConfusedFace(Subd(a_.faces[2]));
  EXPECT_EQ(CodeOf([&] { shell->Flatten(configuration_); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdSkinsTest, Flatten_PairedShellOfMoreThanTwoFaces_IsAnInternalError) {
  KyrVqShell* shell = a_.shells[0];
  Subd(a_.faces[0])->SetConfusedFace(Subd(b_.faces[0]));
  Subd(b_.faces[0])->SetFlattenedFace(Subd(a_.faces[1]));
  EXPECT_EQ(CodeOf([&] { shell->Flatten(configuration_); }), 0x2000du);
}

TEST_F(KyrVqShellSubdSkinsTest, Flatten_FlattenedFaceWhosePartnerHasNoConfusedFace_Fails) {
  Subd(a_.faces[0])->SetFlattenedFace(Subd(b_.faces[0]));
  EXPECT_EQ(CodeOf([&] { a_.shells[0]->Flatten(configuration_); }), 0x2000du);
}

// A confused face whose skin is not on the boundary cannot be flattened: the report is written
// and the flattening ends with the internal error. A boundary skin goes on to be laid on its
// partner's skin.
TEST_F(KyrVqShellSubdSkinsTest, Flatten_ConfusedSkin_MustBeOnTheBoundary) {
  Subd(a_.faces[0])->SetConfusedFace(Subd(b_.faces[0]));
  Subd(b_.faces[0])->SetConfusedFace(Subd(a_.faces[0]));
  KyrSubdIntersectionSkin* skin = NewSkin({b_.faces[0]}, KyrSubdBooleanTrue);
  skin->SetPropagPosiVs3DDisco(KyrSubdPositionUnknown);
  testing::internal::CaptureStdout();
  EXPECT_EQ(CodeOf([&] { a_.shells[0]->Flatten(configuration_); }), 0x2000du);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ErrorOnInconsistenFlatten ! Use:"), std::string::npos) << out;

  skin->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
  EXPECT_EQ(CodeOf([&] { a_.shells[0]->Flatten(configuration_); }), 0x2000du);
  NewSkin({a_.faces[0]}, KyrSubdBooleanTrue);
  // The skin is laid on its partner's skin by the merge at flattening, which needs the session
  // it runs in: outside one it refuses before anything changes.
  ForgetOwedMembersMet();
  EXPECT_EQ(CodeOf([&] { a_.shells[0]->Flatten(configuration_); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Subd(a_.faces[0])->GetConfusedFace(), Subd(b_.faces[0]));
}

// Below the level of multi-face boundary skins each confused face's skin is flattened on its own
// partner; a face of the model without skin is an internal error.
TEST_F(KyrVqShellSubdSkinsTest, Flatten_OlderLevel_FlattensSkinBySkin) {
  configuration_->SetOrxLevel("Orx_Versionning_Boolean_CheckReportSelectionForVolumic", 0);
  Subd(a_.faces[0])->SetConfusedFace(Subd(b_.faces[0]));
  Subd(b_.faces[0])->SetConfusedFace(Subd(a_.faces[0]));
  EXPECT_EQ(CodeOf([&] { a_.shells[0]->Flatten(configuration_); }), 0x2000du);
  KyrSubdIntersectionSkin* skin = NewSkin({b_.faces[0]}, KyrSubdBooleanTrue);
  skin->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
  // The merge at flattening needs the session it runs in: outside one it refuses first.
  ForgetOwedMembersMet();
  EXPECT_EQ(CodeOf([&] { a_.shells[0]->Flatten(configuration_); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Subd(a_.faces[0])->GetConfusedFace(), Subd(b_.faces[0]));
}

// ---- Release of skins --------------------------------------------------------------------

TEST_F(KyrVqShellSubdSkinsTest, FreeAllISFromThis_ReleasesEverySkinAndKeepsTheMarks) {
  KyrVqShell* shell = a_.shells[0];
  shell->FreeAllISFromThis();
  EXPECT_EQ(shell->GetComposite(), nullptr);

  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  KyrSubdIntersectionSkin* first = NewSkin({a_.faces[0], a_.faces[1]}, KyrSubdBooleanTrue);
  KyrSubdIntersectionSkin* second = NewSkin({a_.faces[2]}, KyrSubdBooleanTrue);
  Share(first, composite);
  Share(second, composite);
  a_.faces[0]->SetTemporaryUsed();
  a_.faces[3]->SetTemporaryUsed();
  std::vector<bool> before;
  for (KyrVqFace* face : a_.faces) before.push_back(face->IsTemporaryUsed());
  shell->FreeAllISFromThis();
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(first->GetSharings().GetCount(), 0);
  EXPECT_EQ(second->GetSharings().GetCount(), 0);
  for (size_t i = 0; i < a_.faces.size(); ++i)
    EXPECT_EQ(a_.faces[i]->IsTemporaryUsed(), before[i]) << i;
  for (KyrVqFace* face : a_.faces) face->ResetTemporaryUsed();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdSkinsTest, FreeAllISFromThis_ShellWithoutFaces_RemovesEveryComponent) {
  KyrVqShell* shell = first_.Body()->CreateShellInContainer(10);
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  KyrSubdIntersectionSkin* skin = NewSkin({a_.faces[0]}, KyrSubdBooleanTrue);
  Share(skin, composite);
  shell->FreeAllISFromThis();
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(skin->GetSharings().GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Confusion and position queries ------------------------------------------------------

// An empty shell is not confused; nor is a box whose faces hold no confusion.
TEST_F(KyrVqShellSubdSkinsTest, IsTotallyConfused_EmptyShellOrUnconfusedFacesAreNot) {
  KyrVqShell* empty = first_.Body()->CreateShellInContainer(10);
  EXPECT_EQ(empty->IsTotallyConfused(), KyrSubdBooleanFalse);
  EXPECT_EQ(a_.shells[0]->IsTotallyConfused(), KyrSubdBooleanFalse);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdSkinsTest, IsTotallyConfusedOn_NeedsAnOtherShellAndASession) {
  EXPECT_EQ(CodeOf([&] { a_.shells[0]->IsTotallyConfusedOn(b_.shells[0], nullptr); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
                a_.shells[0]->IsTotallyConfusedOn(nullptr, nullptr);
              });
            }),
            0x2000du);
}

TEST_F(KyrVqShellSubdSkinsTest, IsOnShell_OnAFaceInsideAndWithoutFaces) {
  // A shell of the face with a hole: on the face, on the hole's boundary, above the hole.
  KyrTestBrep third{factory_};
  KyrVqFace* face = third.MakeFaceWithHole();
  KyrVqShell* shell = third.Body()->CreateShellInContainer(10);
  shell->AddFace(face, KyrSubdBooleanTrue);
  KyrVqShell* empty = first_.Body()->CreateShellInContainer(10);
  InBooleanSession([&] {
    EXPECT_EQ(shell->IsOnShell(KyrMathPoint(0.5, 0.5, 0)), KyrSubdBooleanTrue);
    EXPECT_EQ(shell->IsOnShell(KyrMathPoint(1, 1.5, 0)), KyrSubdBooleanTrue);
    EXPECT_EQ(shell->IsOnShell(KyrMathPoint(1.5, 1.5, 0)), KyrSubdBooleanFalse);
    EXPECT_EQ(shell->IsOnShell(KyrMathPoint(0.5, 0.5, 1)), KyrSubdBooleanFalse);
    EXPECT_EQ(empty->IsOnShell(KyrMathPoint(1, 1, 0)), KyrSubdBooleanFalse);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The small box inside the big one: the point of its first face is classified against a
// temporary composite of the big box, found inside, and the composite is taken away again; the
// big box is not inside the small one.
TEST_F(KyrVqShellSubdSkinsTest, IsExclusivelyInside_ClassifiesAgainstATemporaryComposite) {
  KyrVqShell* big = a_.shells[0];
  KyrVqShell* small = b_.shells[0];
  InBooleanSession([&] {
    EXPECT_EQ(small->IsExclusivelyInside(big, KyrSubdBooleanTrue), KyrSubdBooleanTrue);
    EXPECT_EQ(big->IsExclusivelyInside(small, KyrSubdBooleanTrue), KyrSubdBooleanFalse);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(big->GetComposite(), nullptr);
  EXPECT_EQ(small->GetComposite(), nullptr);
}

// The unit box [0, 1]^3 standing on the floor of [-1, 3] x [-1, 3] x [0, 3]: the first point
// of its first face (z = 0) lies on the big box's floor, so the first point of its next face
// (z = 1) decides: inside.
TEST_F(KyrVqShellSubdSkinsTest, IsExclusivelyInside_APointOnTheBoundaryPassesToTheNextFace) {
  KyrTestBrep big(factory_);
  KyrTestBrep small(factory_);
  KyrTestBrep::Solid outer = big.MakeClosedBox(KyrMathPoint(-1, -1, 0), KyrMathPoint(3, 3, 3));
  KyrTestBrep::Solid inner = small.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  InBooleanSession([&] {
    EXPECT_EQ(inner.shells[0]->IsExclusivelyInside(outer.shells[0], KyrSubdBooleanTrue),
              KyrSubdBooleanTrue);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(outer.shells[0]->GetComposite(), nullptr);
}

TEST_F(KyrVqShellSubdSkinsTest, IsExclusivelyInside_RefusesBadArgumentsAndTakesInnerPointsToTheRays) {
  KyrVqShell* big = a_.shells[0];
  KyrVqShell* small = b_.shells[0];
  KyrVqShell* empty = first_.Body()->CreateShellInContainer(10);
  EXPECT_EQ(CodeOf([&] { small->IsExclusivelyInside(nullptr, KyrSubdBooleanTrue); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { empty->IsExclusivelyInside(big, KyrSubdBooleanTrue); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { small->IsExclusivelyInside(big, KyrSubdBooleanUnset); }), 0x2000du);
  // Mode FALSE takes a point inside the small box's faces to the rays of the big one.
  InBooleanSession(
      [&] { EXPECT_EQ(small->IsExclusivelyInside(big, KyrSubdBooleanFalse), KyrSubdBooleanTrue); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(big->GetComposite(), nullptr);
}

}  // namespace

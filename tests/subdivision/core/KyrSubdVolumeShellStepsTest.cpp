// The engine volume's steps that go through its shells: the skins of their composite shells, the
// update of the side shells of the skins' faces, and the display of their faces.

#include <gtest/gtest.h>

#include <memory>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;

class KyrSubdVolumeShellStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    volume_ = a_.volumes[0]->GetSubdVolume();
    ASSERT_NE(volume_, nullptr);
  }
  void TearDown() override {
    for (auto& skin : skins_) {
      for (int f = 0; f < skin->GetSharedFaces().GetCount(); ++f)
        skin->GetSharedFaces()[f]->SetShared(nullptr);
      skin->GetSharedFaces().Reset();
      skin->GetSharings().Reset();
    }
    if (composite_.GetShell()) composite_.UnsetShell(a_.shells[0]);
    KyrSubdSettingsHooks::Reset();
  }

  // A skin of the faces `first` to `last` of the box, shared by the composite shell of the box's
  // shell with `orientation`.
  KyrSubdIntersectionSkin* Skin(int first, int last, KyrSubdBoolean orientation) {
    if (!composite_.GetShell()) composite_.SetShell(a_.shells[0]);
    skins_.push_back(std::make_unique<KyrSubdIntersectionSkin>());
    KyrSubdIntersectionSkin* skin = skins_.back().get();
    for (int i = first; i <= last; ++i)
      skin->AddBoundingFace(a_.faces[i]->GetSubdFace(), KyrSubdBooleanTrue);
    components_.push_back(std::make_unique<KyrSubdComponentShell>());
    composite_.AppendComponent(components_.back().get(), orientation);
    skin->AddComponentShell(components_.back().get());
    return skin;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid a_;
  KyrSubdVolume* volume_ = nullptr;
  KyrSubdCompositeShell composite_;
  std::vector<std::unique_ptr<KyrSubdIntersectionSkin>> skins_;
  std::vector<std::unique_ptr<KyrSubdComponentShell>> components_;
};

TEST_F(KyrSubdVolumeShellStepsTest, RetrieveIS_GivesTheSkinsOfTheShellsInComponentOrder) {
  KyrSubdIntersectionSkin* inside = Skin(0, 2, KyrSubdBooleanTrue);
  KyrSubdIntersectionSkin* outside = Skin(3, 5, KyrSubdBooleanFalse);
  KyrSubdArrayIntersectionSkinP skins(2);
  volume_->RetrieveIS(skins);
  ASSERT_EQ(skins.GetCount(), 2);
  EXPECT_EQ(skins[0], inside);
  EXPECT_EQ(skins[1], outside);
  EXPECT_EQ(volume_->RetrieveFirstIS(), inside);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without a composite shell on its shell, the volume has no skin to give: a broken link.
TEST_F(KyrSubdVolumeShellStepsTest, RetrieveIS_ShellWithoutComposite_IsABrokenLink) {
  KyrSubdArrayIntersectionSkinP skins(2);
  EXPECT_EQ(CodeOf([&] { volume_->RetrieveIS(skins); }), 0x2000cu);
  EXPECT_EQ(CodeOf([&] { volume_->RetrieveFirstIS(); }), 0x2000cu);
  EXPECT_EQ(CodeOf([&] { volume_->UpdateLinks(0); }), 0x2000cu);
  EXPECT_EQ(skins.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The update gives the skins' faces the shell bound to the composite shell as side shell.
TEST_F(KyrSubdVolumeShellStepsTest, UpdateLinks_GivesTheSkinsFacesTheShell) {
  KyrSubdIntersectionSkin* skin = Skin(0, 1, KyrSubdBooleanTrue);
  KyrVqShell* shell = a_.shells[0];
  KyrSubdBoundingFace* face = skin->GetSharedFaces()[0];
  face->SetLeftShell(nullptr);
  volume_->UpdateLinks(0);
  EXPECT_EQ(face->GetLeftShell(), shell);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The display goes down to the edges of the faces' loops.
TEST_F(KyrSubdVolumeShellStepsTest, Visu_DisplaysTheEdgesOfTheShellsFaces) {
  // Each of the four edges of the box's six faces leaves its coloured curve in the first holder.
  KyrSubdVisuGarbage* garbage = GetVisuGarbage(1);
  const int before = garbage->GetCount();
  volume_->Visu(1, 2, 3);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(garbage->GetCount(), before + 24);
  for (int i = before; i < garbage->GetCount(); ++i) {
    int red = 0, green = 0, blue = 0;
    ASSERT_TRUE(garbage->Get(i)->GetColor(red, green, blue));
    EXPECT_EQ(red * 100 + green * 10 + blue, 123);
  }
  garbage->Flush();
}

// The twin is the volume on the far side of every skin: a skin used with the same orientation by
// the shell of another box makes that box's volume the twin; a skin used once names none.
TEST_F(KyrSubdVolumeShellStepsTest, SearchTwinVolume_FindsTheVolumeAcrossTheSkins) {
  EXPECT_EQ(CodeOf([&] { volume_->SearchTwinVolume(); }), 0x2000du);  // shell without composite
  KyrSubdIntersectionSkin* skin = Skin(0, 5, KyrSubdBooleanTrue);
  EXPECT_EQ(volume_->SearchTwinVolume(), nullptr);  // used once

  KyrTestBrep::Solid b = brep_.MakeClosedBox(KyrMathPoint(4, 0, 0), KyrMathPoint(6, 2, 2));
  KyrSubdVolume* other = b.volumes[0]->GetSubdVolume();
  KyrSubdCompositeShell composite;
  composite.SetShell(b.shells[0]);
  KyrSubdComponentShell component;
  composite.AppendComponent(&component, KyrSubdBooleanTrue);
  skin->AddComponentShell(&component);
  EXPECT_EQ(volume_->SearchTwinVolume(), other);
  EXPECT_EQ(other->SearchTwinVolume(), volume_);
  // A flattened skin names nothing, and a live twin already set may not be searched again.
  skin->SetFlattened(KyrSubdBooleanTrue);
  EXPECT_EQ(volume_->SearchTwinVolume(), nullptr);
  skin->SetFlattened(KyrSubdBooleanFalse);
  volume_->LinkTwinVolume(other);
  EXPECT_EQ(CodeOf([&] { volume_->SearchTwinVolume(); }), 0x2000du);
  EXPECT_EQ(CodeOf([] { KyrSubdVolume empty; empty.SearchTwinVolume(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());

  skin->GetSharings().Remove(&component);
  composite.GetComponents().Reset();
  composite.UnsetShell(b.shells[0]);
}

}  // namespace

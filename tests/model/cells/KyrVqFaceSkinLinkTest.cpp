// The upward link of a face that lies in an intersection skin: the shell is always recorded; the
// side shells follow it, except at the levels before the fix of the domain creation, where a face
// whose skin is composed on that shell keeps the side shells it has.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqShell.h"

namespace {

// Where the skin of the face is composed.
enum class ComposedOn { kNoSkin, kThisShell, kOtherShell };

class KyrVqFaceSkinLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    face_ = a_.faces[0];
    home_ = a_.shells[0];
    shell_ = brep_.Body()->CreateShellInContainer(10);
    ASSERT_NE(shell_, nullptr);
  }
  void TearDown() override {
    if (skin_) {
      for (int f = 0; f < skin_->GetSharedFaces().GetCount(); ++f)
        skin_->GetSharedFaces()[f]->SetShared(nullptr);
      skin_->GetSharedFaces().Reset();
      skin_->GetSharings().Reset();
      delete skin_;
    }
    for (KyrSubdCompositeShell* composite : {&onShell_, &onHome_})
      if (KyrVqShell* bound = composite->GetShell()) composite->UnsetShell(bound);
    KyrSubdSettingsHooks::Reset();
  }

  KyrSubdBoundingFace* Subd() const { return face_->GetSubdFace(); }

  // Puts the face in a skin whose only component belongs to a composite shell on `where`.
  void MakeSkin(ComposedOn where) {
    if (where == ComposedOn::kNoSkin) return;
    skin_ = new KyrSubdIntersectionSkin();
    skin_->AddBoundingFace(Subd(), KyrSubdBooleanTrue);
    KyrSubdCompositeShell& composite = where == ComposedOn::kThisShell ? onShell_ : onHome_;
    composite.SetShell(where == ComposedOn::kThisShell ? shell_ : home_);
    component_ = std::make_unique<KyrSubdComponentShell>();
    composite.AppendComponent(component_.get(), KyrSubdBooleanTrue);
    skin_->AddComponentShell(component_.get());
  }

  // Runs `work` in a subdivision session whose configuration answers `level` for the face link.
  template <class Work>
  void InSessionAtLevel(int level, Work&& work) {
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("VqFace_AddUpwardLink", level);
    try {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
        parameters->_ContainerBody = brep_.Body();
        parameters->_SoftwareConfiguration = configuration;
        try {
          work();
        } catch (...) {
          parameters->_SoftwareConfiguration = nullptr;
          throw;
        }
        parameters->_SoftwareConfiguration = nullptr;
      });
    } catch (...) {
      configuration->Release();
      throw;
    }
    configuration->Release();
  }

  // Whether the face's upward topology records `shell` on side `tag` (1 for +1, 0 for -1).
  bool Records(const KyrVqShell* shell, int tag) const {
    const KyrSubdBoundingFace::UpwardTopology& upward = Subd()->GetUpwardTopology();
    for (int i = 0; i < upward.GetCount(); ++i)
      if (upward.GetShell(i) == shell && upward.GetTag(i) == tag) return true;
    return false;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid a_;
  KyrVqFace* face_ = nullptr;
  KyrVqShell* home_ = nullptr;
  KyrVqShell* shell_ = nullptr;
  KyrSubdIntersectionSkin* skin_ = nullptr;
  KyrSubdCompositeShell onShell_;
  KyrSubdCompositeShell onHome_;
  std::unique_ptr<KyrSubdComponentShell> component_;
};

struct LinkCase {
  const char* name;
  ComposedOn skin;
  int level;           // the level of "VqFace_AddUpwardLink" in the session
  bool takesTheSides;  // whether the new shell becomes the side shell of the face
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const LinkCase& row, std::ostream* os) { *os << row.name; }

class KyrVqFaceSkinLinkCaseTest : public KyrVqFaceSkinLinkTest,
                                  public ::testing::WithParamInterface<LinkCase> {};

TEST_P(KyrVqFaceSkinLinkCaseTest, AddUpwardLink_RecordsTheShellAndSetsTheSidesByLevelAndSkin) {
  const LinkCase& row = GetParam();
  MakeSkin(row.skin);
  ASSERT_EQ(Subd()->GetLeftShell(), home_);
  InSessionAtLevel(row.level, [&] {
    face_->AddUpwardLink(shell_, KyrVqLinkType::Oriented(1));
    face_->AddUpwardLink(shell_, KyrVqLinkType::Oriented(-1));
  });
  // The shell is recorded on both sides whatever the sides became, each once.
  EXPECT_TRUE(Records(shell_, 1));
  EXPECT_TRUE(Records(shell_, 0));
  EXPECT_TRUE(Records(home_, 1));
  EXPECT_EQ(Subd()->GetUpwardTopology().GetCount(), 3);
  if (row.takesTheSides) {
    EXPECT_EQ(Subd()->GetLeftShell(), shell_);
    EXPECT_EQ(Subd()->GetRightShell(), shell_);
  } else {
    EXPECT_EQ(Subd()->GetLeftShell(), home_);
    EXPECT_EQ(Subd()->GetRightShell(), nullptr);
  }
  // Removing the links leaves the face as it was before them.
  face_->RemoveUpwardLink(shell_, KyrVqLinkType::Oriented(1));
  face_->RemoveUpwardLink(shell_, KyrVqLinkType::Oriented(-1));
  EXPECT_EQ(Subd()->GetUpwardTopology().GetCount(), 1);
  EXPECT_EQ(Subd()->GetLeftShell(), home_);
  EXPECT_EQ(Subd()->GetRightShell(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

const int kFixed = KyrOrxVersionLevel_VqFace_AddUpwardLink;

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqFaceSkinLinkCaseTest,
    ::testing::Values(LinkCase{"NoSkinOldLevel", ComposedOn::kNoSkin, kFixed - 1, true},
                      LinkCase{"NoSkinFixedLevel", ComposedOn::kNoSkin, kFixed, true},
                      LinkCase{"SkinOnThisShellOldLevel", ComposedOn::kThisShell, kFixed - 1,
                               false},
                      LinkCase{"SkinOnThisShellFixedLevel", ComposedOn::kThisShell, kFixed, true},
                      LinkCase{"SkinOnThisShellLevelZero", ComposedOn::kThisShell, 0, false},
                      LinkCase{"SkinOnOtherShellOldLevel", ComposedOn::kOtherShell, kFixed - 1,
                               true}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Outside a subdivision session the level reads 0: a face whose skin is composed on the shell
// keeps its sides.
TEST_F(KyrVqFaceSkinLinkTest, AddUpwardLink_OutsideASession_KeepsTheSidesOfAComposedFace) {
  MakeSkin(ComposedOn::kThisShell);
  face_->AddUpwardLink(shell_, KyrVqLinkType::Oriented(1));
  EXPECT_TRUE(Records(shell_, 1));
  EXPECT_EQ(Subd()->GetLeftShell(), home_);
  face_->RemoveUpwardLink(shell_, KyrVqLinkType::Oriented(1));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face of a skin added to a shell through the model: the shell holds the face, the face
// records the shell and, at the current level, has it as its side shell.
TEST_F(KyrVqFaceSkinLinkTest, AddFace_FaceOfASkinComposedOnTheShell_KeepsItsLinksConsistent) {
  MakeSkin(ComposedOn::kThisShell);
  InSessionAtLevel(KyrSoftwareConfiguration::GetCurrentLevel(),
                   [&] { shell_->AddFace(face_, KyrSubdBooleanTrue); });
  ASSERT_EQ(shell_->GetNbFaces(), 1);
  EXPECT_TRUE(Records(shell_, 1));
  EXPECT_TRUE(Records(home_, 1));
  EXPECT_EQ(Subd()->GetLeftShell(), shell_);
  EXPECT_EQ(Subd()->GetShared(), skin_);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A real skin imported into a new shell with its composite: no face is left without its links.
TEST_F(KyrVqFaceSkinLinkTest, ImportIS_SkinWithComposite_LinksEveryFaceToTheShell) {
  skin_ = new KyrSubdIntersectionSkin();
  for (int i = 0; i < 3; ++i) skin_->AddBoundingFace(a_.faces[i]->GetSubdFace(), KyrSubdBooleanTrue);
  InSessionAtLevel(KyrSoftwareConfiguration::GetCurrentLevel(),
                   [&] { shell_->ImportIS(skin_, KyrSubdBooleanTrue, 1); });
  ASSERT_EQ(shell_->GetNbFaces(), 3);
  for (int i = 0; i < 3; ++i) {
    KyrSubdBoundingFace* subd = a_.faces[i]->GetSubdFace();
    EXPECT_EQ(subd->GetShared(), skin_);
    EXPECT_EQ(subd->GetLeftShell(), shell_) << i;
  }
  KyrSubdCompositeShell* composite = shell_->GetComposite();
  ASSERT_NE(composite, nullptr);
  ASSERT_EQ(skin_->GetSharings().GetCount(), 1);
  EXPECT_EQ(skin_->GetSharings()[0]->GetOwner(), composite);
  EXPECT_TRUE(NoOwedMemberMet());
  // The composite and its component are this test's to free.
  KyrSubdComponentShell* component = skin_->GetSharings()[0];
  composite->RemoveComponent(component);
  delete component;
  composite->UnsetShell(shell_);
  delete composite;
}

// A skin with an empty component slot is a broken engine invariant.
TEST_F(KyrVqFaceSkinLinkTest, AddUpwardLink_NullComponentOfTheSkin_IsAnInternalError) {
  skin_ = new KyrSubdIntersectionSkin();
  skin_->AddBoundingFace(Subd(), KyrSubdBooleanTrue);
  skin_->GetSharings().Add(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { face_->AddUpwardLink(shell_, KyrVqLinkType::Oriented(1)); }),
            0x2000du);
}

}  // namespace

// The report of a skin of confused faces that is not on the boundary when the flattening meets
// it: under the dump switch "BadFlattenedSkin", the skin's faces are saved as a body of their own
// before the flattening ends with the internal error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrListTypes.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using KyrSubdTest::CodeOf;

class KyrVqShellBadFlattenedSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_ = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = second_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
    configuration_ = new KyrSoftwareConfiguration();
    // A face of A lies on a face of B whose skin is not on the boundary.
    Subd(a_.faces[0])->SetConfusedFace(Subd(b_.faces[0]));
    Subd(b_.faces[0])->SetConfusedFace(Subd(a_.faces[0]));
    skin_ = new KyrSubdIntersectionSkin();
    skin_->AddBoundingFace(Subd(b_.faces[0]), KyrSubdBooleanTrue);
    skin_->SetPropagPosiVs3DDisco(KyrSubdPositionUnknown);
  }
  void TearDown() override {
    for (int f = 0; f < skin_->GetSharedFaces().GetCount(); ++f)
      skin_->GetSharedFaces()[f]->SetShared(nullptr);
    skin_->GetSharedFaces().Reset();
    delete skin_;
    for (KyrVqFace* face : {a_.faces[0], b_.faces[0]}) Subd(face)->SetConfusedFace(nullptr);
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
  }
  static KyrSubdBoundingFace* Subd(KyrVqFace* face) { return face->GetSubdFace(); }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrSubdIntersectionSkin* skin_ = nullptr;
};

TEST_F(KyrVqShellBadFlattenedSkinTest, UnderTheDumpSwitch_SavesTheSkinsFacesAsAShellOfABody) {
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"BadFlattenedSkin"}).c_str());
  testing::internal::CaptureStdout();
  EXPECT_EQ(CodeOf([&] { a_.shells[0]->Flatten(configuration_); }), 0x2000du);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("ErrorOnInconsistenFlatten"), std::string::npos) << out;
  EXPECT_TRUE(NoOwedMemberMet());

  ASSERT_EQ(KyrTestModelDump::FilesIn(directory.Path()),
            std::vector<std::string>{"BadFlattenedSkin.NOrx"});
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots =
      KyrTestModelDump::ReadDump(directory.Path() / "BadFlattenedSkin.NOrx", target);
  ASSERT_EQ(roots.size(), 1u);
  KyrVqTopology* topology = roots[0]->CastToKyrVqTopology();
  KyrVqBody* body = topology ? topology->CastToBody() : nullptr;
  ASSERT_NE(body, nullptr);
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 1);
  // The read body holds one shell, located in it, with the skin's face.
  KyrVqShell* shell = nullptr;
  for (int i = 0; i < body->GetDomains()->Size(); ++i)
    if (KyrVqDomain* domain = (*body->GetDomains())[i]) shell = domain->CastToShell();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->GetNbFaces(), 1);
}

// Without the switch, nothing is saved: the report tells how to turn it on.
TEST_F(KyrVqShellBadFlattenedSkinTest, WithoutTheDumpSwitch_WritesHowToTurnItOn) {
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"SomeOtherSwitch"}).c_str());
  testing::internal::CaptureStdout();
  EXPECT_EQ(CodeOf([&] { a_.shells[0]->Flatten(configuration_); }), 0x2000du);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ErrorOnInconsistenFlatten ! Use:"), std::string::npos) << out;
  EXPECT_TRUE(KyrTestModelDump::FilesIn(directory.Path()).empty());
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

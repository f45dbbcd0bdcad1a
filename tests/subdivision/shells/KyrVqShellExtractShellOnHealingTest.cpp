// The self-intersection check in repair mode when a pair test fails: the faces of the shell
// around the first face are saved in a model dump under the debug switch
// "ExtractShellOnHealing", and the failure goes on. Below the level of the newer pair test the
// older one runs the check of two faces of different shells, which refuses an adjacency mode
// other than TRUE and FALSE: the failure met here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

class KyrVqShellExtractShellOnHealingTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrVqShellExtractShellOnHealingTest, FailedPairInRepair_SavesTheFacesAroundUnderTheSwitch) {
  const bool switched = GetParam();
  KyrTestModelDump::ScopedDirectory directory;
  KyrTestModelDump::ScopedSetting setting(
      switched ? KyrTestModelDump::SettingFor(directory.Path(), {"ExtractShellOnHealing"}).c_str()
               : nullptr);
  KyrVqFace* flat =
      brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  KyrVqFace* wall =
      brep_.MakeFace({1, 0, -1}, {0, 1, 0}, {0, 0, 1}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddFace(flat, KyrSubdBooleanTrue);
  shell->AddFace(wall, KyrSubdBooleanTrue);
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
  check.SetRepairMode();
  const int bodies = KyrTestBodiesIn(factory_);
  auto* configuration =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_IntersectionChecker_IsValidIntersection - 1);
  std::string met;
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    parameters->_ContainerBody = brep_.Body();
    met = RunStopOf([&] {
      shell->CheckSelfIntersection(&check, nullptr, nullptr, KyrSubdBooleanUnset, nullptr);
    });
    parameters->_ContainerBody = nullptr;
  });
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  configuration->Release();
  EXPECT_EQ(met, "Abort");
  EXPECT_NE(trace.find("*** AutoIntersection en mode Healing de la face["), std::string::npos)
      << trace;
  const std::vector<std::string> files = KyrTestModelDump::FilesIn(directory.Path());
  ASSERT_EQ(files.size(), switched ? 1u : 0u);
  if (switched) {
    EXPECT_NE(files[0].find("ExtractShellOnHealing"), std::string::npos) << files[0];
    // The dump holds one body of the faces around the first face: the face alone, the face it
    // crosses sharing no edge or vertex with it.
    KyrGeoFactory reader;
    const std::vector<KyrOrxObject*> roots =
        KyrTestModelDump::ReadDump(directory.Path() / files[0], reader);
    ASSERT_EQ(roots.size(), 1u);
    auto* body = dynamic_cast<KyrVqBody*>(roots[0]);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(KyrTestReadSolid(body).cells[2], 1);
  }
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies) << "the saved body leaves the factory";
}

// The older pair test on a flat face and a wall crossing it (no common vertex or edge): the
// check finds them cutting each other and marks both; in repair mode two faces sharing nothing
// and resting on different supports are not checked.
TEST(KyrVqShellOlderPairTest, CrossingFaces_CutEachOtherUnlessRepairSkipsThem) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  for (const bool repair : {false, true}) {
    SCOPED_TRACE(repair ? "repair" : "check");
    KyrTestBrep brep(factory);
    KyrVqFace* flat =
        brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
    KyrVqFace* wall =
        brep.MakeFace({1, 0, -1}, {0, 1, 0}, {0, 0, 1}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddFace(flat, KyrSubdBooleanTrue);
    shell->AddFace(wall, KyrSubdBooleanTrue);
    KyrSubdCheckParameters check(&factory, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    if (repair) check.SetRepairMode();
    auto* configuration = new KyrSoftwareConfiguration(
        KyrOrxVersionLevel_IntersectionChecker_IsValidIntersection - 1);
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    std::string stop;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brep.Body();
      stop = RunStopOf([&] {
        answer =
            shell->CheckSelfIntersection(&check, nullptr, nullptr, KyrSubdBooleanFalse, nullptr);
      });
      parameters->_ContainerBody = nullptr;
    });
    configuration->Release();
    EXPECT_EQ(stop, "");
    EXPECT_EQ(answer, repair ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
    const int marked = repair ? 0 : 1;
    EXPECT_EQ(flat->GetSubdFace()->GetAutoIntersection(), marked);
    EXPECT_EQ(wall->GetSubdFace()->GetAutoIntersection(), marked);
  }
  SetFactory(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Switch, KyrVqShellExtractShellOnHealingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "On" : "Off";
                         });

}  // namespace

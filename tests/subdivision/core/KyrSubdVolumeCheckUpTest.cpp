// The engine volume's self-check into a check-up report: silent on a sound volume, a record of
// its own for a volume bounded by nothing, and the records of its domains' own check-ups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqReport.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVq_CHECKUP.h"

namespace {

std::vector<std::string> Names(const KyrVq_CHECKUP& report) {
  std::vector<std::string> names;
  for (const KyrVqReport* record : report.GetListOfKyrVqReport())
    names.push_back(record->GetName());
  return names;
}

class VolumeCheckUp : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrVqShell* NewShell() {
    return static_cast<KyrVqShell*>(KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx));
  }
  KyrGeoFactory factory_;
  KyrVq_CHECKUP report_{"Volume", 0};
};

// The volume of the closed cube: its shell and everything below it pass.
TEST_F(VolumeCheckUp, ClosedCube_RecordsNothing) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdVolume* volume = cube.volumes[0]->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  volume->CheckUp(report_);
  EXPECT_EQ(Names(report_), std::vector<std::string>{});
}

// A volume without domains: one record naming its model volume, in the structure category.
TEST_F(VolumeCheckUp, NoDomain_RecordsWithoutShellOnTheModelVolume) {
  KyrVqVolume* model = KyrTestModel::Make(factory_, &KyrVqVolume::CreationOrx)->CastToVolume();
  KyrSubdVolume* volume = model->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  volume->CheckUp(report_);
  ASSERT_EQ(Names(report_), std::vector<std::string>{"Volume.WithoutShell"});
  const KyrVqReport* record = report_.GetListOfKyrVqReport()[0];
  ASSERT_EQ(record->GetNbObjects(), 1);
  EXPECT_EQ(record->GetObject(0), model);
  EXPECT_EQ(record->GetError(), 10);

  KyrSubdVolume lone;  // no model volume to name
  KyrVq_CHECKUP other("Lone", 0);
  lone.CheckUp(other);
  ASSERT_EQ(Names(other), std::vector<std::string>{"Volume.WithoutShell"});
  EXPECT_EQ(other.GetListOfKyrVqReport()[0]->GetNbObjects(), 0);
}

// The cube's volume given an empty cavity: the cavity's own check-up finds it holds no face,
// the outer shell still passes, and the volume has domains so records nothing of its own.
TEST_F(VolumeCheckUp, EmptyCavity_IsReportedByTheDomainsCheck) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdVolume* volume = cube.volumes[0]->GetSubdVolume();
  KyrVqShell* cavity = NewShell();
  volume->AddInnerShell(cavity, 1);
  volume->CheckUp(report_);
  ASSERT_EQ(Names(report_), std::vector<std::string>{"Face.Empty"});
  EXPECT_EQ(report_.GetListOfKyrVqReport()[0]->GetObject(0), cavity);
  volume->RemoveShell(cavity);
}

}  // namespace

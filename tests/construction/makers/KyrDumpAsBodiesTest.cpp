// The dump of cells as temporary bodies: inactive without the "DumpAsBodies" switch; active,
// it makes named bodies that its destruction writes to one dump (when the switch of its name is
// on) and removes from the factory in every case.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDumpAsBodies.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

using KyrTestModelDump::FilesIn;
using KyrTestModelDump::ScopedDirectory;
using KyrTestModelDump::ScopedSetting;
using KyrTestModelDump::SettingFor;

class KyrDumpAsBodiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = cube_.MakeClosedCube();
    ASSERT_FALSE(directory_.Path().empty());
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  int BodiesInFactory() {
    int count = 0;
    for (KyrOrxObject* object = factory_.First(); object; object = factory_.Next(object))
      count += dynamic_cast<KyrBody*>(object->GetInterface()) != nullptr;
    return count;
  }
  KyrFace* Face(int i) {
    return dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  // Saves two faces as a list of faces, one as a topology and no cell at all.
  void SaveSome(KyrDumpAsBodies& dump) {
    KyrListPtrKyrFace faces;
    faces.Append(Face(0));
    faces.Append(Face(1));
    dump.Save(faces, "TwoFaces");
    dump.Save(static_cast<KyrTopology*>(Face(2)), "OneFace");
    dump.Save(KyrListPtrKyrCell(), "NoCell");
  }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestBrep::Solid solid_;
  ScopedDirectory directory_;
};

TEST_F(KyrDumpAsBodiesTest, SwitchOff_NothingMadeNorWritten) {
  ScopedSetting setting(nullptr);
  const int before = BodiesInFactory();
  {
    KyrDumpAsBodies dump(&factory_, "MyStep");
    EXPECT_FALSE(dump.IsActive());
    SaveSome(dump);
    EXPECT_EQ(dump.GetBodies().Size(), 0);
    EXPECT_EQ(BodiesInFactory(), before);
  }
  EXPECT_EQ(BodiesInFactory(), before);
  EXPECT_TRUE(FilesIn(directory_.Path()).empty());
}

TEST_F(KyrDumpAsBodiesTest, OwnSwitchOff_BodiesMadeThenRemovedWithoutDump) {
  ScopedSetting setting(SettingFor(directory_.Path(), {"DumpAsBodies"}).c_str());
  const int before = BodiesInFactory();
  {
    KyrDumpAsBodies dump(&factory_, "MyStep");
    ASSERT_TRUE(dump.IsActive());
    SaveSome(dump);
    ASSERT_EQ(dump.GetBodies().Size(), 2);  // the empty cell list makes no body
    EXPECT_EQ(BodiesInFactory(), before + 2);
    auto* first = dynamic_cast<KyrBody*>(dump.GetBodies()[1]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNbDomains(), 2);  // the faces z = 0 and z = 1 do not touch
  }
  EXPECT_EQ(BodiesInFactory(), before);
  EXPECT_TRUE(FilesIn(directory_.Path()).empty());
}

TEST_F(KyrDumpAsBodiesTest, BothSwitchesOn_OneDumpOfTheBodiesThenRemoved) {
  ScopedSetting setting(SettingFor(directory_.Path(), {"DumpAsBodies", "MyStep"}).c_str());
  const int before = BodiesInFactory();
  {
    KyrDumpAsBodies dump(&factory_, "MyStep");
    SaveSome(dump);
  }
  EXPECT_EQ(BodiesInFactory(), before);
  const std::vector<std::string> files = FilesIn(directory_.Path());
  ASSERT_EQ(files, std::vector<std::string>{"MyStep.NOrx"});
  KyrGeoFactory reading;
  const std::vector<KyrOrxObject*> roots =
      KyrTestModelDump::ReadDump(directory_.Path() / files[0], reading);
  ASSERT_EQ(roots.size(), 2u);
  for (KyrOrxObject* root : roots) EXPECT_NE(dynamic_cast<KyrBody*>(root->GetInterface()), nullptr);
}

}  // namespace

// The back pointers of cell-manifold groups on their cells, recorded by a manager of its own
// beside the live body's: a group recorded twice is recorded once, a manager without live body
// answers nothing, and forgetting a group on an object never recorded is invalid data.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrCellManifoldGroupAttributeManager.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {
// Builds a cube, its live body and one group on the first face in the pattern layer, then drives a
// separate manager by hand against that cell and group. Test bodies add, query and remove records
// on their own local manager. The fixture is built afresh for each test, and its teardown fails a
// test that met an owed member.
KyrCellManifoldGroupLayer* Pattern() {
  return KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
}

class KyrCellManifoldGroupAttributeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    // A fatal failure in SetUp makes the test body be skipped, so a null live body is not
    // dereferenced further on.
    ASSERT_NE(live_, nullptr);
    cell_ = dynamic_cast<KyrCell*>(solid_.faces[0]->GetInterface());
    KyrListPtrKyrCell cells;
    cells.Append(cell_);
    KyrListPtrKyrCellManifold leaves;
    leaves.Append(live_->CreateCellManifold(cells));
    group_ = live_->CreateCellManifoldGroup(leaves, Pattern());
    ASSERT_NE(group_, nullptr);
    // Comes last, so that TearDown judges what the test body met and not what building the fixture
    // met.
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Must stay declared before brep_, which is constructed from it: members are built in
  // declaration order and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCell* cell_ = nullptr;
  KyrCellManifoldGroup* group_ = nullptr;
};

TEST_F(KyrCellManifoldGroupAttributeManagerTest, Records_OnceAndOnlyWithALiveBody) {
  KyrCellManifoldGroupAttributeManager manager;
  EXPECT_STREQ(manager.GetClassNameW(), "KyrCellManifoldGroupAttributeManager");
  manager.AddGroupBackPointer(cell_, group_);
  manager.AddGroupBackPointer(cell_, group_);
  EXPECT_EQ(manager.GetGroupOfLayer(cell_, Pattern()), nullptr) << "no live body yet";
  KyrListPtrKyrCellManifoldGroup groups;
  // The list starts with one entry, so a query that emptied it without a live body would show.
  groups.Append(group_);
  manager.GetGroupsOfLayer(cell_, Pattern(), groups);
  EXPECT_EQ(groups.Size(), 1) << "the list is left as given";
  manager.SetLiveBody(live_);
  // The records were added before the live body was set, so they were kept while the queries could
  // not answer.
  EXPECT_EQ(manager.GetGroupOfLayer(cell_, Pattern()), group_);
  EXPECT_EQ(manager.GetGroupOfLayer(cell_, nullptr), nullptr);
  manager.GetGroupsOfLayer(cell_, Pattern(), groups);
  // The list already held one entry: appending would give 2, and so would a duplicate record.
  EXPECT_EQ(groups.Size(), 1) << "recorded once";
  // Forgotten once, the record is empty.
  manager.RemoveGroupBackPointer(cell_, group_);
  EXPECT_EQ(manager.GetGroupOfLayer(cell_, Pattern()), nullptr);
  manager.GetGroupsOfLayer(cell_, Pattern(), groups);
  EXPECT_EQ(groups.Size(), 0);
}

TEST_F(KyrCellManifoldGroupAttributeManagerTest, Remove_OnAnObjectNeverRecordedIsInvalidData) {
  KyrCellManifoldGroupAttributeManager manager;
  manager.SetLiveBody(live_);
  try {
    manager.RemoveGroupBackPointer(cell_, group_);
    // Without this line a call that raised nothing would pass silently.
    ADD_FAILURE() << "forgot a group never recorded";
  } catch (KyrError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
    error.Flush();
  }
}
}  // namespace

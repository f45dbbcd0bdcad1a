// The top groups of a live body: every group when none has sub-groups, else those that are no
// group's son; and the joint fillets of declarative manifolds appended to what the output holds.

#include <gtest/gtest.h>

#include "KyrDatumManifold.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrJointFillet.h"
#include "KyrLiveBodyOrx.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {

// Builds a live body on the cube, adds groups or manifolds to it, and checks what the utilities
// collect from it. Cm turns one cube face into a cell manifold, and the groups are made from those
// on the layer that Layer returns. The top-group query overwrites its output list while the
// joint-fillet query extends it, so each test starts with something in the list to tell the two
// apart, except the one that expects an error.
class KyrGMTessformTopGroupsTest : public KyrTessformCubeTest {
 protected:
  // The base SetUp has to run first, since the live body is created on its Body(). The cast gives
  // null both when creation fails and when the type is another, and the fatal assertion then keeps
  // the test body from running.
  void SetUp() override {
    KyrTessformCubeTest::SetUp();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(&Body(), nullptr));
    ASSERT_NE(live_, nullptr);
  }
  KyrCellManifold* Cm(int face) {
    KyrListPtrKyrCell cells;
    cells.Append(F(face));
    return live_->CreateCellManifold(cells);
  }
  static KyrCellManifoldGroupLayer* Layer() {
    return KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  }
  KyrLiveBodyOrx* live_ = nullptr;
};

TEST_F(KyrGMTessformTopGroupsTest, TopGroups_AllWithoutSubGroupsElseTheParents) {
  KyrListPtrKyrCellManifold first, second;
  first.Append(Cm(0));
  second.Append(Cm(1));
  KyrCellManifoldGroup* a = live_->CreateCellManifoldGroup(first, Layer());
  KyrCellManifoldGroup* b = live_->CreateCellManifoldGroup(second, Layer());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(nullptr);  // emptied first
  KyrGMTessformUtilities::GetTopCellManifoldGroups(live_, groups);
  ASSERT_EQ(groups.Size(), 2);
  // Locate answers a position counted from 1, so 0 means absent; the order of the two groups is
  // left open.
  EXPECT_NE(groups.Locate(a), 0);
  EXPECT_NE(groups.Locate(b), 0);

  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(a);
  sons.Append(b);
  // The parent has no cell manifolds of its own, only the two sons. The live body now has three
  // groups, two of them sons, which leaves one on top.
  KyrCellManifoldGroup* parent = live_->CreateCellManifoldGroup(none, sons, Layer());
  ASSERT_NE(parent, nullptr);
  KyrGMTessformUtilities::GetTopCellManifoldGroups(live_, groups);
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(groups[1], parent);
  // The list enters with the parent in it, so a null live body empties the output too and does not
  // throw.
  KyrGMTessformUtilities::GetTopCellManifoldGroups(nullptr, groups);
  EXPECT_EQ(groups.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A live body that answers a null group after its own groups.
class KyrNullGroupLiveBody : public KyrLiveBodyOrx {
 public:
  // Keeps a plain pointer to the real body, which must outlive this object. Only the group query
  // is forwarded; other calls act on this object's own base.
  explicit KyrNullGroupLiveBody(KyrLiveBodyOrx* real) : real_(real) {}
  long GetAllCellManifoldGroups(KyrListPtrKyrCellManifoldGroup& groups) override {
    // The real result code is returned unchanged, so the null entry in the list is the only sign
    // of damage.
    const long result = real_->GetAllCellManifoldGroups(groups);
    groups.Append(nullptr);
    return result;
  }

 private:
  KyrLiveBodyOrx* real_;
};

// A null group of the live body is damage: the invalid-internal-data error, not a skip.
TEST_F(KyrGMTessformTopGroupsTest, TopGroups_ANullGroupOfTheLiveBodyIsRefused) {
  // One valid group precedes the null, so the empty list after the throw shows that no partial
  // result is left behind.
  KyrListPtrKyrCellManifold first;
  first.Append(Cm(0));
  ASSERT_NE(live_->CreateCellManifoldGroup(first, Layer()), nullptr);
  KyrNullGroupLiveBody damaged(live_);
  KyrListPtrKyrCellManifoldGroup groups;
  EXPECT_THROW(KyrGMTessformUtilities::GetTopCellManifoldGroups(&damaged, groups), KyrError);
  EXPECT_EQ(groups.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMTessformTopGroupsTest, JointFillets_OfDeclarativeManifoldsAppended) {
  KyrJointFillet* held = live_->CreateJointFillet();
  KyrJointFillet* joint = live_->CreateJointFillet();
  ASSERT_NE(held, nullptr);
  ASSERT_NE(joint, nullptr);
  KyrListPtrKyrDeclarativeManifold manifolds;
  // Of the three entries only the last is a joint fillet: the datum manifold and the null are
  // passed over, and the list grows from 1 to 2 with the held fillet still first.
  manifolds.Append(live_->CreateDatumManifold());
  manifolds.Append(nullptr);
  manifolds.Append(static_cast<KyrDeclarativeManifold*>(joint));
  KyrListPtrKyrJointFillet joints;
  joints.Append(held);
  KyrGMTessformUtilities::GetJointFillets(manifolds, joints);
  ASSERT_EQ(joints.Size(), 2);
  EXPECT_EQ(joints[1], held);
  EXPECT_EQ(joints[2], joint);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

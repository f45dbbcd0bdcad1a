// The reference attributes that a follower structure associates with reference cell manifolds:
// recorded once per manifold, found again by manifold, and refused for null arguments.

#include <gtest/gtest.h>

#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrOrxnull.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrTestLiveCubeGroups.h"
#include "KyrTestOwedMembers.h"

namespace {
using namespace kyr_test_groups;

class KyrBoneFollowerAssocAttrTest : public LiveCubeGroups {};

TEST_F(KyrBoneFollowerAssocAttrTest, AssocAttr_RecordedPerManifoldAndNullsReported) {
  ForgetOwedMembersMet();
  KyrBoneFollowerPersistentFaceStructure structure;
  EXPECT_EQ(structure.GetAssocAttr(cms_[0]), nullptr);  // no table yet
  auto* attribute = new KyrPatternReferenceManifoldAttribute(cms_[0]);
  structure.SetAssocAttr(cms_[0], attribute);
  EXPECT_EQ(structure.GetAssocAttr(cms_[0]), attribute);
  EXPECT_EQ(structure.GetAssocAttr(cms_[1]), nullptr);
  EXPECT_EQ(structure.GetRefCMWithAssocAttr()->Size(), 1);
  KyrOrxnullHooks::Reset();
  structure.SetAssocAttr(nullptr, attribute);
  structure.SetAssocAttr(cms_[1], nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(structure.GetRefCMWithAssocAttr()->Size(), 1);
  attribute->Release();  // the table holds its own reference
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrBoneFollowerAssocAttrTest, NewReferenceGroups_NoneWithoutFollowers) {
  ForgetOwedMembersMet();
  KyrBoneFollowerPersistentFaceStructure structure;
  KyrListPtrKyrCellManifoldGroup groups;
  structure.CreateNewCMRefGroups(nullptr, live_, groups);
  EXPECT_EQ(groups.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

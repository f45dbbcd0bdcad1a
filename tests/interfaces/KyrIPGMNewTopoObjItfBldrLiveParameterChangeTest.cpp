#include <gtest/gtest.h>

#include "KyrBaseUnknown.h"
#include "KyrCell.h"
#include "KyrCreateImplementationOf.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMNewTopoObjItfBldr.h"
#include "KyrListTypes.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldValue.h"

namespace {

// A live cube whose first face makes a cell manifold and a group of it; parameters of the tests
// belong to the group (the holder of their specification changes) or to nobody.
class KyrIPGMNewTopoObjItfBldrLiveSpecChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid_.faces[0]->GetInterface()));
    KyrListPtrKyrCellManifold leaves;
    leaves.Append(live_->CreateCellManifold(cells));
    ASSERT_NE(leaves[1], nullptr);
    group_ = live_->CreateCellManifoldGroup(leaves, KyrCellManifoldGroupLayerCatalog::GetLayer(1));
    ASSERT_NE(group_, nullptr);
    builder_ = dynamic_cast<KyrIPGMNewTopoObjItfBldr*>(
        KyrCreateImplementationOf(KyrOrxPlatformMetaObject("KyrIPGMNewTopoObjItfBldr")));
    ASSERT_NE(builder_, nullptr);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    if (builder_) builder_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The specification changes the group carries, in its order.
  KyrListPtrKyrGMLiveSpecChg Changes() const {
    KyrListPtrKyrGMLiveSpecChg changes;
    KyrGMLiveSpecChg::GetSpecChg(group_, changes);
    return changes;
  }
  // Hangs a specification change aimed at `target` on the group.
  void Mark(KyrManifoldParameter* target) {
    auto* change = new KyrGMLiveSpecChg(target);
    group_->GetImpl()->AddAttribute(change);
    change->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifoldGroup* group_ = nullptr;
  KyrIPGMNewTopoObjItfBldr* builder_ = nullptr;
};

TEST_F(KyrIPGMNewTopoObjItfBldrLiveSpecChangeTest, KeyOutsideTheEditedOnes_ChangesNothing) {
  KyrManifoldValue parameter(group_, 25, 1.0, 1, true, true);
  EXPECT_EQ(builder_->AddLiveSpecChange(&parameter), 0);
  EXPECT_EQ(builder_->UpdateLiveSpecChange(&parameter), 0);
  EXPECT_EQ(builder_->RemoveLiveSpecChanges(&parameter), 0);
  EXPECT_EQ(Changes().Size(), 0);
}

TEST_F(KyrIPGMNewTopoObjItfBldrLiveSpecChangeTest, ParameterWithoutDeclarationOrGroup_Fails) {
  KyrManifoldValue parameter(nullptr, 15, 1.0, 1, true, true);
  EXPECT_EQ(builder_->AddLiveSpecChange(&parameter), KYR_E_FAIL);
  EXPECT_EQ(builder_->UpdateLiveSpecChange(&parameter), KYR_E_FAIL);
  EXPECT_EQ(builder_->RemoveLiveSpecChanges(&parameter), KYR_E_FAIL);
}

TEST_F(KyrIPGMNewTopoObjItfBldrLiveSpecChangeTest, Add_HangsAChangeAimedAtTheParameter) {
  for (int key : {12, 20, 28, 29}) {
    KyrManifoldValue parameter(group_, key, 1.0, 1, true, true);
    EXPECT_EQ(builder_->AddLiveSpecChange(&parameter), 0) << key;
    KyrListPtrKyrGMLiveSpecChg changes = Changes();
    ASSERT_GE(changes.Size(), 1) << key;
    EXPECT_EQ(changes[changes.Size()]->GetTargetParam(), &parameter) << key;
    EXPECT_EQ(builder_->RemoveLiveSpecChanges(&parameter), 0) << key;
    EXPECT_EQ(Changes().Size(), 0) << key;
  }
}

TEST_F(KyrIPGMNewTopoObjItfBldrLiveSpecChangeTest, UpdateWithoutChange_CreatesOneAndFails) {
  KyrManifoldValue parameter(group_, 15, 1.0, 1, true, true);
  EXPECT_EQ(builder_->UpdateLiveSpecChange(&parameter), KYR_E_FAIL);
  KyrListPtrKyrGMLiveSpecChg changes = Changes();
  ASSERT_EQ(changes.Size(), 1);
  EXPECT_EQ(changes[1]->GetTargetParam(), &parameter);
}

TEST_F(KyrIPGMNewTopoObjItfBldrLiveSpecChangeTest, UpdateWithAChange_RetargetsItAndSucceeds) {
  KyrManifoldValue earlier(group_, 15, 1.0, 1, true, true);
  KyrManifoldValue parameter(group_, 15, 2.0, 1, true, true);
  Mark(&earlier);
  EXPECT_EQ(builder_->UpdateLiveSpecChange(&parameter), 0);
  KyrListPtrKyrGMLiveSpecChg changes = Changes();
  ASSERT_EQ(changes.Size(), 1) << "no second change is made";
  EXPECT_EQ(changes[1]->GetTargetParam(), &parameter);
}

TEST_F(KyrIPGMNewTopoObjItfBldrLiveSpecChangeTest, Remove_TakesOnlyTheChangesOfTheParameter) {
  KyrManifoldValue parameter(group_, 13, 1.0, 1, true, true);
  KyrManifoldValue other(group_, 14, 1.0, 1, true, true);
  Mark(&parameter);
  Mark(&other);
  Mark(&parameter);
  EXPECT_EQ(builder_->RemoveLiveSpecChanges(&parameter), 0);
  KyrListPtrKyrGMLiveSpecChg changes = Changes();
  ASSERT_EQ(changes.Size(), 1);
  EXPECT_EQ(changes[1]->GetTargetParam(), &other);
}

}  // namespace

// The record of the contextual features a live edit follows: its followers and the persistent
// bodies it keeps per operator, and its other fields.

#include <gtest/gtest.h>

#include <functional>

#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrError.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentTestFixture.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {

// A follower of a feature that has no declarative manifolds of its own.
class PlainFollower : public KyrGMLiveContextualFeatureFollower {
 public:
  using KyrGMLiveContextualFeatureFollower::KyrGMLiveContextualFeatureFollower;
  void GetDeclarativeManifoldsInInputBody(KyrListPtrKyrDeclarativeManifold&) const override {}
};

class KyrBoneFollowerStructureTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    b_.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(3, 1, 1));
    infra_ = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
    with_ = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
    without_ = infra_->AppendInputBody(b_.BodyItf(), informer_, true);
  }
  void TearDown() override {
    delete infra_;
    KyrPersistentTest::TearDown();
  }
  KyrGMLiveContextualFeatureFollower* Follower(int operatorNumber, KyrPersistentBody* with,
                                               KyrPersistentBody* without) {
    auto* follower = new PlainFollower(*infra_, with);
    follower->SetNumOperatorIdForFollowers(operatorNumber);
    follower->SetInitialBodyWithoutContextualFeature(without);
    return follower;
  }

  KyrTestBrep a_{geoFactory_};
  KyrTestBrep b_{geoFactory_};
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrPersistentBody* with_ = nullptr;
  KyrPersistentBody* without_ = nullptr;
};

// The first follower of an operator records that operator's bodies; a later one of the same
// operator changes nothing there; followers are found and cleaned by operator.
TEST_F(KyrBoneFollowerStructureTest, Followers_RecordTheirOperatorsBodiesOnce) {
  KyrBoneFollowerPersistentFaceStructure structure;
  structure.AddContextualFeatureFollower(nullptr);
  structure.AddContextualFeatureFollower(Follower(7, with_, without_));
  structure.AddContextualFeatureFollower(Follower(7, without_, with_));
  structure.AddContextualFeatureFollower(Follower(9, without_, nullptr));
  EXPECT_EQ(structure.GetListOfBoneFollowers().Size(), 3);
  EXPECT_EQ(structure.GetInitialBodyWithAllFeaturesForOperator(7), with_);
  EXPECT_EQ(structure.GetInitialBodyWithoutAllFeaturesForOperator(7), without_);
  EXPECT_EQ(structure.GetInitialBodyWithAllFeaturesForOperator(9), without_);
  EXPECT_EQ(structure.GetInitialBodyWithAllFeaturesForOperator(8), nullptr) << "never recorded";
  structure.ReplacePersistentBodyWithAllFeature(with_, without_);
  EXPECT_EQ(structure.GetInitialBodyWithAllFeaturesForOperator(7), without_);
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> of7;
  structure.GetListOfContextualFollower(7, of7);
  EXPECT_EQ(of7.Size(), 2);
  structure.CleanFollowersForOperator(7);
  EXPECT_EQ(structure.GetListOfBoneFollowers().Size(), 1);
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> rest = structure.GetListOfBoneFollowers();
  structure.CleanFollowerList(rest);
  EXPECT_EQ(structure.GetListOfBoneFollowers().Size(), 0);
  structure.AddContextualFeatureFollower(Follower(3, with_, without_));  // deleted with it
}

// The pattern followers of a group are looked up among the structure's followers: followers of
// other kinds are not, and a null group is invalid data.
TEST_F(KyrBoneFollowerStructureTest, PatternFollowers_OnlyPatternFollowersOfTheGroup) {
  KyrBoneFollowerPersistentFaceStructure structure;
  structure.AddContextualFeatureFollower(Follower(7, with_, without_));
  structure.AddContextualFeatureFollower(Follower(9, without_, with_));
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(a_.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell cells;
  a_.BodyItf()->GetAllCells(cells, 2);
  KyrListPtrKyrCell one;
  one.Append(cells[1]);
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(live->CreateCellManifold(one));
  KyrCellManifoldGroup* group = live->CreateCellManifoldGroup(
      leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  ASSERT_NE(group, nullptr);
  KyrListPtrOf<KyrGMLiveContextualFeatureFollower> found;
  found.Append(nullptr);
  ForgetOwedMembersMet();
  structure.GetPatternFollowers(group, found);
  EXPECT_EQ(found.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_THROW(structure.GetPatternFollowers(nullptr, found), KyrError);
}

// The plain fields, the collisions (a null one reported and kept), the table made once, and a
// copy that shares the followers without deleting them.
TEST_F(KyrBoneFollowerStructureTest, Fields_CollisionsTableAndCopies) {
  auto* structure = new KyrBoneFollowerPersistentFaceStructure();
  structure->SetRemoveFilletStoppedOnJoint(1);
  structure->SetSimplifState(1);
  structure->SetPersistentBodyForTypeReport(with_);
  KyrListPtrKyrPersistentBody limits;
  limits.Append(without_);
  structure->SetRemoveFeaturePersistentLimitingBodies(limits);
  KyrOrxnullHooks::Reset();
  structure->SetCMInCollision(nullptr, nullptr);
  EXPECT_GT(KyrOrxnullHooks::Count(), 0);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(structure->GetCMInCollision().Size(), 1);
  structure->ClearCollisionTables();
  EXPECT_EQ(structure->GetCMInCollision().Size(), 0);
  KyrCellManifoldHashTableWithAttributeAssoc* table = structure->GetRefCMWithAssocAttr();
  EXPECT_NE(table, nullptr);
  EXPECT_EQ(structure->GetRefCMWithAssocAttr(), table);
  structure->AddContextualFeatureFollower(Follower(1, with_, without_));
  {
    KyrBoneFollowerPersistentFaceStructure copy(*structure);
    EXPECT_EQ(copy.GetListOfBoneFollowers()[1], structure->GetListOfBoneFollowers()[1]);
    EXPECT_EQ(copy.GetRemoveFilletStoppedOnJoint(), 1);
    EXPECT_EQ(copy.GetSimplifState(), 1);
    EXPECT_EQ(copy.GetPersistentBodyForTypeReport(), with_);
    EXPECT_EQ(copy.GetRemoveFeaturePersistentLimitingBodies()[1], without_);
    EXPECT_EQ(copy.GetDebugTag(), structure->GetDebugTag());
  }  // the copy leaves the follower and the table to the structure
  EXPECT_EQ(structure->GetInitialBodyWithAllFeaturesForOperator(1), with_);
  delete structure;  // the leak checker sees the follower and the table otherwise
  KyrBoneFollowerPersistentFaceStructure other;
  EXPECT_NE(other.GetDebugTag(), 0);
}

// Written and read back: the flags, the constraint lists, the limiting bodies, the type-report
// body and the debug tag; the bone followers with their operators' bodies (rebuilt from version 2
// on). The persistent cells and collision lists are not in the record.
TEST_F(KyrBoneFollowerStructureTest, Record_RoundTripOfFieldsAndFollowers) {
  KyrBoneFollowerPersistentFaceStructure structure;
  auto* bone = new KyrGMLiveBoneFollower(*infra_);
  bone->SetNumOperatorIdForFollowers(4);
  structure.AddContextualFeatureFollower(bone);
  structure.SetRemoveFilletStoppedOnJoint(1);
  KyrListPtrKyrPersistentBody limiting;
  limiting.Append(without_);
  limiting.Append(without_);
  structure.SetRemoveFeaturePersistentLimitingBodies(limiting);
  KyrListPtrKyrCell constraints[2];
  a_.BodyItf()->GetAllCells(constraints[1], 2);
  structure.SetConstraintsForJointsShapeRecovery(constraints);
  structure.SetPersistentBodyForTypeReport(with_);
  structure.AddPersistentCell(nullptr);

  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  structure.Stream(out, *infra_);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrBoneFollowerPersistentFaceStructure read;
  read.UnStream(in, &geoFactory_, *infra_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetRemoveFilletStoppedOnJoint(), 1);
  EXPECT_EQ(read.GetSimplifState(), 0);
  EXPECT_EQ(read.GetRemoveFeaturePersistentLimitingBodies().Size(), 1) << "once each";
  EXPECT_EQ(read.GetRemoveFeaturePersistentLimitingBodies()[1], without_);
  KyrListPtrKyrCell back[2];
  read.GetConstraintsForJointsShapeRecovery(back);
  EXPECT_EQ(back[0].Size(), 0);
  EXPECT_EQ(back[1].Size(), 6);
  EXPECT_EQ(read.GetPersistentBodyForTypeReport(), with_);
  EXPECT_EQ(read.GetDebugTag(), structure.GetDebugTag());
  EXPECT_EQ(read.GetListOfPersistentCells().Size(), 0);
  ASSERT_EQ(read.GetListOfBoneFollowers().Size(), 1);
  KyrGMLiveContextualFeatureFollower* follower = read.GetListOfBoneFollowers()[1];
  ASSERT_NE(follower->GetAsBoneFollower(), nullptr);
  EXPECT_EQ(follower->GetNumOperatorIdForFollowers(), 4);
  EXPECT_EQ(read.GetInitialBodyWithAllFeaturesForOperator(4), nullptr)
      << "the follower's own body with the feature, none here";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A follower of another kind is told to the null report and written without its record; a
// kind number the reader does not know is told too.
TEST_F(KyrBoneFollowerStructureTest, Record_UnknownFollowerKinds) {
  KyrOrxnullHooks::Reset();
  KyrBoneFollowerPersistentFaceStructure structure;
  structure.AddContextualFeatureFollower(Follower(1, with_, without_));
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  structure.Stream(out, *infra_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrBoneFollowerPersistentFaceStructure read;
  read.UnStream(in, &geoFactory_, *infra_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(read.GetListOfBoneFollowers().Size(), 0);
  KyrOrxnullHooks::Reset();
}

}  // namespace

#include "KyrDatumManifold.h"
#include "KyrVqFace.h"

namespace {

// The sensitive manifolds asked for another persistent body of the same box: the datum on the
// first face is found again on the live body through the face's persistent face; asked for the
// sensitive body itself, the list as it is; a persistent body whose body has no live body is
// refused.
TEST_F(KyrBoneFollowerStructureTest, SensitiveManifolds_CarriedThroughPersistentCells) {
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(a_.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell face;
  face.Append(static_cast<KyrCell*>(a_.Faces()[0]->GetInterface()));
  KyrListPtrKyrCellManifold cellManifolds;
  cellManifolds.Append(live->CreateCellManifold(face));
  ASSERT_NE(cellManifolds[1], nullptr);
  KyrDatumManifold* datum = live->CreateDatumManifold();
  datum->Init(cellManifolds);
  KyrListPtrKyrDeclarativeManifold sensitive;
  sensitive.Append(datum);
  KyrBoneFollowerPersistentFaceStructure structure;
  structure.SetSensitiveDeclarativeManifolds(sensitive, with_);
  KyrPersistentBody* again = infra_->CreatePersistentBodyFromEmptyJournal(a_.BodyItf(), with_);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, with_);

  KyrListPtrKyrDeclarativeManifold found;
  KyrListPtrKyrPersistentBody bodies;
  bodies.Append(again);
  structure.GetSensitiveDeclarativeManifolds(found, &bodies, infra_);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(found.Size(), 1);
  EXPECT_EQ(found[1], datum);

  KyrListPtrKyrDeclarativeManifold same;
  bodies.Append(with_);
  structure.GetSensitiveDeclarativeManifolds(same, &bodies, infra_);
  EXPECT_EQ(same, sensitive);

  KyrListPtrKyrPersistentBody lifeless;
  lifeless.Append(without_);
  KyrListPtrKyrDeclarativeManifold none;
  EXPECT_THROW(structure.GetSensitiveDeclarativeManifolds(none, &lifeless, infra_), KyrError);
}

}  // namespace

// The record of the followed contextual features in its first version: the followers are read
// back but the bodies kept per operator are not rebuilt from them, and the list of declarative
// manifolds written before the sensitive ones is read and dropped.

#include <gtest/gtest.h>

#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrMathPoint.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentTestFixture.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoBodyUtil.h"

namespace {

// A bone follower given its body with the feature, as the live fillet gives it.
class PlacedBoneFollower : public KyrGMLiveBoneFollower {
 public:
  PlacedBoneFollower(KyrPersistentCellInfra& infra, KyrPersistentBody* with)
      : KyrGMLiveBoneFollower(infra) {
    SetInitialBodyWithContextualFeature(with);
  }
};

class KyrBoneFollowerStructureOldRecordTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    infra_ = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
    with_ = infra_->AppendInputBody(box_.BodyItf(), informer_, true);
  }
  void TearDown() override {
    delete infra_;
    KyrPersistentTest::TearDown();
  }
  // A structure record of `version` 1 or 3 holding one bone follower of operator 4 on with_,
  // with the debug tag 12; a version-1 record carries the list dropped since.
  std::vector<uint8_t> Record(short version) {
    PlacedBoneFollower follower(*infra_, with_);
    follower.SetNumOperatorIdForFollowers(4);
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out.WriteShort(version, "version");
    out.WriteLong(1, "");
    out.WriteLong(1, "");  // a bone follower
    follower.Stream(out, &geoFactory_);
    const KyrListPtrKyrDeclarativeManifold none;
    if (version < 3) KyrtfoBodyUtil::StreamDeclarativeManifoldList(none, out);
    KyrtfoBodyUtil::StreamDeclarativeManifoldList(none, out);
    KyrtfoBodyUtil::StreamBodyList(KyrListPtrKyrBody(), out);
    out.WriteBoolean(true, "RemoveFilletHasStoppedOnJoint");
    out.WriteBoolean(false, "SimplifState");
    KyrtfoBodyUtil::StreamCellList(KyrListPtrKyrCell(), out);
    KyrtfoBodyUtil::StreamCellList(KyrListPtrKyrCell(), out);
    KyrtfoBodyUtil::StreamCell(nullptr, out);
    out.WriteLong(12, "DebugTag");
    return out.EndWrite();
  }

  KyrTestBrep box_{geoFactory_};
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrPersistentBody* with_ = nullptr;
};

TEST_F(KyrBoneFollowerStructureOldRecordTest, VersionOne_FollowersWithoutTheBodiesPerOperator) {
  const struct {
    short version;
    bool perOperator;  // the bodies of operator 4 are recorded from its follower
  } rows[] = {{1, false}, {3, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.version);
    KyrOrxnullHooks::Reset();
    KyrOrxStream in;
    in.BeginRead(Record(row.version));
    KyrBoneFollowerPersistentFaceStructure read;
    read.UnStream(in, &geoFactory_, *infra_);
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    ASSERT_EQ(read.GetListOfBoneFollowers().Size(), 1);
    KyrGMLiveContextualFeatureFollower* follower = read.GetListOfBoneFollowers()[1];
    ASSERT_NE(follower->GetAsBoneFollower(), nullptr);
    EXPECT_EQ(follower->GetInitialPersistentBodyWithContextualFeature(), with_);
    EXPECT_EQ(read.GetInitialBodyWithAllFeaturesForOperator(4), row.perOperator ? with_ : nullptr);
    EXPECT_EQ(read.GetRemoveFilletStoppedOnJoint(), 1);
    EXPECT_EQ(read.GetDebugTag(), 12);
  }
}

}  // namespace

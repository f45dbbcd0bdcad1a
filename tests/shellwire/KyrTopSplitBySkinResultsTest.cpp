// The results of the split of a body by a skin after a run on a box cut by a plane: the result
// query without journal copies the operator's journal into the caller's once however often it
// is asked, the query with a journal copies it at every call; the result stays in the factory
// past the operator once taken, and leaves with it otherwise (the volume-of-body check is left
// out: its after-run step asks for the result itself, which counts as taking it).

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopSplitBySkinOrx.h"

namespace {

class KyrTopSplitBySkinResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // Without the volume-of-body check, whose after-run step reads the result itself.
    configuration_->SetOrxLevel("Orx_Versionning_WarningMode_UseVoB",
                                KyrOrxVersionLevel_WarningMode_UseVoB - 1);
    configuration_->Release();  // the journal and the data hold theirs
    box_.MakeClosedCube();
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0),
                                           KyrMathVector(0, 1, 0));
    op_ = static_cast<KyrTopSplitBySkinOrx*>(
        KyrCreateSplitBySkin(&factory_, &data_, box_.BodyItf(), plane));
    ASSERT_NE(op_, nullptr);
    op_->SetSelectionSide(0);
    bodies_ = KyrTestBodiesIn(factory_);
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(KyrTestBodiesIn(factory_), bodies_ + 1);
  }
  void TearDown() override {
    if (op_) op_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTopSplitBySkinOrx* op_ = nullptr;
  int bodies_ = 0;
};

TEST_F(KyrTopSplitBySkinResultsTest, WithoutJournal_CopiesTheJournalOnce) {
  KyrOrxJournalList* own = op_->GetJournal();
  ASSERT_NE(own, nullptr);
  const int before = own->GetNumberOfChildren();
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  const int once = own->GetNumberOfChildren();
  EXPECT_EQ(once, before + 1);
  EXPECT_EQ(op_->GetResult(), result);
  EXPECT_EQ(own->GetNumberOfChildren(), once);
}

TEST_F(KyrTopSplitBySkinResultsTest, WithJournal_CopiesAtEveryCall) {
  KyrOrxJournalList given(configuration_);
  KyrOrxJournalList* journal = &given;
  KyrBody* result = op_->GetResult(journal);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(given.GetNumberOfChildren(), 1);
  EXPECT_EQ(op_->GetResult(journal), result);
  EXPECT_EQ(given.GetNumberOfChildren(), 2);
}

TEST_F(KyrTopSplitBySkinResultsTest, Taken_KeptPastTheOperator) {
  ASSERT_NE(op_->GetResult(), nullptr);
  op_->Release();
  op_ = nullptr;
  // The operator's skin of the plane leaves with it; the result stays.
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies_);
}

TEST_F(KyrTopSplitBySkinResultsTest, NotTaken_RemovedWithTheOperator) {
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies_ - 1);
}

}  // namespace

// The tracker an operator makes on its result and journal after a run.

#include <gtest/gtest.h>

#include <memory>

#include "KyrExtTopOperator.h"
#include "KyrOrxCellTrackerTestBodies.h"
#include "KyrOrxJournal.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"

namespace {

using Cells = KyrListPtrKyrCell;

// Makes SetResult public, so a test can hand the operator a finished body instead of running it.
class TrackedOperator : public KyrTopOperator {
 public:
  TrackedOperator(KyrGeoFactory* factory, const KyrTopData& data, const char* name)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, new KyrExtTopOperator(), name) {}
  using KyrTopOperator::SetResult;
};

// The members are built before SetUp runs, so whatever their construction recorded is forgotten
// there, and TearDown judges the test body alone.
class KyrOrxCellTrackerOperatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  KyrOrxCellTrackerTestBodies bodies_;
};

TEST_F(KyrOrxCellTrackerOperatorTest, ResultAndJournal_AreRegisteredWithTheOperatorsName) {
  bodies_.ModifyEveryFace();
  auto* op = new TrackedOperator(&factory_, KyrTopData(bodies_.Configuration(), &bodies_.Journal()),
                                 "DynSolidFillet");
  EXPECT_EQ(op->CreateCellTracker(), nullptr);  // tracker off
  op->EnableCellTracker(true);
  EXPECT_EQ(op->CreateCellTracker(), nullptr);  // no result yet
  op->SetResult(bodies_.Output());
  std::unique_ptr<KyrOrxCellTrackerImp> tracker(op->CreateCellTracker());
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->GetOutputBodies().Size(), 1);
  // These lists count from 1, so index 1 is the first and only body.
  EXPECT_EQ(tracker->GetOutputBodies()[1], bodies_.Output());
  // Type 2 and strictness 0 both follow from the name DynSolidFillet; a tracker made without a
  // name has type 4 and strictness 1.
  EXPECT_EQ(tracker->GetOperatorType(), 2);
  EXPECT_EQ(tracker->IsStrictCorrespRequired(), 0);
  EXPECT_EQ(tracker->GetJournalMode(), KyrOrxJournalMode_Reported);
  Cells images;
  // An answer here needs the journal given through KyrTopData: it maps input face 4 to output face
  // 4.
  EXPECT_EQ(tracker->GetImage(bodies_.Face(0, 4), bodies_.Input(), bodies_.Output(), images), 0);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], bodies_.Face(1, 4));
  // The tracker holds a reference on the output body, so it goes first; the operator then drops
  // the result, which came from bodies_, before its own release.
  tracker.reset();
  op->SetResult(nullptr);
  op->Release();
}

}  // namespace

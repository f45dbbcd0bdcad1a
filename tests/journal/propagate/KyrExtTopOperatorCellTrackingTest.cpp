// The cell-tracking data that an operator's extension builds after a run: none without tracker,
// and the images and sources of every cell between its input and its result.

#include <gtest/gtest.h>

#include <algorithm>

#include "traversal/tracker/KyrOrxCellTrackerTestBodies.h"
#include "KyrCellTrackingData.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTopImprintCellServices.h"
#include "KyrPropagateTestSupport.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"

namespace {

// Lifts AddInputBody to public, so the fixture can register the input body directly instead of
// running an operator.
class TrackingExtension : public KyrExtTopOperator {
 public:
  using KyrExtTopOperator::AddInputBody;
};

// Lifts SetResult to public: the fixture installs a ready-made output body, and the tracking data
// is built as if a run had produced it.
class TrackedOperator : public KyrTopOperator {
 public:
  TrackedOperator(KyrGeoFactory* factory, const KyrTopData& data, TrackingExtension* extension)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, extension, "Tracked") {}
  using KyrTopOperator::SetResult;
};

class KyrExtTopOperatorCellTrackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bodies_.ModifyEveryFace();
    extension_ = new TrackingExtension();
    op_ = new TrackedOperator(&factory_, KyrTopData(bodies_.Configuration(), &bodies_.Journal()),
                              extension_);
    extension_->AddInputBody(bodies_.Input(), static_cast<KyrTopCheckJournalType>(33));
    op_->SetResult(bodies_.Output());
    // Reset comes last, so the exact count that the tracker-off test expects covers only what
    // happens after the set-up.
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    // The result comes from bodies_, so it is detached before the operator is released; the
    // fixture itself releases only the operator.
    op_->SetResult(nullptr);
    op_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The record of `cell` of `kind` (1 images, 0 sources), null when none.
  const CellTrackingDataInOut* RecordOf(const KyrCellTrackingData& data, KyrCell* cell,
                                        unsigned char kind) {
    // Both cell and kind must match, because images and sources are separate records; the first
    // match wins.
    for (int i = 0; i < data.GetRecordCount(); ++i)
      if (data.GetRecord(i)->trackedCell == cell && data.GetRecord(i)->kind == kind)
        return data.GetRecord(i);
    return nullptr;
  }

  KyrGeoFactory factory_;
  KyrOrxCellTrackerTestBodies bodies_;
  TrackingExtension* extension_ = nullptr;
  TrackedOperator* op_ = nullptr;
};

TEST_F(KyrExtTopOperatorCellTrackingTest, TrackerOff_GivesNoTrackingData) {
  // No test step has enabled the tracker here, so the call leaves the data null and counts exactly
  // one report.
  extension_->GenerateCellTrackingData();
  EXPECT_EQ(extension_->GetCellTrackingData(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A face modified into a face of the result: its image forwards, its source backwards.
TEST_F(KyrExtTopOperatorCellTrackingTest, TrackerOn_RecordsImagesAndSourcesOfTheCells) {
  op_->EnableCellTracker(true);
  // The macro can return from the test body through a skip or a failure, so the lines below run
  // only when the work got through.
  KYR_PROPAGATE_RUN_OR_SKIP(extension_->GenerateCellTrackingData());
  const KyrCellTrackingData* data = extension_->GetCellTrackingData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->IsMultiDimensionTrack(), 0);
  const CellTrackingDataInOut* image = RecordOf(*data, bodies_.Face(0, 4), 1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->fromBody, bodies_.Input());
  EXPECT_EQ(image->toBody, bodies_.Output());
  ASSERT_TRUE(image->cells.has_value());
  // Comparing the whole vector also fails on a surplus or repeated image, not just on a missing
  // one.
  EXPECT_EQ(*image->cells, (std::vector<KyrCell*>{bodies_.Face(1, 4)}));
  // The same pair read backwards: the output face is now the tracked cell, and the from and to
  // bodies swap.
  const CellTrackingDataInOut* source = RecordOf(*data, bodies_.Face(1, 4), 0);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->fromBody, bodies_.Output());
  EXPECT_EQ(source->toBody, bodies_.Input());
  ASSERT_TRUE(source->cells.has_value());
  EXPECT_EQ(*source->cells, (std::vector<KyrCell*>{bodies_.Face(0, 4)}));
}

TEST_F(KyrExtTopOperatorCellTrackingTest, MultiDimensionTracking_SwitchesTheData) {
  op_->EnableCellTracker(true);
  // Set before the data is generated; the previous test leaves it unset and reads 0 where this one
  // reads 1.
  extension_->SetMultiDimensionTracking(true);
  KYR_PROPAGATE_RUN_OR_SKIP(extension_->GenerateCellTrackingData());
  ASSERT_NE(extension_->GetCellTrackingData(), nullptr);
  EXPECT_EQ(extension_->GetCellTrackingData()->IsMultiDimensionTrack(), 1);
}

// With the imprint replay mode off (its switch unset), the imprint parts of the dumps write
// nothing.
TEST_F(KyrExtTopOperatorCellTrackingTest, ImprintDumpsWithReplayModeOff_WriteNothing) {
  // A precondition: the empty text below is expected only while replay mode is off.
  ASSERT_FALSE(KyrTopImprintCellServices::IsImprint_OrxReplay());
  // One output is shared by all three dumps, so the single check at the end catches text from any
  // of them.
  KyrOrxOutput out;
  extension_->DumpOutputExt_Imprint(out);
  extension_->DumpTopOutputExt_Imprint(op_, out);
  extension_->DumpTopOutputExt(op_, out);
  EXPECT_EQ(out.GetText(), "");
}

}  // namespace

// A run recorded with the cell tracker on: the record carries the tracking data of the run, the
// replay of the record makes them again and validates them against the recorded ones; a record
// whose data hold one image the run does not give fails that step of the validation.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTrackingData.h"
#include "replay/KyrConstructionRecordsFixture.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopCreateBody.h"
#include "KyrUnicodeString.h"
#include "KyrDomain.h"
#include "KyrRawColl.h"
#include "KyrVqLump.h"
#include "KyrVqDebugReplay.h"
#include "KyrVqFace.h"

namespace {

using namespace KyrConstructionRecords;

constexpr unsigned kRunAndValidate = KyrVqDebugReplay::kModeRun | KyrVqDebugReplay::kModeValidate;

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

// What the replay of a record gave.
struct Outcome {
  bool loaded = false;
  bool recordedData = false;  // the record gave the replay tracking data to validate against
  int anomalies = 0;
  bool validated = false;
  std::vector<std::string> failedSteps;  // the validation steps registered as failed
  std::string text;
};

Outcome Replay(const std::vector<uint8_t>& bytes) {
  Outcome outcome;
  KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
  KyrIOrxStreamFactory* factory = KyrExtOrxReplay::GetStreamFactoryInterface(replay);
  if (!factory) {
    ADD_FAILURE() << "no stream factory of operators";
    replay->Release();
    return outcome;
  }
  KyrOrxStream in;
  in.BeginRead(bytes);
  try {
    outcome.loaded = !KyrExtOrxReplay::Failed(replay->ReadOperator(in));
  } catch (const KyrError& error) {
    outcome.text = "read: " + error.GetText() + "\n";
  }
  outcome.recordedData = replay->GetKyrCellTrackingData() != nullptr;
  KyrOrxOutput os;
  long result = 0;
  if (outcome.loaded) outcome.anomalies = KyrVqDebugReplay::ReplayFull(os, factory, result,
                                                                       kRunAndValidate);
  outcome.text += os.GetText() + KyrOrxOutput::GetOut().GetText();
  outcome.validated = os.GetText().find("ValidateOutput = SUCCEEDED") != std::string::npos;
  outcome.failedSteps = replay->GetFailedSteps();
  factory->Release();
  replay->Close();
  replay->Release();
  return outcome;
}

// A closed cube and the create-body operator that makes a new body of its lump, with a journal
// and the cell tracker on.
class KyrTrackedRunRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = std::make_unique<KyrOrxJournalList>(configuration_);
    cube_ = brep_.MakeClosedCube();
    KyrListPtrKyrDomain domains;
    domains.Append(static_cast<KyrDomain*>(cube_.lump->GetInterface()));
    KyrRawCollint locations;
    locations.Append(3);
    op_ = KyrCreateTopCreateBody(KyrUnicodeString("Result"), brep_.BodyItf(), &factory_,
                                 KyrTopData(configuration_, journal_.get()), domains, locations);
    ASSERT_NE(op_, nullptr);
    op_->EnableCellTracker(true);
  }
  void TearDown() override {
    if (op_) op_->Release();
    journal_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The record of a run made through a replay, which writes it; `change` may alter the
  // tracking data of the run before they are written.
  std::vector<uint8_t> Record(const std::function<void(KyrCellTrackingData&)>& change = {}) {
    KyrExtOrxReplay* recorder = KyrExtOrxReplay::CreateReplay();
    KyrExtOrxReplay::SetExtOrxReplay(&factory_, recorder);
    recorder->SetFactory(&factory_);
    recorder->SetOperator(op_);
    KyrOrxOutput os;
    int status = -1;
    EXPECT_FALSE(KyrExtOrxReplay::Failed(recorder->Run(os, status, nullptr, false)))
        << os.GetText();
    EXPECT_EQ(status, 0);
    KyrExtTopOperator* ext = op_->GetTopExtensible(false);
    if (change && ext) {
      if (!ext->GetCellTrackingData()) ext->GenerateCellTrackingData();
      if (ext->GetCellTrackingData()) change(*ext->GetCellTrackingData());
    }
    KyrOrxStream out;
    Begin(out);
    EXPECT_FALSE(KyrExtOrxReplay::Failed(recorder->Write(out)));
    std::vector<uint8_t> bytes = out.EndWrite();
    KyrExtOrxReplay::SetExtOrxReplay(&factory_, nullptr);
    recorder->SetOperator(nullptr);
    recorder->Release();
    return bytes;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrOrxJournalList> journal_;
  KyrTopCreateBody* op_ = nullptr;
};

TEST_F(KyrTrackedRunRecord, RecordedRun_ReplaysWithItsTrackingDataValidated) {
  const Outcome outcome = Replay(Record());
  EXPECT_TRUE(outcome.loaded) << outcome.text;
  EXPECT_TRUE(outcome.recordedData) << outcome.text;
  EXPECT_EQ(outcome.anomalies, 0) << outcome.text;
  EXPECT_TRUE(outcome.validated) << outcome.text;
  EXPECT_NE(outcome.text.find("Full Cell Tracking Data Mapping    : succeeded"), std::string::npos)
      << outcome.text;
  EXPECT_NE(outcome.text.find("   Full Cell Tracking Data Mapping  : OK"), std::string::npos)
      << outcome.text;
  EXPECT_TRUE(outcome.failedSteps.empty());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrTrackedRunRecord, RecordWithOneImageTooMany_FailsTheTrackingStep) {
  // The image record of the bottom face of the cube lists the top face as well. The data give
  // no way to change a record, so the test changes the one the run made in place.
  const Outcome outcome = Replay(Record([&](KyrCellTrackingData& data) {
    CellTrackingDataInOut* bottom = nullptr;
    for (int i = 0; i < data.GetRecordCount(); ++i) {
      const CellTrackingDataInOut* record = data.GetRecord(i);
      if (record->kind == 1 && record->trackedCell == Itf(cube_.faces[0]))
        bottom = const_cast<CellTrackingDataInOut*>(record);
    }
    ASSERT_NE(bottom, nullptr);
    ASSERT_TRUE(bottom->cells.has_value());
    ASSERT_EQ(bottom->cells->size(), 1u);
    bottom->cells->push_back(Itf(cube_.faces[1]));
  }));
  EXPECT_TRUE(outcome.loaded) << outcome.text;
  EXPECT_TRUE(outcome.recordedData) << outcome.text;
  EXPECT_FALSE(outcome.validated) << outcome.text;
  EXPECT_GT(outcome.anomalies, 0) << outcome.text;
  EXPECT_NE(outcome.text.find("<** Full Cell Tracking Data Mapping : Reference != Result"),
            std::string::npos)
      << outcome.text;
  EXPECT_NE(outcome.text.find("   Full Cell Tracking Data Mapping : KO (Compare KO)"),
            std::string::npos)
      << outcome.text;
  // The bodies and the journal still map: only the tracking step fails.
  EXPECT_NE(outcome.text.find("CheckBodiesMapping    : succeeded"), std::string::npos)
      << outcome.text;
  EXPECT_EQ(outcome.failedSteps, std::vector<std::string>{"ValidateOutput_CellTrackerData"});
}

}  // namespace

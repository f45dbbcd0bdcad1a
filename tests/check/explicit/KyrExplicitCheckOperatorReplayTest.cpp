// The explicit-check operator through the replay end to end: recorded as the replay records an
// operator (its identifier, its input half, its run, its output half), found in the loader
// table, replayed and validated against its recorded output; a changed output fails.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrExplicitCheckOperator.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqDebugReplay.h"

namespace {

constexpr unsigned kEverything =
    KyrVqDebugReplay::kModeCheckInput | KyrVqDebugReplay::kModeRun |
    KyrVqDebugReplay::kModeDumpResult | KyrVqDebugReplay::kModeCheckOutput |
    KyrVqDebugReplay::kModeDumpReference | KyrVqDebugReplay::kModeValidate;

class KyrExplicitCheckReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    brep_.MakeClosedCube();
    op_ = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op_->AddObject(brep_.Body()->GetInterface());
    // Every edge of the unit cube is shorter than the minimum length 2: twelve warnings.
    op_->AddAnomaly(4);
    op_->SetParameter(4, 21, 2.0);
  }
  void TearDown() override {
    op_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The record as the replay writes it; the output half of `written` (the operator itself when
  // null) after the operator's run.
  std::vector<uint8_t> Record(KyrExplicitCheckOperator* written = nullptr) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
    EXPECT_FALSE(KyrExtOrxReplay::Failed(replay->WriteOperator(out, op_)));
    replay->Release();
    op_->Run();
    out.WriteBoolean(true, "HasOutput");
    (written ? written : op_)->WriteOutput(out);
    return out.EndWrite();
  }

  struct Outcome {
    bool loaded = false;
    bool validated = false;
    std::string text;
  };
  Outcome Replay(const std::vector<uint8_t>& bytes) {
    Outcome outcome;
    KyrGeoFactory replayFactory;
    KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
    replay->SetFactory(&replayFactory);
    KyrIOrxStreamFactory* streams = KyrExtOrxReplay::GetStreamFactoryInterface(replay);
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrOrxOutput::RedirectStandardToStrings(true);
    outcome.loaded = !KyrExtOrxReplay::Failed(replay->ReadOperator(in));
    if (outcome.loaded && dynamic_cast<KyrExplicitCheckOperator*>(replay->GetOperator())) {
      KyrOrxOutput os;
      long result = 0;
      KyrVqDebugReplay::ReplayFull(os, streams, result, kEverything);
      outcome.text = os.GetText() + KyrOrxOutput::GetOut().GetText();
      outcome.validated = os.GetText().find("ValidateOutput = SUCCEEDED") != std::string::npos;
    }
    KyrOrxOutput::RedirectStandardToStrings(false);
    if (streams) streams->Release();
    replay->Close();
    replay->Release();
    return outcome;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrExplicitCheckOperator* op_ = nullptr;
};

TEST_F(KyrExplicitCheckReplay, RecordedRun_IsFoundInTheLoaderTableAndReplaysValid) {
  EXPECT_TRUE(op_->IsRecordable());
  EXPECT_NE(KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "KyrExplicitCheckOperator"),
            nullptr);
  const Outcome outcome = Replay(Record());
  EXPECT_TRUE(outcome.loaded);
  EXPECT_TRUE(outcome.validated) << outcome.text;
}

TEST_F(KyrExplicitCheckReplay, AnotherRecordedOutput_FailsTheValidation) {
  // The output half of an operator that checked nothing: no anomaly recorded.
  KyrExplicitCheckOperator* empty = KyrCreateExplicitCheckOperator(nullptr, nullptr);
  const Outcome outcome = Replay(Record(empty));
  empty->Release();
  EXPECT_TRUE(outcome.loaded);
  EXPECT_FALSE(outcome.validated);
  EXPECT_NE(outcome.text.find(" !! Number of Result Warnings ( 12 ) different from Number of "
                              "Reference Warnings ( 0 ). !! "),
            std::string::npos)
      << outcome.text;
}

}  // namespace

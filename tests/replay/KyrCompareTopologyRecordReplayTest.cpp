// The record of the comparison operator end to end: a comparison of two cubes recorded as the
// tool records it replays with no anomaly and validates; a changed reference outcome fails the
// validation; every outcome written in the output half is the outcome the replay expects.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCompareTopoContext.h"
#include "KyrCompareTopology.h"
#include "KyrCompareTopologyExt.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRecordReplay.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqDebugReplay.h"

namespace {

using namespace KyrConstructionRecords;

constexpr unsigned kEverything =
    KyrVqDebugReplay::kModeCheckInput | KyrVqDebugReplay::kModeRun |
    KyrVqDebugReplay::kModeDumpResult | KyrVqDebugReplay::kModeCheckOutput |
    KyrVqDebugReplay::kModeDumpReference | KyrVqDebugReplay::kModeValidate;

KyrCompareTopologyExt* ExtensionOf(KyrOrxOperator* op) {
  auto* compare = dynamic_cast<KyrCompareTopology*>(op);
  return compare ? dynamic_cast<KyrCompareTopologyExt*>(compare->GetTopExtensible(false))
                 : nullptr;
}

// What a replay of a record gave. `expected` is the outcome the loaded operator expects (read
// from the output half), -1 when no comparison operator was loaded.
struct Outcome : KyrRecordReplayOutcome {
  int expected = -1;
};

Outcome Replay(const std::vector<uint8_t>& bytes, unsigned mode) {
  Outcome outcome;
  KyrReplayRecord(bytes, mode, outcome, [&](KyrExtOrxReplay* replay) {
    if (KyrCompareTopologyExt* extension = ExtensionOf(replay->GetOperator())) {
      if (KyrCompareTopologyOutcomeHolder* holder = extension->GetExpectedOutcomeHolder())
        outcome.expected = static_cast<int>(holder->value);
    }
  });
  return outcome;
}

// Two identical closed cubes and the comparison of the first with the second.
class KyrCompareTopologyRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    first_.MakeClosedCube();
    second_.MakeClosedCube();
    KyrCompareTopoContext* context = KyrCompareTopoContext::Create(&factory_, &configuration_);
    op_ = KyrCreateCompareTopology(&factory_, &data_, first_.BodyItf(), second_.BodyItf(),
                                   context);
    context->Release();
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override {
    if (op_) op_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The input half written by the replay as the tool writes it, the run, then the output half
  // with the outcome of the run, or `written` in its place when it is 0 to 5.
  std::vector<uint8_t> Record(int written = -1) {
    KyrOrxStream out;
    Begin(out);
    KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
    EXPECT_FALSE(KyrExtOrxReplay::Failed(replay->WriteOperator(out, op_)));
    replay->Release();
    EXPECT_EQ(op_->Run(), 0);
    EXPECT_EQ(op_->GetOutcome(), Outcome_Same);
    KyrCompareTopologyOutcomeHolder* holder = ExtensionOf(op_)->GetOutcomeHolder();
    const KyrCompareTopologyOutcome computed = holder->value;
    if (written >= 0) holder->value = static_cast<KyrCompareTopologyOutcome>(written);
    out.WriteBoolean(true, "HasOutput");
    op_->WriteTopOutput(out);
    holder->value = computed;
    return out.EndWrite();
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTopData data_{&configuration_};
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrCompareTopology* op_ = nullptr;
};

TEST_F(KyrCompareTopologyRecord, RecordedRun_ReplaysWithNoAnomalyAndValidates) {
  EXPECT_TRUE(op_->IsRecordable());
  const Outcome outcome = Replay(Record(), kEverything);
  EXPECT_TRUE(outcome.loaded) << outcome.text;
  EXPECT_EQ(outcome.expected, static_cast<int>(Outcome_Same));
  EXPECT_EQ(outcome.anomalies, 0) << outcome.text;
  EXPECT_TRUE(outcome.validated) << outcome.text;
  EXPECT_NE(outcome.text.find("Outcome comparison : OK [ Outcome = Outcome_Same, Expected "
                              "Outcome = Outcome_Same]"),
            std::string::npos)
      << outcome.text;
}

// A reference outcome other than the one the replayed run computes fails the validation, and
// the replay counts it.
TEST_F(KyrCompareTopologyRecord, ChangedReference_FailsTheValidation) {
  for (KyrCompareTopologyOutcome changed : {Outcome_Different, Outcome_Error}) {
    const Outcome outcome = Replay(Record(static_cast<int>(changed)), kEverything);
    EXPECT_TRUE(outcome.loaded) << outcome.text;
    EXPECT_FALSE(outcome.validated) << outcome.text;
    EXPECT_GT(outcome.anomalies, 0) << outcome.text;
    const std::string line = std::string("Outcome comparison : KO [ Outcome = Outcome_Same, ") +
                             "Expected Outcome = " + WriteCompareTopologyOutcome(changed) + "]";
    EXPECT_NE(outcome.text.find(line), std::string::npos) << outcome.text;
  }
}

// Each outcome 0 to 5 written as the reference is the outcome the loaded operator expects.
TEST_F(KyrCompareTopologyRecord, EveryOutcome_RoundTripsThroughTheRecord) {
  for (int value = 0; value <= 5; ++value) {
    const Outcome outcome = Replay(Record(value), 0);
    EXPECT_TRUE(outcome.loaded) << "outcome " << value << "\n" << outcome.text;
    EXPECT_EQ(outcome.expected, value);
  }
}

// An outcome code outside 1 to 6 in the output record (7 written as 8) reads back as Unset: the
// reference then expects a run that ends Unset.
TEST_F(KyrCompareTopologyRecord, OutcomeCodeOutsideTheTable_ReferenceExpectsUnset) {
  const Outcome outcome = Replay(Record(7), 0);
  EXPECT_TRUE(outcome.loaded) << outcome.text;
  EXPECT_EQ(outcome.expected, static_cast<int>(Outcome_Unset));
}

}  // namespace

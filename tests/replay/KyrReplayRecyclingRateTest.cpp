// The recycling-rate step of the validation of a replayed run: the stored objects of the
// recorded result (the replay's inputs that the recorded run kept) must all be kept by the
// replayed result. The fixture reads a cube into the replay's factory as its stored model, then
// the same record again beside it as the recorded result, the way a replay reads its record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "../operators/KyrTestOperator.h"
#include "KyrBody.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRecordReplay.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqDebugReplay.h"

namespace {

KyrBody* Public(KyrOrxObject* object) {
  KyrVqTopology* topology = object ? object->CastToKyrVqTopology() : nullptr;
  KyrVqBody* body = topology ? topology->CastToBody() : nullptr;
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

int TopologyCount(KyrBody* body) {
  std::unique_ptr<KyrOrxObjectHashTable> all(
      KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(body, 0x8000002)->GetAllTopologies());
  return all->Size();
}

// An operator that the modeler runs for its own needs: its results are not rated.
class KyrNotAppliTestOperator : public KyrTestOperator {
 public:
  using KyrTestOperator::KyrTestOperator;
  bool IsNotAppli() const override { return true; }
};

struct RecyclingCase {
  const char* name;
  bool keepsStored;  // the replayed result is the stored cube, else a new cube in its place
  bool notAppli;     // the operator is a non-application operator
  bool verdict;
  std::vector<std::string> outTexts;  // texts of the caller's output ("@" is the count)
  const char* statusText;             // "" when the step does not run
  std::vector<std::string> failedSteps;
  const char* priorComment;  // the replay comment before the validation
  const char* comment;       // the replay comment after it
};

void PrintTo(const RecyclingCase& c, std::ostream* os) { *os << c.name; }

const RecyclingCase kCases[] = {
    {"StoredObjectsKept",
     true,
     false,
     true,
     {"RecyclingRateIndicator : succeeded , #  @  expected reused objects",
      "KyrOrxRecycleRate(TestOperator)  :  succeeded Computed=@(@ reuse) Referential=@(@ reuse) ."},
     "   RecycleRate : OK",
     {},
     "",
     ""},
    {"StoredObjectsLost",
     false,
     false,
     false,
     {"   RecyclingRateIndicator detailing LOST {  ",
      "KyrOrxRecycleRate(TestOperator)  :  failed Computed=@ Referential=@(@ reuse) =>  Lost=@ ."},
     "   RecycleRate : KO",
     {"ValidateOutput_RecyclingRate"},
     "",
     "(RecyclingRate) "},
    {"StoredObjectsLostAfterAnotherFailure",
     false,
     false,
     false,
     {" =>  Lost=@ ."},
     "   RecycleRate : KO",
     {"ValidateOutput_RecyclingRate"},
     "(FirstRun) ",
     "(FirstRun)  (RecyclingRate)"},
    {"StoredObjectsLostByANonApplicationOperator", false, true, true, {}, "", {}, "", ""},
};

std::string WithCount(std::string text, int count) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at))
    text.replace(at, 1, std::to_string(count));
  return text;
}

class KyrReplayRecyclingRate : public ::testing::TestWithParam<RecyclingCase> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    KyrTestBrep cube(source_);
    cube.MakeClosedCube();
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out.WriteObjects({cube.Body()});
    const std::vector<uint8_t> bytes = out.EndWrite();
    stored_ = Public(ReadInto(bytes));
    // The recorded result is read beside the stored model: its objects take other tags and keep
    // those of the record, and the stored-tag limit stays where the stored model put it.
    const int limit = factory_.GetStoredTagLimit();
    recorded_ = Public(ReadInto(bytes));
    factory_.SetStoredTagLimit(limit);
    ASSERT_NE(stored_, nullptr);
    ASSERT_NE(recorded_, nullptr);
  }
  void TearDown() override {
    delete reference_;
    if (replay_) {
      replay_->Close();
      replay_->Release();
    }
    if (op_) op_->Release();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrOrxObject* ReadInto(const std::vector<uint8_t>& bytes) {
    KyrOrxStream in;
    in.BeginRead(bytes);
    const std::vector<KyrOrxObject*> roots = in.ReadObjects(factory_);
    return roots.size() == 1 ? roots[0] : nullptr;
  }

  KyrGeoFactory source_;
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrBody* stored_ = nullptr;
  KyrBody* recorded_ = nullptr;
  KyrTestOperator* op_ = nullptr;
  KyrExtOrxReplay* replay_ = nullptr;
  KyrTopCheckJournal* reference_ = nullptr;
};

TEST_P(KyrReplayRecyclingRate, Validate_StepTextsVerdictAndRegisteredFailure) {
  const RecyclingCase& c = GetParam();
  op_ = c.notAppli ? new KyrNotAppliTestOperator(&factory_, KyrTopData(configuration_))
                   : new KyrTestOperator(&factory_, KyrTopData(configuration_));
  replay_ = new KyrExtOrxReplay();
  replay_->SetOperator(op_);
  // A new cube in place of the stored one maps onto the recorded result but keeps none of it.
  KyrTestBrep made(factory_);
  made.MakeClosedCube();
  op_->Ext()->SetResult(c.keepsStored ? stored_ : made.BodyItf());
  op_->Ext()->SetReplayComment(c.priorComment);
  reference_ = new KyrTopCheckJournal(op_, &factory_, KyrTopData(configuration_), recorded_);

  KyrOrxOutput out;
  const bool verdict = op_->ValidateTopOutput(reference_, out);
  const std::string& status = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(verdict, c.verdict) << out.GetText() << status;
  EXPECT_NE(out.GetText().find("CheckBodiesMapping    : succeeded"), std::string::npos)
      << out.GetText();
  const int count = TopologyCount(stored_);
  for (const std::string& text : c.outTexts) {
    EXPECT_NE(out.GetText().find(WithCount(text, count)), std::string::npos)
        << WithCount(text, count) << "\n"
        << out.GetText();
  }
  if (*c.statusText) {
    EXPECT_NE(status.find(c.statusText), std::string::npos) << status;
  } else {
    EXPECT_EQ(status.find("RecycleRate"), std::string::npos) << status;
    EXPECT_EQ(out.GetText().find("RecyclingRate"), std::string::npos) << out.GetText();
  }
  EXPECT_EQ(replay_->GetFailedSteps(),
            std::vector<std::string>(c.failedSteps.begin(), c.failedSteps.end()));
  EXPECT_EQ(op_->Ext()->GetReplayComment(), c.comment);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Results, KyrReplayRecyclingRate, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecyclingCase>& info) {
                           return std::string(info.param.name);
                         });

// A shipped record replayed whole: the recorded result and the replayed one kept the same
// stored objects (the cells of the input), and neither counts the body each run made as stored.
TEST(KyrReplayRecyclingRateRecord, CreateBodyRecord_KeepsTheSameStoredCellsAsTheRecordedRun) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  const std::filesystem::path file =
      std::filesystem::path(KYR_TEST_SOURCE_DIR) / "replay" / "records" / "create-body-cube.rec";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  KyrRecordReplayOutcome outcome;
  KyrReplayRecord(bytes, KyrVqDebugReplay::kModeRun | KyrVqDebugReplay::kModeValidate, outcome,
                  [](KyrExtOrxReplay*) {});
  EXPECT_TRUE(outcome.validated) << outcome.text;
  EXPECT_NE(outcome.text.find("KyrOrxRecycleRate(TopCreateBody)  :  succeeded Computed=36(35 "
                              "reuse) Referential=36(35 reuse) .\n"),
            std::string::npos)
      << outcome.text;
  EXPECT_EQ(outcome.text.find(" (RecyclingRate)"), std::string::npos);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

// The record of a smartification replayed with every step: the recorded run replays with no
// anomaly, its output check is a success ("Okay", not a warning), and the number of retrieved
// elements validates; a reference that expects another number fails the validation.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSmartifyBody.h"
#include "KyrSmartifyBodyUsingJournalsExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSmartifyCubes.h"
#include "KyrTopData.h"
#include "KyrVqDebugReplay.h"
#include "KyrVqFace.h"

namespace {

constexpr unsigned kEverything =
    KyrVqDebugReplay::kModeCheckInput | KyrVqDebugReplay::kModeRun |
    KyrVqDebugReplay::kModeDumpResult | KyrVqDebugReplay::kModeCheckOutput |
    KyrVqDebugReplay::kModeDumpReference | KyrVqDebugReplay::kModeValidate;

struct Outcome {
  bool loaded = false;
  int anomalies = 0;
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
  KyrOrxOutput os;
  long result = 0;
  outcome.anomalies = KyrVqDebugReplay::ReplayFull(os, factory, result, kEverything);
  outcome.text += os.GetText() + KyrOrxOutput::GetOut().GetText();
  factory->Release();
  replay->Close();
  replay->Release();
  KyrOrxOutput::GetOut().ClearText();
  KyrOrxOutput::GetErr().ClearText();
  KyrOrxOutput::GetStatus().ClearText();
  return outcome;
}

// The three cubes of a smartification on journals, and the record of one run on them.
class KyrSmartifyRecordReplay : public KyrTestSmartifyCubes {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrTestSmartifyCubes::SetUp();
  }

  // The record of one smartification run, as the command line tool writes it: the input half
  // before the run, the output half after it. With `expected` at or above 0 the operator's own
  // output block holds that number in place of the run's.
  std::vector<uint8_t> Record(int expected) {
    auto* extension = new KyrSmartifyBodyUsingJournalsExt(&factory_, &data_);
    extension->AddBodyWithJournals(newer_.BodyItf(), older_.BodyItf(), &newJournal_,
                                   &oldJournal_);
    KyrSmartifyBody* op = KyrSmartifyBody::Create(extension);
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    KyrExtOrxReplay* writer = KyrExtOrxReplay::CreateReplay();
    EXPECT_FALSE(KyrExtOrxReplay::Failed(writer->WriteOperator(out, op)));
    writer->Release();
    EXPECT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNbRetrieved1stLevelElements(), 6);
    out.WriteBoolean(true, "HasOutput");
    if (expected < 0) {
      op->WriteTopOutput(out);
    } else {
      op->KyrTopOperator::WriteTopOutput(out);
      out.WriteShort(1, "iVersion");
      out.OpenWriteStreamHeader(1);
      out.WriteLong(expected, "");
      out.CloseWriteStreamHeader();
    }
    op->Release();
    return out.EndWrite();
  }
};

// The recorded reference, or one that expects another number of retrieved elements: the first
// replays with no anomaly, the second fails its validation and counts it. The output check of
// the replayed run succeeds either way: it is no warning.
TEST_F(KyrSmartifyRecordReplay, RecordedAndChangedReferences) {
  const struct {
    const char* name;
    int expected;  // -1: the run's own output block
    bool validated;
    const char* line;
  } kRows[] = {
      {"recorded", -1, true, "   NbRetrieved1stLevelElements check : OK (6 elements retrieved)."},
      {"nine expected", 9, false,
       "   NbRetrieved1stLevelElements check : KO (6 elements retrieved, 9 EXPECTED!)"},
      {"none expected", 0, false,
       "   NbRetrieved1stLevelElements check : KO (6 elements retrieved, 0 EXPECTED!)"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    const Outcome outcome = Replay(Record(row.expected));
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_TRUE(outcome.loaded) << outcome.text;
    EXPECT_NE(outcome.text.find("Run = SUCCEEDED"), std::string::npos) << outcome.text;
    EXPECT_NE(outcome.text.find("CheckOutput = Okay"), std::string::npos) << outcome.text;
    EXPECT_EQ(outcome.text.find("CheckOutput = ?? Warning"), std::string::npos) << outcome.text;
    EXPECT_NE(outcome.text.find(row.line), std::string::npos) << outcome.text;
    const bool validated = outcome.text.find("ValidateOutput = SUCCEEDED") != std::string::npos;
    EXPECT_EQ(validated, row.validated) << outcome.text;
    if (row.validated) {
      EXPECT_EQ(outcome.anomalies, 0) << outcome.text;
    } else {
      EXPECT_NE(outcome.text.find("ValidateOutput = FAILED"), std::string::npos) << outcome.text;
      EXPECT_GT(outcome.anomalies, 0) << outcome.text;
    }
  }
}

}  // namespace

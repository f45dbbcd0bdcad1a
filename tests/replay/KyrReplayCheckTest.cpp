/*
 * Checks what the input and output checks of an operator answer, alone and while a replay holds
 * it. The fixture supplies the operator, two bodies and a replay whose answer the test picks; a
 * failed step is registered with that replay, and the answer decides whether the failure counts in
 * the verdict. Two tables cover the plain verdicts, and single tests cover skipped steps, a
 * missing factory, the factory check-up, freezing and the journal step. The last group opens a
 * transaction and compares what an attached report is told. Everything a replay or report must
 * influence is set up before the check is called.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrReplayCheckFixture.h"
#include "KyrReplayCheckReport.h"
#include "KyrReplayCheckStep.h"
#include "KyrTopCheckJournalData.h"

namespace {

// The search resumes one character after each hit, so overlapping hits count too: "aa" in "aaa" is
// found at 0 and 1 and gives 2.
int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

// One input check: what the operator declares, how the replay answers, what comes out.
struct InputRow {
  const char* name;
  bool declareInput;
  bool declaredNone;
  int replayAnswer;  // -1: no replay holds the operator
  int verdict;
  const char* output;  // text expected in the output, "" for none
  const char* status;  // text expected in the status stream
  int registrations;
};

// GoogleTest finds this overload by argument type and shows the row's name in messages instead of
// its raw bytes.
void PrintTo(const InputRow& row, std::ostream* os) { *os << row.name; }

// WithParamInterface only adds the parameter; the fixture already derives from ::testing::Test,
// and TestWithParam would bring in that base a second time.
class KyrReplayCheckInput : public KyrReplayCheckFixture,
                            public ::testing::WithParamInterface<InputRow> {};

// An empty `output` in the row turns the test round: no "<** " marker may appear at all. The
// status text is checked in both cases.
TEST_P(KyrReplayCheckInput, CheckInput_AnswersTheVerdictOfItsStep) {
  const InputRow& row = GetParam();
  if (row.declareInput) DeclareInput();
  if (row.declaredNone) op_->Ext()->SetNoInputObjects();
  // 0 is a real answer of the replay, so only a negative number means that no replay is made.
  // replay_ then stays null and the row's `registrations` is not looked at.
  if (row.replayAnswer >= 0) HoldByReplay(row.replayAnswer);
  EXPECT_EQ(op_->CheckInput(out_), row.verdict);
  if (*row.output) {
    EXPECT_NE(out_.GetText().find(row.output), std::string::npos) << out_.GetText();
  } else {
    EXPECT_EQ(out_.GetText().find("<** "), std::string::npos) << out_.GetText();
  }
  EXPECT_NE(Status().find(row.status), std::string::npos) << Status();
  if (replay_) {
    ASSERT_EQ(static_cast<int>(replay_->registered.size()), row.registrations);
    for (const std::string& step : replay_->registered) EXPECT_EQ(step, "CheckInput_Factory");
  }
}

constexpr const char* kNoInput = "<** KyrTopOperator::CheckInput() FAILED with NO INPUT DEFINED ..";
constexpr const char* kNoInputStatus = "   CheckInput : KO  (Undefined Input for CheckUp)";
constexpr const char* kCheckupNull = "   KyrVq_CHECKUP=NULL , no factory check done";

// The last three rows fail in the same way and write the same texts; only the verdict differs.
// Without a replay, or with the answer 1, it is 2; with the answer 0 the failure is registered
// once and the verdict falls to 0.
const InputRow kInputRows[] = {
    {"DeclaredInput", true, false, -1, 0, "", kCheckupNull, 0},
    {"NoInputButDeclaredNone", false, true, -1, 0, "", kCheckupNull, 0},
    {"NoInputWithoutReplay", false, false, -1, 2, kNoInput, kNoInputStatus, 0},
    {"NoInputReplayCounts", false, false, 1, 2, kNoInput, kNoInputStatus, 1},
    {"NoInputReplayTakesItInCharge", false, false, 0, 0, kNoInput, kNoInputStatus, 1},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, KyrReplayCheckInput, ::testing::ValuesIn(kInputRows),
                         [](const auto& info) { return std::string(info.param.name); });

// One output check with freeze mode Off and no journal.
struct OutputRow {
  const char* name;
  bool declareInput;
  bool result;
  int replayAnswer;  // -1: no replay
  int verdict;
  std::vector<const char*> outputs;
  std::vector<std::string> registered;
};

void PrintTo(const OutputRow& row, std::ostream* os) { *os << row.name; }

class KyrReplayCheckOutput : public KyrReplayCheckFixture,
                             public ::testing::WithParamInterface<OutputRow> {};

// All texts in `outputs` must appear, in whatever order, while `registered` must match the
// replay's list exactly, including order and repeats.
TEST_P(KyrReplayCheckOutput, CheckOutput_SumsTheAnswersOfTheFailedSteps) {
  const OutputRow& row = GetParam();
  if (row.declareInput) DeclareInput();
  if (row.result) GiveResult();
  if (row.replayAnswer >= 0) HoldByReplay(row.replayAnswer);
  EXPECT_EQ(op_->CheckOutput(out_), row.verdict);
  for (const char* text : row.outputs) {
    EXPECT_NE(out_.GetText().find(text), std::string::npos) << text << "\n" << out_.GetText();
  }
  if (replay_) {
    EXPECT_EQ(replay_->registered, row.registered);
  }
}

constexpr const char* kNoResult = "<** Warning : No Body Result";
constexpr const char* kNoObject =
    "<** KyrTopOperator::CheckOutput() FAILED with NO INPUT DEFINED ..";
constexpr const char* kNoJournal =
    "<** KyrTopCheckJournal Not Pertinent : Scenario with No Journaling ";

// A missing result alone gives 1, and without an input as well it gives 2, not 3. A replay
// answering 3 still leads to 2, so the answer is not taken over as the verdict. The first factory
// step runs inside the extension step: when the replay answers 0 for it, CheckOutput_Extension is
// not registered, and only the two factory entries remain.
const OutputRow kOutputRows[] = {
    {"InputAndResult", true, true, -1, 0, {kNoJournal}, {}},
    {"ResultWithoutInput", false, true, -1, 0, {kNoJournal}, {}},
    {"MissingResultIsWeak", true, false, -1, 1, {kNoResult}, {}},
    {"NothingToCheck", false, false, -1, 2, {kNoResult, kNoObject}, {}},
    {"MissingResultReplayCounts",
     true,
     false,
     1,
     1,
     {kNoResult},
     {"CheckOutput_Factory", "CheckOutput_Extension"}},
    {"ReplayAnswersThree",
     false,
     false,
     3,
     2,
     {kNoResult, kNoObject},
     {"CheckOutput_Factory", "CheckOutput_Extension", "CheckOutput_Factory"}},
    {"ReplayTakesAllInCharge",
     false,
     false,
     0,
     0,
     {kNoResult, kNoObject},
     {"CheckOutput_Factory", "CheckOutput_Factory"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrReplayCheckOutput, ::testing::ValuesIn(kOutputRows),
                         [](const auto& info) { return std::string(info.param.name); });

using KyrReplayCheckSteps = KyrReplayCheckFixture;

// With an input but no result, CheckOutput would give 1 under a replay that answers 1, as the row
// MissingResultReplayCounts shows. Here the factory step is not offered, so the verdict is 0,
// nothing is registered and no failure text is written.
TEST_F(KyrReplayCheckSteps, StepNotOffered_IsSkippedAndItsFailureNotCounted) {
  DeclareInput();
  KyrAnsweringReplay& replay = HoldByReplay(1);
  replay.unavailable = {"CheckOutput_Factory", "CheckOutput_Journal", "CheckInput_Factory"};
  EXPECT_EQ(op_->CheckOutput(out_), 0);
  EXPECT_TRUE(replay.registered.empty());
  EXPECT_EQ(out_.GetText().find("<** "), std::string::npos) << out_.GetText();
  // With inputs, an input step not offered passes without asking for the factory check.
  unsetenv("KyrVq_CHECKUP");
  EXPECT_EQ(op_->CheckInput(out_), 0);
  EXPECT_TRUE(replay.registered.empty());
}

// The input body is declared, yet without a factory the check ends as if there were none, with
// verdict 2 and the same text.
TEST_F(KyrReplayCheckSteps, NoFactory_InputsAreUndefined) {
  KyrTopOperator bare("Bare", KyrTopData(configuration_));
  bare.AddInputBody(a_.BodyItf(), KyrTopCheckJournalType_CopyMode);
  EXPECT_EQ(bare.CheckInput(out_), 2);
  EXPECT_NE(out_.GetText().find("NO INPUT DEFINED"), std::string::npos) << out_.GetText();
}

// Without "NULL" in the switch the factory check-up runs on the inputs and outputs: sound
// bodies pass it; with "NULL" it is skipped and says so.
TEST_F(KyrReplayCheckSteps, FactoryCheckNeeded_SoundModelPassesTheCheckUp) {
  // This takes back the "NULL" that the fixture's SetUp put in the environment; the switch is
  // changed again below, so it must be read at each check.
  unsetenv("KyrVq_CHECKUP");
  DeclareInput();
  GiveResult();
  EXPECT_EQ(op_->CheckInput(out_), 0) << out_.GetText();
  EXPECT_EQ(op_->CheckOutput(out_), 0) << out_.GetText();
  EXPECT_EQ(out_.GetText().find("FAILED"), std::string::npos) << out_.GetText();
  // Here "NULL" is only a part of the value, not the whole of it; the verdict must stay 0.
  setenv("KyrVq_CHECKUP", "xNULLx", 1);
  EXPECT_EQ(op_->CheckOutput(out_), 0);
}

// The operator is built with freeze mode Off, so the mode has to be switched on before the check.
// The replay answers 1, so that a failed save or load would count in the verdict and not be taken
// in charge.
TEST_F(KyrReplayCheckSteps, FrozenOutputsUnderReplay_SavedAndLoadedBackUnchanged) {
  DeclareInput();
  GiveResult();
  HoldByReplay(1);
  op_->SetFreezeMode(KyrBodyFreezeMode_On);
  EXPECT_EQ(op_->CheckOutput(out_), 0) << out_.GetText();
  EXPECT_EQ(out_.GetText().find("Persistency(Save-Load) of outputs has failed"), std::string::npos)
      << out_.GetText();
}

// The extension is used by itself, without an operator: its own result must be enough to complete
// the definition and to become the output body of the journal data.
TEST_F(KyrReplayCheckSteps, DefaultDefinition_DeclaresTheExtensionResultAsOutput) {
  KyrTestOperatorExt ext;
  KyrBody* body = b_.BodyItf();
  ext.SetResult(body);
  ext.RequireDefinitionOfInputAndOutputObjects();
  ASSERT_NE(ext.GetTopCheckJournalData(false), nullptr);
  EXPECT_EQ(ext.GetTopCheckJournalData(false)->outputBody, body);
  EXPECT_TRUE(ext.IsFullyDefinedForInputAndOutputObjects());
}

// The report of an open check transaction: told at the start and end of each step.
class KyrReplayCheckReporting : public KyrReplayCheckFixture {
 protected:
  // Each entry is flattened to one string such as "end CheckInput_Factory 0", so order, step and
  // status are compared together in a single vector.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const auto& e : report_.GetEntries())
      calls.push_back(std::string(e.end ? "end " : "begin ") + e.step + " " +
                      std::to_string(e.status));
    return calls;
  }
  // TearDown detaches the report from the replay before this member is destroyed, so the replay is
  // not left holding a pointer to it.
  KyrReplayCheckReport report_;
};

// The first CheckOutput_Factory and CheckOutput_Journal fall between the begin and end of
// CheckOutput_Extension, so they are nested in it. Not every step gets an end entry: the second
// CheckOutput_Factory, the journal, live body and cell tracker steps are told only at their begin.
// Those that do end here end with 0.
TEST_F(KyrReplayCheckReporting, CheckTransaction_TellsEveryStepInOrder) {
  DeclareInput();
  GiveResult();
  KyrAnsweringReplay& replay = HoldByReplay(1);
  KyrReplayCheckReport::Attach(&replay, &report_);
  KyrOrxTransaction check(KyrReplayCheckReport::kCheckTransactionKind, &replay);
  EXPECT_EQ(op_->CheckInput(out_), 0);
  EXPECT_EQ(op_->CheckOutput(out_), 0);
  const std::vector<std::string> expected = {
      "begin CheckInput_Factory -2",    "end CheckInput_Factory 0",
      "begin CheckOutput_Extension -1", "begin CheckOutput_Factory -2",
      "end CheckOutput_Factory 0",      "begin CheckOutput_Journal -2",
      "end CheckOutput_Extension 0",    "begin CheckOutput_LiveBody -2",
      "begin CheckOutput_Factory -2",   "begin CheckOutput_CellTrackerData -2",
  };
  EXPECT_EQ(Calls(), expected);
}

// A report is attached and a transaction is open, but of another kind, so Find gives null and no
// entry is made. Both checks still return their failure verdict of 2, which therefore does not
// depend on the report.
TEST_F(KyrReplayCheckReporting, NoCheckTransaction_NothingIsTold) {
  KyrAnsweringReplay& replay = HoldByReplay(1);
  KyrReplayCheckReport::Attach(&replay, &report_);
  KyrOrxTransaction other(0x200, &replay);
  EXPECT_EQ(op_->CheckInput(out_), 2);
  EXPECT_EQ(op_->CheckOutput(out_), 2);
  EXPECT_TRUE(report_.GetEntries().empty());
  EXPECT_EQ(KyrReplayCheckReport::Find(), nullptr);
}

// A report that marks the factory step of the outputs as passed when it begins: the step is
// then reported although "KyrVq_CHECKUP" holds "NULL".
class KyrPassingReport : public KyrReplayCheckReport {
 public:
  // The status is changed through the pointer before the base class is called, so the base is
  // given the 0 and not the value the step began with. `end` is not tested, so the change applies
  // whenever this step is named.
  void Begin(const char* step, int* status, bool end) override {
    if (std::string(step) == "CheckOutput_Factory") *status = 0;
    KyrReplayCheckReport::Begin(step, status, end);
  }
};

TEST_F(KyrReplayCheckReporting, BeginChangesStatus_StepIsReported) {
  DeclareInput();
  GiveResult();
  KyrAnsweringReplay& replay = HoldByReplay(1);
  // The report is declared before the transaction, so the transaction is destroyed first, while
  // the report still exists.
  KyrPassingReport report;
  KyrReplayCheckReport::Attach(&replay, &report);
  KyrOrxTransaction check(KyrReplayCheckReport::kCheckTransactionKind, &replay);
  EXPECT_EQ(op_->CheckOutput(out_), 0);
  int factoryEnds = 0;
  for (const auto& e : report.GetEntries())
    if (e.end && e.step == "CheckOutput_Factory") ++factoryEnds;
  // In CheckTransaction_TellsEveryStepInOrder the second factory step has no end entry; with the
  // status set to 0 at the begin, both have one. The "NULL" line is still written only once for
  // the two steps.
  EXPECT_EQ(factoryEnds, 2);
  EXPECT_EQ(CountOf(Status(), "KyrVq_CHECKUP=NULL , no factory check done"), 1);
}

// The journal step of the extension while its definition is incomplete: without the switch the
// failure counts; with "KyrOrxReplay_NoJournalMapping" it is ignored (checked in a process of its
// own, the switch being read once).
TEST_F(KyrReplayCheckSteps, IncompleteDefinition_JournalStepFails) {
  // A result alone does not complete the definition, which the assertion below confirms before the
  // check relies on it. The extension is called directly, so the verdict 2 is its own, without the
  // operator's steps.
  GiveResult();
  KyrExtTopOperator* ext = op_->Ext();
  ASSERT_FALSE(ext->IsFullyDefinedForInputAndOutputObjects());
  EXPECT_EQ(ext->CheckOutput(out_), 2);
  EXPECT_NE(out_.GetText().find("<** incomplete definition for KyrTopCheckJournal"),
            std::string::npos);
  EXPECT_NE(Status().find("   TopCheckJournal : KO"), std::string::npos);
}

TEST_F(KyrReplayCheckSteps, IncompleteDefinitionNoJournalMapping_IgnoredDeathTest) {
  // The "threadsafe" style starts the test program afresh for the child, so a switch that is read
  // once has not been read there before setenv runs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GiveResult();
  KyrExtTopOperator* ext = op_->Ext();
  // Failed expectations inside the child would not reach the parent, so both conditions are folded
  // into the exit code: 0 only if the verdict is 0 and the "ignored" text was written.
  EXPECT_EXIT(
      {
        setenv("KyrOrxReplay_NoJournalMapping", "1", 1);
        KyrOrxDebugAvailableHooks::Force(1);
        const int verdict = ext->CheckOutput(out_);
        const bool ignored =
            out_.GetText().find("(ignored because NoJournalMapping)") != std::string::npos;
        std::exit(verdict == 0 && ignored ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

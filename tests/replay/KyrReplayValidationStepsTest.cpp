// The steps of the validation of a replayed run as the report of an open check transaction sees
// them: the begin of all six steps in one order, then the end of each evaluated step, with its
// status, in another; the user tolerance of the bodies mapping; the comparison of the warnings
// under the warning mode of the check transaction; the stage left by a failed fast-update check;
// the volume-of-body step; the switches of the journal step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "fastrun/compare/KyrCompareTopoFixtures.h"
#include "../fastrun/KyrContextForFastRunFixtures.h"
#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxVoBResult.h"
#include "KyrOrxVoBTool.h"
#include "KyrOrxnull.h"
#include "KyrReplayCheckFixture.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopVoBOperator.h"

namespace {

using KyrCompareTopoFixtures::MakeTetrahedron;

const char* const kBody = "ValidateOutput_BodiesMapping";
const char* const kVoB = "ValidateOutput_CheckVoB";
const char* const kTracker = "ValidateOutput_CellTrackerData";
const char* const kJournal = "ValidateOutput_JournalMapping";
const char* const kRecycling = "ValidateOutput_RecyclingRate";
const char* const kFastUpdate = "ValidateOutput_CheckFastUpdate";

// A report that puts a status of its own on one step when it begins.
class KyrStatusSettingReport : public KyrReplayCheckReport {
 public:
  std::string step;
  int status = 0;
  void Begin(const char* name, int* current, bool end) override {
    if (step == name) *current = status;
    KyrReplayCheckReport::Begin(name, current, end);
  }
};

// A scale manager of a fixed ratio.
class KyrRatioScaleManager : public KyrOrxNoxScaleManager {
 public:
  explicit KyrRatioScaleManager(double ratio) : ratio_(ratio) {}
  double GetScaleRatio() const override { return ratio_; }

 private:
  double ratio_;
};

// An operator of a test on the factory, held by a replay whose registrations answer what the
// test sets and to which the report is attached; the reference made by Build.
class KyrReplayValidationStepsFixture {
 protected:
  void Open(KyrReplayCheckReport* report) {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_));
    replay_ = new KyrAnsweringReplay();
    replay_->SetOperator(op_);
    report_ = report;
    KyrReplayCheckReport::Attach(replay_, report_);
  }
  void Close() {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrReplayCheckReport::Attach(replay_, nullptr);
    op_->Ext()->SetContextForFastRun(nullptr);
    delete reference_;
    replay_->Close();
    replay_->Release();
    op_->Release();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrOrxIsUnderNox::SetValue(nullptr, false, 0, 0.0);
  }
  // The run made a tetrahedron (none when `apex` is 0), the reference one of apex `apex`.
  void Build(double apex) {
    KyrBody* body = nullptr;
    if (apex > 0.0) {
      MakeTetrahedron(result_, 1.0);
      MakeTetrahedron(referenceBrep_, apex);
      op_->Ext()->SetResult(result_.BodyItf());
      body = referenceBrep_.BodyItf();
    }
    reference_ = new KyrTopCheckJournal(op_, &factory_, KyrTopData(configuration_), body);
  }
  // The validation inside a check transaction of the replay (none when `transaction` is false).
  bool Validate(bool transaction = true) {
    testing::internal::CaptureStdout();
    bool verdict = false;
    if (transaction) {
      KyrOrxTransaction check(KyrReplayCheckReport::kCheckTransactionKind, replay_);
      verdict = op_->ValidateTopOutput(reference_, out_);
    } else {
      verdict = op_->ValidateTopOutput(reference_, out_);
    }
    stdout_ = testing::internal::GetCapturedStdout();
    return verdict;
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const auto& e : report_->GetEntries())
      calls.push_back(std::string(e.end ? "end " : "begin ") + e.step + " " +
                      std::to_string(e.status));
    return calls;
  }
  static std::vector<std::string> Begins() {
    std::vector<std::string> begins;
    for (const char* step : {kBody, kVoB, kTracker, kJournal, kRecycling, kFastUpdate})
      begins.push_back(std::string("begin ") + step + " -2");
    return begins;
  }
  static std::string Status() { return KyrOrxOutput::GetOut().GetText(); }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
  KyrAnsweringReplay* replay_ = nullptr;
  KyrReplayCheckReport* report_ = nullptr;
  KyrTopCheckJournal* reference_ = nullptr;
  KyrTestBrep result_{factory_};
  KyrTestBrep referenceBrep_{factory_};
  KyrOrxOutput out_;
  std::string stdout_;
};

// What the report sees of a validation.
struct StepsRow {
  const char* name;
  double apex;       // of the reference's tetrahedron; 0: no body on either side
  int answer;        // of the replay's registrations
  bool tracker;      // cell tracker on
  bool fastRunLost;  // a fast-run context whose status got worse
  bool verdict;
  std::vector<std::string> ends;
};

void PrintTo(const StepsRow& row, std::ostream* os) { *os << row.name; }

std::string End(const char* step, int status) {
  return std::string("end ") + step + " " + std::to_string(status);
}

const StepsRow kStepsRows[] = {
    {"Mapped", 1.0, 1, false, false, true, {End(kBody, 0), End(kJournal, 0), End(kRecycling, 0)}},
    {"MappedWithTracker",
     1.0,
     1,
     true,
     false,
     true,
     {End(kBody, 0), End(kTracker, 0), End(kJournal, 0), End(kRecycling, 0)}},
    {"MovedCounted",
     1.25,
     1,
     true,
     false,
     false,
     {End(kBody, 1), End(kJournal, 0), End(kRecycling, 0)}},
    {"MovedTakenInCharge",
     1.25,
     0,
     false,
     false,
     true,
     {End(kBody, 2), End(kJournal, 0), End(kRecycling, 0)}},
    {"NoBodiesFastRunLost",
     0.0,
     1,
     false,
     true,
     false,
     {End(kBody, 0), End(kJournal, 0), End(kFastUpdate, 1)}},
};

class KyrReplayValidationStepsReport : public KyrReplayValidationStepsFixture,
                                       public ::testing::TestWithParam<StepsRow> {
 protected:
  void SetUp() override { Open(&report_); }
  void TearDown() override { Close(); }
  KyrReplayCheckReport report_;
};

TEST_P(KyrReplayValidationStepsReport, CheckTransaction_BeginsInOrderThenEndsOfEvaluatedSteps) {
  const StepsRow& row = GetParam();
  Build(row.apex);
  replay_->answer = row.answer;
  op_->EnableCellTracker(row.tracker);
  KyrContextHolder<KyrTestPlainContext> context(new KyrTestPlainContext());
  if (row.fastRunLost) {
    context->SetStatusStoredForReplay(1);
    context->SetStatus(KyrFastRunImpossible);
    op_->Ext()->SetContextForFastRun(context.context);
  }
  EXPECT_EQ(Validate(), row.verdict) << out_.GetText() << Status();
  std::vector<std::string> expected = Begins();
  expected.insert(expected.end(), row.ends.begin(), row.ends.end());
  EXPECT_EQ(Calls(), expected);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrReplayValidationStepsReport, ::testing::ValuesIn(kStepsRows),
                         [](const ::testing::TestParamInfo<StepsRow>& info) {
                           return std::string(info.param.name);
                         });

class KyrReplayValidationStepsTest : public KyrReplayValidationStepsFixture,
                                     public ::testing::Test {
 protected:
  void SetUp() override { Open(&report_); }
  void TearDown() override { Close(); }
  KyrStatusSettingReport report_;
};

// A run in error is validated against its expected error only: the steps begin and none ends.
TEST_F(KyrReplayValidationStepsTest, RunInError_StepsBeginAndNoneEnds) {
  Build(1.0);
  op_->Ext()->SetErrorInfo(new KyrGMTopErrorInfo(static_cast<const KyrOrxDiagnosis*>(nullptr), 0));
  reference_->GetTopExtensible(false)->SetRefErrorInfo(
      new KyrGMTopErrorInfo(static_cast<const KyrOrxDiagnosis*>(nullptr), 0));
  EXPECT_TRUE(Validate());
  EXPECT_EQ(Calls(), Begins());
}

// A status that the report gives a step when it begins makes the step told at the end, though it
// did not run (no volume-of-body tool).
TEST_F(KyrReplayValidationStepsTest, BeginGivesAStatus_StepThatDidNotRunIsToldItsEnd) {
  report_.step = kVoB;
  report_.status = 0;
  Build(0.0);
  EXPECT_TRUE(Validate());
  const std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls[1], "begin ValidateOutput_CheckVoB 0");
  EXPECT_EQ(calls[7], End(kVoB, 0));
}

TEST_F(KyrReplayValidationStepsTest, NullReferenceOrNoTransaction_NothingIsTold) {
  EXPECT_FALSE(op_->ValidateTopOutput(nullptr, out_));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxnullHooks::Reset();
  Build(1.0);
  EXPECT_TRUE(Validate(false));
  EXPECT_TRUE(report_.GetEntries().empty());
}

// The reference tracking data lives on the factory: an operator without factory whose bodies
// mapping passed (no body on either side) ends the validation at the tracking step, after a null
// report, without telling any end.
TEST_F(KyrReplayValidationStepsTest, TrackerOnWithoutFactory_FalseAtOnceWithNoEnd) {
  auto* op = new KyrTestOperator(nullptr, KyrTopData(configuration_));
  op->EnableCellTracker(true);
  KyrAnsweringReplay* replay = new KyrAnsweringReplay();
  replay->SetOperator(op);
  KyrReplayCheckReport::Attach(replay, &report_);
  auto* reference = new KyrTopCheckJournal(op, &factory_, KyrTopData(configuration_), nullptr);
  {
    KyrOrxTransaction check(KyrReplayCheckReport::kCheckTransactionKind, replay);
    EXPECT_FALSE(op->ValidateTopOutput(reference, out_));
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(Calls(), Begins());
  KyrOrxnullHooks::Reset();
  KyrReplayCheckReport::Attach(replay, nullptr);
  delete reference;
  replay->Close();
  replay->Release();
  op->Release();
}

// The user tolerance of the test-scenario framework, at the scale of the replay, decides whether
// a reference whose apex moved by 0.05 maps.
struct ToleranceRow {
  const char* name;
  bool allScenarios;  // the value is found only in the entry for all scenarios
  int answer;         // of the framework: 2 found, 1 unreadable
  double ratio;       // of the scale manager; 0: none
  bool verdict;
  std::vector<std::string> texts;     // of the standard trace output
  std::vector<std::string> notTexts;  // never written there
};

void PrintTo(const ToleranceRow& row, std::ostream* os) { *os << row.name; }

const ToleranceRow kToleranceRows[] = {
    {"AllScenariosScaledByTen",
     true,
     2,
     10.0,
     true,
     {"<** Using user tolerance for all scenorios  : \n",
      "<** Using user tolerance for bodies mapping : 0.01\n", "   BodyMapping : OK"},
     {}},
    {"CurrentScenarioUnscaled",
     false,
     2,
     0.0,
     false,
     {"<** Using user tolerance for bodies mapping : 0.01\n", "   BodyMapping : KO"},
     {"all scenorios"}},
    {"Unreadable",
     false,
     1,
     10.0,
     false,
     {"<** ERROR while trying to use tolerance for bodies mapping \n"},
     {"Using user tolerance"}},
};

class KyrReplayValidationUserTolerance : public KyrReplayValidationStepsFixture,
                                         public ::testing::TestWithParam<ToleranceRow> {
 protected:
  void SetUp() override { Open(&report_); }
  void TearDown() override { Close(); }
  KyrReplayCheckReport report_;
};

TEST_P(KyrReplayValidationUserTolerance, ScenarioValue_TakenAtTheScaleOfTheReplay) {
  const ToleranceRow& row = GetParam();
  KyrOrxIsUnderNox::SetValue("BodiesMappingTolerance.txt", row.allScenarios, row.answer, 0.01);
  if (row.ratio > 0.0) op_->Ext()->SetOrxNoxScaleManager(new KyrRatioScaleManager(row.ratio));
  Build(1.05);
  EXPECT_EQ(Validate(), row.verdict) << out_.GetText();
  for (const std::string& text : row.texts)
    EXPECT_NE(Status().find(text), std::string::npos) << text << "\n" << Status();
  for (const std::string& text : row.notTexts)
    EXPECT_EQ(Status().find(text), std::string::npos) << text << "\n" << Status();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrReplayValidationUserTolerance,
                         ::testing::ValuesIn(kToleranceRows),
                         [](const ::testing::TestParamInfo<ToleranceRow>& info) {
                           return std::string(info.param.name);
                         });

// The warnings of the run against the recorded ones: each row sets the warning mode of the check
// transaction and the run's and the reference's diagnoses (no result on either side).
struct WarningRow {
  const char* name;
  int expectedMode;  // of the check transaction's replay; 0: no check transaction (replay at 701)
  int runMode;       // of the operator
  int referenceId;   // 0: no reference diagnosis
  int runId;         // 0: no run diagnosis
  double referenceApex;  // of a location body on both sides (0: none)
  double contextApex;    // of a context body on both sides (0: none)
  bool verdict;
  std::vector<std::string> texts;  // of the output; empty: no warning text at all
};

void PrintTo(const WarningRow& row, std::ostream* os) { *os << row.name; }

const WarningRow kWarningRows[] = {
    {"NoCheckTransaction", 0, 701, 5011, 0, 0.0, 0.0, true, {}},
    {"CheckTransactionAt702", 702, 701, 5011, 0, 0.0, 0.0, true, {}},
    {"ModeDiffers", 701, 703, 0, 0, 0.0, 0.0, false, {"Warning Mode invariance check : KO \n"}},
    {"CountDiffers",
     701,
     701,
     5011,
     0,
     0.0,
     0.0,
     false,
     {"Nb warning diagnosis check : KO \n", "Warning mapping : failed\n"}},
    {"IdDiffers",
     701,
     701,
     5011,
     5012,
     0.0,
     0.0,
     false,
     {"1eme warning diagnosis mapping :\n", "Warning diagnosis Id check : KO \n"}},
    {"BodiesMap",
     701,
     701,
     5011,
     5011,
     1.0,
     1.0,
     true,
     {"mapping location bodies : \n", "1eme location bodies mapping OK\n",
      "mapping context bodies : \n1eme context bodies mapping OK\n",
      "Warning mapping : succeeded\n"}},
    {"LocationMoved",
     701,
     701,
     5011,
     5011,
     1.25,
     0.0,
     false,
     {"1eme location bodies mapping >>KO<<\n", "Warning mapping : failed\n"}},
    {"ContextMoved",
     701,
     701,
     5011,
     5011,
     0.0,
     1.25,
     false,
     {"1eme context bodies mapping >>KO<<\n", "Warning mapping : failed\n"}},
};

class KyrReplayValidationWarnings : public KyrReplayValidationStepsFixture,
                                    public ::testing::TestWithParam<WarningRow> {
 protected:
  void SetUp() override { Open(&report_); }
  void TearDown() override { Close(); }
  KyrReplayCheckReport report_;
  KyrTestBrep runLocation_{factory_};
  KyrTestBrep referenceLocation_{factory_};
  KyrTestBrep runContext_{factory_};
  KyrTestBrep referenceContext_{factory_};
};

TEST_P(KyrReplayValidationWarnings, WarningModeOfTheCheckTransaction_DiagnosesCompared) {
  const WarningRow& row = GetParam();
  replay_->SetWarningMode(row.expectedMode ? row.expectedMode : 701);
  op_->SetWarningMode(row.runMode);
  Build(0.0);
  auto diagnosis = [](int id) {
    auto* d = new KyrOrxDiagnosis("TopOpInWarning_ERR_5011", "TestCatalog");
    d->SetErrorId(id);
    return d;
  };
  KyrOrxDiagnosis* reference = row.referenceId ? diagnosis(row.referenceId) : nullptr;
  KyrOrxDiagnosis* run = row.runId ? diagnosis(row.runId) : nullptr;
  if (row.referenceApex > 0.0) {
    MakeTetrahedron(runLocation_, 1.0);
    MakeTetrahedron(referenceLocation_, row.referenceApex);
    run->AddLocation(runLocation_.BodyItf());
    reference->AddLocation(referenceLocation_.BodyItf());
  }
  if (row.contextApex > 0.0) {
    MakeTetrahedron(runContext_, 1.0);
    MakeTetrahedron(referenceContext_, row.contextApex);
    run->AddContext(runContext_.BodyItf());
    reference->AddContext(referenceContext_.BodyItf());
  }
  if (reference) {
    op_->Ext()->AppendWarningReference(reference);
    reference->Release();
  }
  if (run) {
    op_->Ext()->AppendWarning(run);
    run->Release();
  }
  EXPECT_EQ(Validate(row.expectedMode != 0), row.verdict) << out_.GetText();
  if (row.texts.empty()) {
    EXPECT_EQ(out_.GetText().find("Warning"), std::string::npos) << out_.GetText();
  }
  for (const std::string& text : row.texts)
    EXPECT_NE(out_.GetText().find(text), std::string::npos) << text << "\n" << out_.GetText();
  op_->Ext()->RemoveAllWarning();
  op_->Ext()->RemoveAllWarningReference();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrReplayValidationWarnings, ::testing::ValuesIn(kWarningRows),
                         [](const ::testing::TestParamInfo<WarningRow>& info) {
                           return std::string(info.param.name);
                         });

// The stage of the check-journal data after a fast-update check that failed: 3 when the stage
// was 0 (the journal step not offered after a bodies mapping that passed), 2 kept when the
// journal step left it there (no journal on either side).
struct StageRow {
  const char* name;
  bool journalOffered;
  int stage;
};

void PrintTo(const StageRow& row, std::ostream* os) { *os << row.name; }

const StageRow kStageRows[] = {{"StageZeroBecomesThree", false, 3},
                               {"JournalNotPertinentKeepsTwo", true, 2}};

// Without a body on either side the bodies mapping passes and leaves the stage at 1, where it
// stays when no journal step follows.
TEST_F(KyrReplayValidationStepsTest, NullBodies_StageStaysOneWithoutJournalStep) {
  Build(0.0);
  replay_->unavailable.push_back(kJournal);
  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(true);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(Validate());
  EXPECT_NE(Status().find("   BodyMapping : OK(NULL Bodies)\n"), std::string::npos) << Status();
  EXPECT_EQ(data->validationStatus, 1);
}

class KyrReplayValidationStage : public KyrReplayValidationStepsFixture,
                                 public ::testing::TestWithParam<StageRow> {
 protected:
  void SetUp() override { Open(&report_); }
  void TearDown() override { Close(); }
  KyrReplayCheckReport report_;
};

TEST_P(KyrReplayValidationStage, FastUpdateFailed_StageAsTheJournalStepLeftIt) {
  const StageRow& row = GetParam();
  Build(1.0);
  if (!row.journalOffered) replay_->unavailable.push_back(kJournal);
  KyrContextHolder<KyrTestPlainContext> context(new KyrTestPlainContext());
  context->SetStatusStoredForReplay(1);
  context->SetStatus(KyrFastRunImpossible);
  op_->Ext()->SetContextForFastRun(context.context);
  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(true);
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(Validate());
  EXPECT_EQ(data->validationStatus, row.stage);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrReplayValidationStage, ::testing::ValuesIn(kStageRows),
                         [](const ::testing::TestParamInfo<StageRow>& info) {
                           return std::string(info.param.name);
                         });

// A volume-of-body check operator that hands over `count` copies of empty results.
class KyrCountingVoBOperator : public KyrTopVoBOperator {
 public:
  KyrCountingVoBOperator(KyrGeoFactory* factory, const KyrTopData* data, int count)
      : KyrTopVoBOperator(factory, data, new KyrTestOperatorExt()), count_(count) {}
  void GetVoBResults(KyrListPtrKyrOrxVoBResult& results, bool, bool& done) override {
    for (int i = 0; i < count_; ++i) results.Append(new KyrOrxVoBResult());
    done = true;
  }
  void SetJournalForCreation(KyrOrxJournalList*) override {}
  void SetInputBodies(KyrListPtrKyrBody*) override {}
  void GetVoBResults(KyrListPtrKyrOrxVoBResult& results) override {
    bool done = false;
    GetVoBResults(results, true, done);
  }
  int RunInBackground() override { return 1; }

 private:
  int count_;
};

// The volume-of-body step fails only when the reference holds more results than the run, and
// does not run after a bodies mapping that failed.
struct VoBRow {
  const char* name;
  double apex;
  int references;
  int current;
  bool verdict;
  const char* text;  // of the output; null: the step does not run
  std::vector<std::string> registered;
};

void PrintTo(const VoBRow& row, std::ostream* os) { *os << row.name; }

const VoBRow kVoBRows[] = {
    {"ReferenceHoldsMore", 1.0, 2, 1, false, "<** VoB Result : Reference != Result\n", {kVoB}},
    {"RunHoldsMore", 1.0, 1, 2, true, "VoB Mapping    : succeeded\n", {}},
    {"BodiesMappingFailed", 1.25, 2, 1, false, nullptr, {kBody}},
};

class KyrReplayValidationVoB : public KyrReplayValidationStepsFixture,
                               public ::testing::TestWithParam<VoBRow> {
 protected:
  void SetUp() override { Open(&report_); }
  void TearDown() override {
    op_->Ext()->SetVoBResultReference(nullptr);
    for (KyrOrxVoBResult* result : references_) delete result;
    Close();
  }
  KyrReplayCheckReport report_;
  KyrListPtrKyrOrxVoBResult references_;
};

TEST_P(KyrReplayValidationVoB, SavedResults_ComparedByCount) {
  const VoBRow& row = GetParam();
  Build(row.apex);
  KyrOrxVoBTool tool;
  op_->Ext()->SetVoBTool(&tool);
  op_->Ext()->SetVoBSaved(true);
  op_->Ext()->ReplaceVoBOperator(new KyrCountingVoBOperator(&factory_, nullptr, row.current));
  for (int i = 0; i < row.references; ++i) references_.Append(new KyrOrxVoBResult());
  op_->Ext()->SetVoBResultReference(&references_);
  EXPECT_EQ(Validate(), row.verdict) << out_.GetText();
  if (row.text) {
    EXPECT_NE(out_.GetText().find(row.text), std::string::npos) << out_.GetText();
  } else {
    EXPECT_EQ(out_.GetText().find("VoB"), std::string::npos) << out_.GetText();
  }
  EXPECT_EQ(replay_->registered, row.registered);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrReplayValidationVoB, ::testing::ValuesIn(kVoBRows),
                         [](const ::testing::TestParamInfo<VoBRow>& info) {
                           return std::string(info.param.name);
                         });

// The switches of the journal step are read once per process: each row validates in a process
// of its own, with a journal on the run's side only.
struct SwitchRow {
  const char* name;
  const char* variable;
  bool debug;  // a debug integer (debugging forced available) rather than an environment variable
  const char* statusText;
};

void PrintTo(const SwitchRow& row, std::ostream* os) { *os << row.name; }

const SwitchRow kSwitchRows[] = {
    {"LightMapping", "Wuz_LightMapping", false, "   JournalMapping not done : LightMode\n"},
    {"NoJournalMapping", "KyrOrxReplay_NoJournalMapping", true,
     "   JournalMapping not done : KyrOrxReplay_NoJournalMapping=1\n"},
};

class KyrReplayValidationJournalSwitchDeathTest : public ::testing::TestWithParam<SwitchRow> {};

TEST_P(KyrReplayValidationJournalSwitchDeathTest, JournalOnOneSide_NotComparedAndPasses) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const SwitchRow& row = GetParam();
  EXPECT_EXIT(
      {
        setenv(row.variable, "1", 1);
        if (row.debug) KyrOrxDebugAvailableHooks::Force(1);
        KyrOrxOutput::RedirectStandardToStrings(true);
        KyrGeoFactory factory;
        KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
        KyrOrxJournalList journal;
        auto* op = new KyrTestOperator(&factory, KyrTopData(configuration, &journal));
        KyrTestBrep run(factory);
        KyrTestBrep ref(factory);
        MakeTetrahedron(run, 1.0);
        MakeTetrahedron(ref, 1.0);
        op->Ext()->SetResult(run.BodyItf());
        auto* reference =
            new KyrTopCheckJournal(op, &factory, KyrTopData(configuration), ref.BodyItf());
        KyrOrxOutput out;
        const bool verdict = op->ValidateTopOutput(reference, out);
        const bool said =
            KyrOrxOutput::GetOut().GetText().find(row.statusText) != std::string::npos;
        std::exit(verdict && said ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrReplayValidationJournalSwitchDeathTest,
                         ::testing::ValuesIn(kSwitchRows),
                         [](const ::testing::TestParamInfo<SwitchRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

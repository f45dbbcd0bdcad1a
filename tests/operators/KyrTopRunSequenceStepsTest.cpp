/*
 * Exercises the steps around an operator's run one group at a time: reordering, footprints,
 * attribute propagation, check-up, incremental stream, run trace and volume check. A test picks
 * its step through services_, a debug switch, the operator identifier or fields of the extension,
 * then calls Run or the step method itself. The evidence is the step names noted in services_, the
 * text gathered by KyrOrxOutput, a few counters, and the state left on the operator or on a
 * recording tracker. Forced switches and the registered tracker reach beyond one test, so the
 * derived fixtures undo them before the base TearDown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxDebug.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxVoBTool.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrTopRunSequencesFixture.h"
#include "KyrVq_CHECKUP.h"
#include "KyrVq_SetOfAnomalyTracker.h"

// The steps of the run sequences that this library runs itself, each reached through a run (or
// the sequence) that switches it on.

namespace {

using namespace KyrTopRunSequencesTesting;

// Text gathers until ClearText is called, so several tests clear the output just before Run and
// then search that run's text alone.
std::string Output() { return KyrOrxOutput::GetOut().GetText(); }

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// ---- Reordering of the shells of the results ----

constexpr const char* kReOrder = "Warning in : KyrExtTopOperator::_AfterRun_QZ7_ReOrder Method : ";

class KyrTopRunSequenceReOrder : public KyrTopRunSequences {
 protected:
  void SetUp() override {
    KyrTopRunSequences::SetUp();
    // The value 4 asks for the reordering after the run and leaves out 8, the bit GetResult obeys
    // on completion, so a reordered shell here comes from the step under test.
    KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(4);
  }
  void TearDown() override {
    // -1 ends the forcing; with 4 left in place the shells would also be reordered in tests of
    // other fixtures.
    KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(-1);
    KyrTopRunSequences::TearDown();
  }
};

TEST_F(KyrTopRunSequenceReOrder, FirstLevelRun_ReordersTheShellsOfTheResult) {
  KyrTestBrep brep(factory_);
  brep.MakeOpenShell();
  TestOperator* op = MakeOperator();
  op->Ext()->body = brep.BodyItf();
  op->Ext()->vobSupported = false;
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(services_.Has("_AfterRun_QZ7_ReOrder"));
  EXPECT_NE(KyrOrxTopoVqMODEL::IsReorderedBody(brep.BodyItf()), 0);
  // A refusal writes a line with this prefix, so its absence shows that the step did not give up
  // on the body.
  EXPECT_FALSE(Holds(Output(), kReOrder)) << Output();
  op->Release();
}

// What the reordering writes when it cannot reorder, each line with the operator identifier.
struct ReOrderRow {
  const char* name;
  const char* id;
  bool result;
  std::vector<std::string> lines;
};
void PrintTo(const ReOrderRow& row, std::ostream* os) { *os << row.name; }

class KyrTopRunSequenceReOrderRows : public KyrTopRunSequenceReOrder,
                                     public ::testing::WithParamInterface<ReOrderRow> {};

TEST_P(KyrTopRunSequenceReOrderRows, Refusal_IsWrittenWithTheOperatorIdentifier) {
  const ReOrderRow& row = GetParam();
  TestOperator* op = MakeOperator(row.id);
  if (!row.result) op->Ext()->body = nullptr;
  op->Ext()->vobSupported = false;
  services_.unsmart = 0;
  KyrOrxOutput::GetOut().ClearText();
  ASSERT_EQ(op->Run(), 0);
  const std::string text = Output();
  for (const std::string& line : row.lines) EXPECT_TRUE(Holds(text, line)) << text;
  op->Release();
}

// The null body is expected to give two lines: one for the body itself and one for the failed
// reordering as a whole.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRunSequenceReOrderRows,
    ::testing::Values(
        ReOrderRow{"NoIdentifier",
                   nullptr,
                   true,
                   {std::string(kReOrder) + "NoReordering because Algorithmic GetResult of the "
                                            "Op  :  : Operator ID : NullOperatorId\n"}},
        // The journal is the one result: its body is null.
        ReOrderRow{"NullResultBody",
                   "TestOperator",
                   false,
                   {std::string(kReOrder) + "Null Output Body  : Operator ID : TestOperator\n",
                    std::string(kReOrder) +
                        " ReorderAllShellsOfBody Failed  : Operator ID : TestOperator\n"}}),
    [](const ::testing::TestParamInfo<ReOrderRow>& info) { return std::string(info.param.name); });

// ---- Footprints ----

// The after-run footprint reads the declared inputs and the result of a successful first-level
// run; otherwise it leaves the operator's declarations as they were.
struct FootPrintRow {
  const char* name;
  const char* id;
  // 1 means success here, the reverse of Run, which answers 0 on success.
  int status;
  // Passed as the step's second argument; a 0 stops the step even when the status is 1.
  int r1;
  bool declares;
};
void PrintTo(const FootPrintRow& row, std::ostream* os) { *os << row.name; }

class KyrTopRunSequenceFootPrint : public KyrTopRunSequences,
                                   public ::testing::WithParamInterface<FootPrintRow> {};

TEST_P(KyrTopRunSequenceFootPrint, AfterRun_DeclaresTheInputsOnlyWhenItReadsThem) {
  const FootPrintRow& row = GetParam();
  TestOperator* op = MakeOperator(row.id);
  op->AddInputBody(body_, KyrTopCheckJournalType(32));
  ASSERT_FALSE(op->IsFullyDefinedForInputAndOutputObjects());
  const long reports = KyrOrxnullHooks::Count();
  op->Ext()->_AfterRun_FootPrint(row.status, row.r1, 1);
  EXPECT_EQ(op->IsFullyDefinedForInputAndOutputObjects(), row.declares);
  // Skipping the footprint is silent: the count of null reports stays the same in the refused rows
  // as well.
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports);
  op->Release();
}

// Each of the last three rows changes one value of the first, the status, the second argument or
// the identifier, so each shows that this condition alone is enough to stop the declaration.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRunSequenceFootPrint,
    ::testing::Values(FootPrintRow{"FirstLevelSuccess", "TestOperator", 1, 1, true},
                      FootPrintRow{"FailedRun", "TestOperator", 0, 1, false},
                      FootPrintRow{"OtherFirstArgument", "TestOperator", 1, 0, false},
                      FootPrintRow{"SmartBodyDuplicator", "TopSmartBodyDuplicator", 1, 1, false}),
    [](const ::testing::TestParamInfo<FootPrintRow>& info) {
      return std::string(info.param.name);
    });

TEST_F(KyrTopRunSequences, FootPrint_WithoutHistoryManagementIsANullReport) {
  TestOperator* op = MakeOperator();
  // The arguments are those of the row that succeeds, yet with history management off the step
  // adds one null report and declares nothing.
  services_.on = false;
  const long reports = KyrOrxnullHooks::Count();
  op->Ext()->_AfterRun_FootPrint(1, 1, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_FALSE(op->IsFullyDefinedForInputAndOutputObjects());
  op->Release();
}

// ---- Attribute propagation ----

// With the dump switch on, the propagation writes its frame, its warnings and the engine's
// verdict; labels all handled by the operator run nothing at all.
struct PropagationRow {
  const char* name;
  unsigned handledByOperator;
  bool input;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};
void PrintTo(const PropagationRow& row, std::ostream* os) { *os << row.name; }

class KyrTopRunSequencePropagation : public KyrTopRunSequences,
                                     public ::testing::WithParamInterface<PropagationRow> {};

TEST_P(KyrTopRunSequencePropagation, Dump_SaysWhatThePropagationDid) {
  const PropagationRow& row = GetParam();
  ScopedDebugSwitch dump("KyrTopOrxAttributePropagatorEngineDump", "1");
  // The operator's value is weighed against this one: 273 against 273 leaves nothing to propagate,
  // while 256 leaves some labels, so the propagation starts and then meets the missing input.
  services_.handledByFactory = 273;
  services_.unsmart = 0;
  TestOperator* op = MakeOperator();
  op->Ext()->vobSupported = false;
  op->Ext()->SetOrxAttributeManagingStatus(row.handledByOperator);
  if (row.input) op->AddInputBody(body_, KyrTopCheckJournalType(32));
  KyrOrxOutput::GetOut().ClearText();
  ASSERT_EQ(op->Run(), 0);
  const std::string text = Output();
  for (const std::string& part : row.present) EXPECT_TRUE(Holds(text, part)) << text;
  // In the first row the excluded text is the engine's name, which is part of both the dump
  // heading and the verdict, so one entry rules out the two.
  for (const std::string& part : row.absent) EXPECT_FALSE(Holds(text, part)) << text;
  EXPECT_FALSE(op->IsCellTrackerEnable());  // forced on for the propagation, off again
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRunSequencePropagation,
    ::testing::Values(
        PropagationRow{"AllLabelsHandled", 273, true, {}, {"KyrTopOrxAttributePropagatorEngine"}},
        PropagationRow{"NoInputBodies",
                       256,
                       false,
                       {" KyrTopOrxAttributePropagatorEngineDump \n",
                        "Operator ID : TestOperator\n", " WARNING : No Input Bodies \n",
                        " **************************** \n **************************** \n\n"},
                       {"KyrTopOrxAttributePropagatorEngine Succeeded"}}),
    [](const ::testing::TestParamInfo<PropagationRow>& info) {
      return std::string(info.param.name);
    });

// An operator whose run keeps one cell of its result in the journal: a journal of cells.
class KeepingExtension : public TestExtension {
 public:
  int RunOperator() override {
    // This report is what gives the journal an item about a cell; it needs an operator whose top
    // data holds a journal.
    GetTopOperator()->GetJournal()->ReportKeeping(kept);
    SetResult(body);
    return 0;
  }
  KyrIOrxObject* kept = nullptr;
};

TEST_F(KyrTopRunSequences, Propagation_RunsTheEngineOnAJournalOfCells) {
  ScopedDebugSwitch dump("KyrTopOrxAttributePropagatorEngineDump", "1");
  services_.handledByFactory = 256;
  services_.unsmart = 0;
  KyrTestBrep brep(factory_);
  KyrVqShell* shell = brep.MakeOpenShell();
  ASSERT_NE(shell, nullptr);
  TestOperator* op = MakeOperator();
  auto* ext = new KeepingExtension();
  ext->body = brep.BodyItf();
  KyrListPtrKyrCell faces;
  // The 2 is the dimension asked for, so the list holds faces, and faces[1] is its first entry.
  brep.BodyItf()->GetAllCells(faces, 2);
  ASSERT_GT(faces.Size(), 0);
  ext->kept = faces[1];
  ext->vobSupported = false;
  op->SetExtensible(ext);
  // SetExtensible replaces the extension that MakeOperator set up, so the new one gets its
  // configuration and journal here, before RunOperator reports into that journal.
  ext->GetTopData() = KyrTopData(configuration_, &journal_);
  // The result body doubles as the input; without one the propagation would stop at its warning
  // about missing input bodies.
  op->AddInputBody(brep.BodyItf(), KyrTopCheckJournalType(32));
  KyrOrxOutput::GetOut().ClearText();
  ASSERT_EQ(op->Run(), 0);
  const std::string text = Output();
  EXPECT_TRUE(Holds(text, "KyrTopOrxAttributePropagatorEngine Succeeded\n")) << text;
  EXPECT_TRUE(Holds(text, "After Generic Propagation")) << text;
  EXPECT_FALSE(Holds(text, " WARNING : ")) << text;
  op->Release();
}

// ---- Check-up memorisation ----

// A tracker of the anomaly manager that records the calls of the run sequences.
struct TrackerCalls {
  std::vector<std::string> calls;
  KyrOrxOperator* op = nullptr;
  // -1 tells a SetInputBodies that was never called from one called with an empty list, which
  // would give 0.
  int inputs = -1;
  KyrIOrxObject* result = nullptr;
  bool runThrows = false;
};

class RecordingTracker : public KyrVq_SetOfAnomalyTracker {
 public:
  explicit RecordingTracker(TrackerCalls& calls) : calls_(calls) {}
  void SetInputBodies(const KyrListPtrKyrBody& bodies) override {
    calls_.calls.push_back("SetInputBodies");
    calls_.inputs = bodies.Size();
  }
  void SetResultBody(KyrIOrxObject* body) override {
    calls_.calls.push_back("SetResultBody");
    calls_.result = body;
  }
  void SetOrxOperator(KyrOrxOperator* op, unsigned char inRun) override {
    // A flag of 1 gets its own entry, so comparing the list of names checks the argument too.
    calls_.calls.push_back(inRun == 1 ? "SetOrxOperator(1)" : "SetOrxOperator");
    calls_.op = op;
  }
  KyrOrxOperator* GetOrxOperator() override { return calls_.op; }
  KyrVq_SetOfAnomalies_DynamicFiltering* Get_SetOfAnomalies_DynamicFiltering() override {
    return nullptr;
  }
  // Find and the flag queries below leave no entry, so the sequences compared in the tests say
  // nothing about calls to them.
  int Find(KyrVq_Anomaly*, unsigned char&) override { return -1; }
  int Run() override {
    calls_.calls.push_back("Run");
    if (calls_.runThrows) KYR_THROW(KyrError());
    return 0;
  }
  unsigned char IsInContextOfRunOperator() override { return 0; }
  void ReInit(KyrOrxOperator*) override { calls_.calls.push_back("ReInit"); }
  short IsCheckInput() override { return 0; }
  unsigned char IsCheckResultBody() override { return 0; }
  int DisableCompleted(unsigned char) override { return 0; }
  int CheckInput() override {
    calls_.calls.push_back("CheckInput");
    return 0;
  }
  int InsertInputAnomaly(KyrVq_Anomaly*) override { return 0; }
  KyrOrxHashTableOfAnomaly* Get_HT_InputAnomalies_Operator() override { return nullptr; }
  void EnableCleanerCheck(unsigned char flag) override {
    calls_.calls.push_back(flag == 1 ? "EnableCleanerCheck(1)" : "EnableCleanerCheck");
  }
  unsigned char IsCleanerCheckAsked() override { return 0; }
  unsigned char IsClosedConfig() override { return 0; }

 private:
  TrackerCalls& calls_;
};

class KyrTopRunSequenceCheckUp : public KyrTopRunSequences {
 protected:
  void SetUp() override {
    KyrTopRunSequences::SetUp();
    KyrVq_SetOfAnomalyManager::RegisterTracker(new RecordingTracker(tracker_));
  }
  void TearDown() override {
    // The tracker writes into tracker_ through a reference, and tracker_ dies with the fixture, so
    // the tracker must be out of the manager before then.
    KyrVq_SetOfAnomalyManager::UnregisterTracker();
    KyrTopRunSequences::TearDown();
  }
  // A frozen operator with one input body, whose result the check-up may memorise.
  TestOperator* MakeFrozenOperator(const char* id = "TestOperator") {
    TestOperator* op = MakeOperator(id);
    op->SetFreezeMode(KyrBodyFreezeMode_On);
    op->AddInputBody(body_, KyrTopCheckJournalType(32));
    op->Ext()->vobSupported = false;
    services_.unsmart = 0;
    return op;
  }

  TrackerCalls tracker_;
};

TEST_F(KyrTopRunSequenceCheckUp, FirstLevelRun_ChecksTheInputsThenTheResult) {
  TestOperator* op = MakeFrozenOperator();
  ASSERT_EQ(op->Run(), 0);
  // The lists are compared whole, so an extra, missing or moved call fails. The operator and the
  // inputs must be set before CheckInput, the result before the tracker's Run, and ReInit closes
  // the sequence.
  const std::vector<std::string> expected = {"SetOrxOperator(1)",
                                             "SetInputBodies",
                                             "CheckInput",
                                             "EnableCleanerCheck(1)",
                                             "SetResultBody",
                                             "Run",
                                             "ReInit"};
  EXPECT_EQ(tracker_.calls, expected);
  EXPECT_EQ(tracker_.op, op);
  EXPECT_EQ(tracker_.inputs, 1);
  EXPECT_EQ(tracker_.result, body_);
  op->Release();
}

TEST_F(KyrTopRunSequenceCheckUp, RefusedOperatorAndFailedRun_OnlyResetTheContext) {
  // Only the identifier differs from the operator of the test above; it alone keeps the recorded
  // calls from reaching the tracker.
  TestOperator* refused = MakeFrozenOperator("BodyDatumiser");
  ASSERT_EQ(refused->Run(), 0);
  EXPECT_TRUE(tracker_.calls.empty());
  refused->Release();

  TestOperator* failing = MakeFrozenOperator();
  failing->Ext()->outcome = TestExtension::Outcome::kFailure;
  failing->Run();
  // The input check of the run, then after the failure only the reset.
  EXPECT_EQ(tracker_.calls.back(), "ReInit");
  // Run is the tracker's own check of the result, which a failed operator run must not reach.
  EXPECT_EQ(std::count(tracker_.calls.begin(), tracker_.calls.end(), "Run"), 0);
  failing->Release();
}

TEST_F(KyrTopRunSequenceCheckUp, FailedCheckUp_IsWrittenResetAndRaisedAgain) {
  tracker_.runThrows = true;
  TestOperator* op = MakeFrozenOperator();
  KyrOrxOutput::GetOut().ClearText();
  try {
    op->Ext()->AfterRun(1, 1, 1);
    ADD_FAILURE() << "the failed check-up was not raised again";
  } catch (KyrError& error) {
    // File and line name the place where the step raised the error again, not the throw in the
    // tracker; 600 is a fixed value that the step must keep reporting.
    EXPECT_STREQ(error.GetSourceFile(), "KyrExtTopOperator_AfterRun_QZ7");
    EXPECT_EQ(error.GetSourceLine(), 600);
  }
  EXPECT_TRUE(Holds(Output(),
                    "Throw from Completed in KyrExtTopOperator::_AfterRun_QZ7_CheckUpMemorize "
                    "Method : Completed FAILED\n"))
      << Output();
  // The reset must happen on the failing path too, or the tracker would keep this operator as its
  // context.
  EXPECT_EQ(tracker_.calls.back(), "ReInit");
  op->Release();
}

// ---- Incremental stream ----

TEST_F(KyrTopRunSequences, IncrementalStream_SavedBeforeTheRunAndCheckedAfterIt) {
  ScopedDebugSwitch testMode("TestOperatorMode", "1");
  services_.unsmart = 0;
  TestOperator* op = MakeOperator();
  op->Ext()->vobSupported = false;
  // This count is not tied to the factory and may already be above 0, so the test compares with
  // the value before the run; the save count is read from the factory's own data and is compared
  // with 1.
  const int checks = KyrOrxDebug::GetIncrementalCheckCount();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_TRUE(services_.Has("_BeforeRun_IncrementalStreamSave"));
  EXPECT_TRUE(services_.Has("_AfterRun_IncrementalStreamCheck"));
  // The operator declares no input: the container's body is saved, then checked with the result.
  KyrOrxIncrementalStreamGlobalData* global = KyrOrxIncrementalStreamGlobalData::Of(&factory_);
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(global->GetNumberOfIncrementalSave(), 1);
  EXPECT_EQ(KyrOrxDebug::GetIncrementalCheckCount(), checks + 1);
  EXPECT_TRUE(KyrOrxDebug::GetIncrementalCheckDifferences().empty());
  EXPECT_FALSE(Holds(Output(), "IncrementalStream Error")) << Output();
  op->Release();

  // This operator is never saved nor checked incrementally.
  TestOperator* never = MakeOperator("AdvancedCompositeCurveCreator");
  never->Ext()->vobSupported = false;
  // Drops the steps noted by the first run, which would otherwise satisfy Has. The debug switch is
  // still on, so the identifier is what keeps this operator out.
  services_.steps.clear();
  EXPECT_EQ(never->Run(), 0);
  EXPECT_FALSE(services_.Has("_BeforeRun_IncrementalStreamSave"));
  EXPECT_FALSE(services_.Has("_AfterRun_IncrementalStreamCheck"));
  EXPECT_EQ(global->GetNumberOfIncrementalSave(), 1);
  never->Release();
}

// ---- Run trace ----

TEST_F(KyrTopRunSequences, RunTrace_NamedAfterTheOperatorForTheRunOnly) {
  services_.unsmart = 0;
  TestOperator* op = MakeOperator();
  op->Ext()->vobSupported = false;
  ASSERT_EQ(op->Run(), 0);
  // The extension notes the trace while it runs, since after Run the operator has none left to
  // read.
  EXPECT_EQ(op->Ext()->traceAtRun, "techno_run_topoperator:TestOperator");
  EXPECT_EQ(op->Ext()->GetRunTrace(), nullptr);
  op->Release();

  TestOperator* unnamed = MakeOperator(nullptr);
  unnamed->Ext()->vobSupported = false;
  unnamed->Run();
  EXPECT_EQ(unnamed->Ext()->traceAtRun, "techno_run_topoperator:UnknownOperator");
  unnamed->Release();
}

// ---- Volume of bodies ----

TEST_F(KyrTopRunSequences, VoBOption_AsksForEveryCheckAtTheCurrentLevelOnly) {
  TestOperator* op = MakeOperator();
  // Called directly, the step makes the tool that holds the options; no run is needed.
  op->Ext()->_BeforeRun_Check();
  ASSERT_NE(op->Ext()->GetVoBTool(), nullptr);
  const KyrOrxVoBCheckOptions& options = op->Ext()->GetVoBTool()->options;
  EXPECT_EQ(options.intersectionBetweenCells, 1);
  EXPECT_EQ(options.geometricSelfIntersection, 1);
  EXPECT_EQ(options.nonManifoldCreation, 1);
  EXPECT_EQ(op->Ext()->GetVoBTool()->background, 0);
  op->Release();

  // One level below the current one is enough for the step to make no tool.
  KyrSoftwareConfiguration* older =
      new KyrSoftwareConfiguration(KyrSoftwareConfiguration::GetCurrentLevel() - 1);
  TestOperator* old = new TestOperator(&factory_, KyrTopData(older, &journal_));
  old->Ext()->_BeforeRun_Check();
  EXPECT_EQ(old->Ext()->GetVoBTool(), nullptr);
  old->Release();
  older->Release();
}

TEST_F(KyrTopRunSequences, VoBCheck_RunsACheckOperatorOnTheSingleResult) {
  services_.unsmart = 0;
  TestOperator* op = MakeOperator();
  // vobSupported is left as MakeOperator sets it, unlike in the runs above, so the check operator
  // and its option control are made after the run.
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(services_.Has("_AfterRun_Check"));
  EXPECT_NE(op->Ext()->GetVoBOperator(), nullptr);
  EXPECT_NE(op->Ext()->GetVoBOperatorOptionControl(), nullptr);
  // Without the warning mark of the check operator no warning is made.
  EXPECT_EQ(op->GetWarning(), nullptr);
  op->Release();
}

}  // namespace

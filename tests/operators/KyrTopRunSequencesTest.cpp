#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTransaction.h"
#include "KyrReadOnce.h"
#include "KyrTopRunSequencesFixture.h"

namespace {

using namespace KyrTopRunSequencesTesting;

// Steps of a first-level run with every service on, outside any transaction. The operator's
// freeze mode is Off, so the check-up step stops before its memorisation; the switch
// "TestOperatorMode" is off in the tests, so no incremental save is made. The steps of this
// library run no foreign step; the fast run and the run trace are the platform's.
const Steps kFullBeforeRun = {
    "_BeforeRun_AllowMultiRun",
    "_BeforeRun_QZ7_CheckUpMemorize",
    "_BeforeRun_FootPrint",
    "_BeforeRun_QZ7_UnsmartGeometry",
    "_BeforeRun_QZ7_OrxAttributePropagation",
    "_BeforeRun_QZ7_JournalOfDomains",
    "_BeforeRun_Chain",
    "_BeforeRun_Check",
    "+BeforeRun_ContextFR",
};

TEST_F(KyrTopRunSequences, FirstLevelRun_RunsEveryBeforeRunStepInOrder) {
  TestOperator* op = MakeOperator();
  ASSERT_EQ(op->Run(), 0);
  // The callback opens the sequence; the before-run ends where the after-run's first step is.
  ASSERT_FALSE(services_.steps.empty());
  EXPECT_EQ(services_.steps.front(), "callback");
  Steps before(services_.steps.begin() + 1, services_.steps.begin() + 1 + kFullBeforeRun.size());
  EXPECT_EQ(before, kFullBeforeRun);
  op->Release();
}

TEST_F(KyrTopRunSequences, FirstLevelRun_RunsEveryAfterRunStepInOrder) {
  TestOperator* op = MakeOperator();
  // Live-attribute mode 1 given by the flag word. The volume-of-bodies check runs an operator of
  // its own (KyrTopRunSequenceStepsTest): this operator does not support it.
  op->Ext()->SetModeFlag(0x800u | (1u << 12), true);
  op->Ext()->vobSupported = false;
  ASSERT_EQ(op->Run(), 0);
  const Steps after = services_.Between("+BeforeRun_ContextFR", "+AfterRun_ContextFR");
  // Without input body the unsmart check stops at its warning; freeze mode Off: no
  // memorisation.
  const Steps expected = {
      "_AfterRun_FootPrint",
      "_AfterRun_QZ7_UnsmartGeometry",
      "_AfterRun_QZ7_OrxAttributePropagation",
      "_AfterRun_LiveAttribute",  // no live input in mode 1, no live result
      "+KyrOrxNickNaming",
      "_AfterRun_Chain",
      "_AfterRun_QZ7_CheckUpMemorize",
      "_AfterRun_QZ7_JournalOfDomains",
  };
  EXPECT_NE(op->Ext()->GetModeFlags() & KyrExtGeoOperator::kFlagDeclareInputs, 0u);
  EXPECT_EQ(after, expected);
  EXPECT_EQ(services_.steps.back(), "+AfterRun_ContextFR");
  op->Release();
}

// How a run ends and which after-run steps it may run.
struct EndRow {
  const char* name;
  TestExtension::Outcome outcome;
  bool insideTransaction;
  Steps afterRun;  // the after-run steps, from the end of the before-run (its fast-run notice)
};
void PrintTo(const EndRow& row, std::ostream* os) { *os << row.name; }

class KyrTopRunSequencesEnd : public KyrTopRunSequences,
                              public ::testing::WithParamInterface<EndRow> {};

TEST_P(KyrTopRunSequencesEnd, AfterRun_RunsOnlyWhatTheRunsEndAllows) {
  const EndRow& row = GetParam();
  TestOperator* op = MakeOperator();
  op->Ext()->outcome = row.outcome;
  {
    KyrOrxTransaction* transaction =
        row.insideTransaction ? new KyrOrxTransaction(0x40000, nullptr) : nullptr;
    if (row.outcome == TestExtension::Outcome::kError) {
      EXPECT_THROW(op->Run(), KyrError);
    } else {
      op->Run();
    }
    delete transaction;
  }
  auto end = std::find(services_.steps.begin(), services_.steps.end(), "+BeforeRun_ContextFR");
  ASSERT_NE(end, services_.steps.end());
  EXPECT_EQ(Steps(end + 1, services_.steps.end()), row.afterRun);
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(Ends, KyrTopRunSequencesEnd,
                         ::testing::Values(EndRow{"FailedStatus",
                                                  TestExtension::Outcome::kFailure,
                                                  false,
                                                  {"_AfterRun_FootPrint", "+AfterRun_ContextFR"}},
                                           EndRow{"RaisedError",
                                                  TestExtension::Outcome::kError,
                                                  false,
                                                  {"_AfterRun_FootPrint", "+AfterRun_ContextFR"}},
                                           EndRow{"SuccessInsideTransaction",
                                                  TestExtension::Outcome::kSuccess,
                                                  true,
                                                  {"+AfterRun_ContextFR"}},
                                           EndRow{"FailureInsideTransaction",
                                                  TestExtension::Outcome::kFailure,
                                                  true,
                                                  {"+AfterRun_ContextFR"}}),
                         [](const ::testing::TestParamInfo<EndRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(KyrTopRunSequences, InsideTransaction_BeforeRunSkipsCheckUpToChainRecord) {
  TestOperator* op = MakeOperator();
  {
    KyrOrxTransaction transaction(0x40000, nullptr);
    ASSERT_EQ(op->Run(), 0);
  }
  const Steps before = services_.Between("callback", "+BeforeRun_ContextFR");
  const Steps expected = {"_BeforeRun_AllowMultiRun", "_BeforeRun_Check"};
  EXPECT_EQ(before, expected);
  // A transaction of another kind skips nothing.
  services_.steps.clear();
  {
    KyrOrxTransaction other(0x20000, nullptr);
    ASSERT_EQ(op->Run(), 0);
  }
  EXPECT_TRUE(services_.Has("_BeforeRun_Chain"));
  EXPECT_TRUE(services_.Has("_AfterRun_Chain"));
  op->Release();
}

TEST_F(KyrTopRunSequences, NestedRun_SkipsTheFirstLevelSteps) {
  // The inner operator runs inside the outer one's work, at depth 2.
  TestOperator* inner = MakeOperator("Inner");
  class OuterExtension : public TestExtension {
   public:
    int RunOperator() override {
      innerStatus = innerOp->Run();
      return TestExtension::RunOperator();
    }
    TestOperator* innerOp = nullptr;
    int innerStatus = -1;
  };
  OuterExtension* outerExt = new OuterExtension();
  outerExt->innerOp = inner;
  outerExt->body = body_;
  TestOperator* outer = new TestOperator(&factory_, KyrTopData(configuration_, &journal_));
  outer->SetExtensible(outerExt);
  outerExt->GetTopData() = KyrTopData(configuration_, &journal_);
  services_.unsmart = 1;
  inner->Ext()->vobSupported = false;
  outerExt->vobSupported = false;
  ASSERT_EQ(outer->Run(), 0);
  EXPECT_EQ(outerExt->innerStatus, 0);
  auto count = [&](const std::string& step) {
    return std::count(services_.steps.begin(), services_.steps.end(), step);
  };
  // Depth-1 steps run for the outer run only; the others for both.
  EXPECT_EQ(count("_BeforeRun_QZ7_CheckUpMemorize"), 1);
  EXPECT_EQ(count("_BeforeRun_QZ7_JournalOfDomains"), 1);
  EXPECT_EQ(count("_AfterRun_QZ7_CheckUpMemorize"), 1);
  EXPECT_EQ(count("_AfterRun_QZ7_JournalOfDomains"), 1);
  EXPECT_EQ(count("+KyrOrxNickNaming"), 1);
  EXPECT_EQ(callback_.runArguments, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
  EXPECT_EQ(count("_BeforeRun_Chain"), 2);
  EXPECT_EQ(count("_AfterRun_Chain"), 2);
  // The unsmart check at mode 1 writes its banner for the first-level run only.
  EXPECT_EQ(count("_AfterRun_QZ7_UnsmartGeometry"), 2);
  inner->Release();
  outer->Release();
}

// The footprint answer is asked once of the services, so that the two sequences of a run agree;
// the test reset makes the services be asked again.
TEST_F(KyrTopRunSequences, FootPrintAnswer_KeptUntilTheTestReset) {
  EXPECT_TRUE(KyrTopRunSequenceServices::AreFootPrintsTaken());
  services_.on = false;
  EXPECT_TRUE(KyrTopRunSequenceServices::AreFootPrintsTaken());
  KyrTopRunSequenceServicesHooks::Reset();
  EXPECT_FALSE(KyrTopRunSequenceServices::AreFootPrintsTaken());
}

TEST_F(KyrTopRunSequences, AllServicesOff_RunsNoOptionalStep) {
  services_.on = false;
  services_.unsmart = 0;
  unsetenv("Use_VoBOption_Activated");
  TestOperator* op = MakeOperator();
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(services_.steps, Steps({"callback", "_BeforeRun_AllowMultiRun"}));
  EXPECT_EQ(op->GetResult(), body_);
  op->Release();
}

TEST_F(KyrTopRunSequences, RepeatedRun_StartsWithEmptyJournalAndNoResult) {
  TestOperator* op = MakeOperator();
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(journal_.GetNumberOfChildren(), 1);
  EXPECT_EQ(op->GetResult(), body_);
  op->SetResult(body_);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->Ext()->runs, 2);
  EXPECT_EQ(op->Ext()->resultAtStart, nullptr);
  EXPECT_EQ(op->Ext()->journalItemsAtStart, 0);
  EXPECT_EQ(journal_.GetNumberOfChildren(), 1);
  op->Release();
}

TEST_F(KyrTopRunSequences, NoOperator_BeforeAndAfterRunTouchNothing) {
  KyrExtTopOperator ext;
  ext.AddRef();
  EXPECT_TRUE(ext.BeforeRun(1, 1));
  ext.AfterRun(1, 1, 1);
  EXPECT_TRUE(services_.steps.empty());
  EXPECT_EQ(ext.GetModeFlags() & KyrExtGeoOperator::kFlagDeclareInputs, 0u);
}

TEST_F(KyrTopRunSequences, EmptyJournalCheck_SetsTheFlagOnlyForAnEmptyJournal) {
  TestOperator* op = MakeOperator();
  KyrListPtrKyrIOrxObject none;
  journal_.ReportDeletion(none);
  op->SetJournalEmptyAtStart(false);
  op->Ext()->_BeforeRun_EmptyJournalCheck();
  EXPECT_FALSE(op->IsJournalEmptyAtStart());  // the caller's journal held an item
  journal_.ClearFrom(nullptr);
  op->Ext()->_BeforeRun_EmptyJournalCheck();
  EXPECT_TRUE(op->IsJournalEmptyAtStart());
  op->Release();
}

// Under "KyrGMTessformCheckInputJournal" at 1 an operator starts with its journal-empty flag
// false; a run whose caller's journal holds an item leaves it false (the live result then
// refuses the journal), a run on an empty journal sets it.
TEST_F(KyrTopRunSequences, CheckInputJournalSwitch_FlagFalseUntilTheCallersJournalIsEmpty) {
  setenv("KyrGMTessformCheckInputJournal", "1", 1);
  KyrOrxDebugAvailableHooks::Force(1);
  KyrReadOnceHooks::ForgetAll();
  KyrListPtrKyrIOrxObject none;
  journal_.ReportDeletion(none);
  TestOperator* op = MakeOperator();
  EXPECT_FALSE(op->IsJournalEmptyAtStart());
  EXPECT_TRUE(op->Ext()->BeforeRun(1, 1));
  EXPECT_FALSE(op->IsJournalEmptyAtStart());
  op->Ext()->AfterRun(1, 1, 1);
  journal_.ClearFrom(nullptr);
  EXPECT_TRUE(op->Ext()->BeforeRun(1, 1));
  EXPECT_TRUE(op->IsJournalEmptyAtStart());
  op->Ext()->AfterRun(1, 1, 1);
  op->Release();
  unsetenv("KyrGMTessformCheckInputJournal");
  KyrOrxDebugAvailableHooks::Force(-1);
  KyrReadOnceHooks::ForgetAll();
}

// Cell tracker forced on for the unsmart capture and the attribute propagation, and switched
// off after the run only when the framework forced it.
struct TrackerRow {
  const char* name;
  int unsmart;
  int forceNoTracker;
  bool trackerOnByCaller;
  bool forcedAfterBeforeRun;
  bool trackerAfterRun;
};
void PrintTo(const TrackerRow& row, std::ostream* os) { *os << row.name; }

class KyrTopRunSequencesTracker : public KyrTopRunSequences,
                                  public ::testing::WithParamInterface<TrackerRow> {};

TEST_P(KyrTopRunSequencesTracker, CellTracker_IsSwitchedOffOnlyWhenForced) {
  const TrackerRow& row = GetParam();
  services_.unsmart = row.unsmart;
  services_.forceNoTracker = row.forceNoTracker;
  TestOperator* op = MakeOperator();
  op->EnableCellTracker(row.trackerOnByCaller);
  EXPECT_TRUE(op->Ext()->BeforeRun(1, 1));
  EXPECT_EQ(op->Ext()->IsCellTrackerForced(), row.forcedAfterBeforeRun);
  EXPECT_EQ(op->IsCellTrackerEnable(), row.trackerOnByCaller || row.forcedAfterBeforeRun);
  op->Ext()->AfterRun(1, 1, 1);
  EXPECT_EQ(op->IsCellTrackerEnable(), row.trackerAfterRun);
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Trackers, KyrTopRunSequencesTracker,
    ::testing::Values(TrackerRow{"UnsmartForcesIt", 1, 2, false, true, false},
                      TrackerRow{"PropagationForcesIt", 0, 0, false, true, false},
                      TrackerRow{"PropagationRefusedByEngine", 0, 2, false, false, false},
                      TrackerRow{"CallerTrackerStaysOn", 1, 0, true, false, true}),
    [](const ::testing::TestParamInfo<TrackerRow>& info) { return std::string(info.param.name); });

constexpr const char* kUnsmartCheckerMarker =
    "KyrExtTopOperator::_AfterRun_QZ7_UnsmartGeometry (the unsmart-geometry checker)";

// What the unsmart-geometry step writes, by mode, depth and operator.
struct UnsmartRow {
  const char* name;
  int mode;
  int depth;
  const char* id;
  bool banner;
  const char* idLine;  // null: no identifier line
  bool checker;
};
void PrintTo(const UnsmartRow& row, std::ostream* os) { *os << row.name; }

class KyrTopRunSequencesUnsmart : public KyrTopRunSequences,
                                  public ::testing::WithParamInterface<UnsmartRow> {};

TEST_P(KyrTopRunSequencesUnsmart, UnsmartStep_WritesWhatModeAndOperatorAllow) {
  const UnsmartRow& row = GetParam();
  services_.unsmart = row.mode;
  TestOperator* op = MakeOperator(row.id);
  op->AddInputBody(body_, KyrTopCheckJournalType(32));
  op->SetResult(body_);
  KyrOrxOutput::GetOut().ClearText();
  const std::string met = OwedMemberMetBy([&] { op->Ext()->AfterRun(1, 0, row.depth); });
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(text.find("KyrOrxUnsmartGeometryChecker") != std::string::npos, row.banner) << text;
  if (row.idLine) {
    EXPECT_NE(text.find(row.idLine), std::string::npos) << text;
  } else {
    EXPECT_EQ(text.find("Operator ID"), std::string::npos) << text;
  }
  // A pertinent operator with inputs, result and journal has its journal dumped, then the
  // checker runs and says how it ended.
  EXPECT_EQ(met, "") << text;
  EXPECT_EQ(text.find(kUnsmartCheckerMarker), std::string::npos) << text;
  if (row.checker) {
    EXPECT_NE(text.find("Journal"), std::string::npos) << text;
    EXPECT_TRUE(text.find("KyrOrxUnsmartGeometryChecker Succeeded") != std::string::npos ||
                text.find(" KyrOrxUnsmartGeometryChecker Interrupted") != std::string::npos)
        << text;
  } else {
    EXPECT_EQ(text.find("KyrOrxUnsmartGeometryChecker Succeeded"), std::string::npos) << text;
  }
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Unsmart, KyrTopRunSequencesUnsmart,
    ::testing::Values(UnsmartRow{"FirstLevelOnlyNested", 1, 2, "TestOperator", false, nullptr,
                                 false},
                      UnsmartRow{"EveryRunNested", 2, 2, "TestOperator", true,
                                 "Operator ID : TestOperator\n", true},
                      UnsmartRow{"BodyDatumiser", 1, 1, "BodyDatumiser", true,
                                 "Operator ID : BodyDatumiser Not Pertinent\n", false},
                      UnsmartRow{"NoIdentifier", 1, 1, nullptr, true,
                                 "Operator ID : NullOperatorId Not Pertinent", false}),
    [](const ::testing::TestParamInfo<UnsmartRow>& info) { return std::string(info.param.name); });

}  // namespace

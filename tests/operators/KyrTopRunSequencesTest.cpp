#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTransaction.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"
#include "OrxDqnBeforeRunCallback.h"

namespace {

using Steps = std::vector<std::string>;

// A double of the services of the later subsystems: every query answers "on" (unless a test
// says otherwise) and every step, built or foreign, is recorded in the order it runs. Foreign
// steps are recorded with a leading "+".
class RecordingServices : public KyrTopRunSequenceServices {
 public:
  // The footprint answer is asked once of the services in use: it is forgotten when the double
  // comes and goes, so that its answer holds whatever ran before in the process.
  RecordingServices() {
    previous_ = Install(this);
    KyrTopRunSequenceServicesHooks::Reset();
  }
  ~RecordingServices() override {
    Install(previous_);
    KyrTopRunSequenceServicesHooks::Reset();
  }

  void OnStep(KyrExtTopOperator&, const char* step) override { steps.emplace_back(step); }
  void RunForeignStep(KyrExtTopOperator&, const char* step) override {
    steps.push_back(std::string("+") + step);
  }
  bool IsCheckUpActivated() override { return on; }
  bool IsFootPrintMeasureOn() override { return on; }
  unsigned GetHistoryManagementMask() override { return on ? 1u : 0u; }
  int GetUnsmartGeometryMode() override { return unsmart; }
  bool IsHiddenSeamQueryActive(KyrGeoFactory*) override { return on; }
  bool AreImprintAttributeServicesActive(KyrGeoFactory*) override { return on; }
  int GetForceNoCellTracker() override { return forceNoTracker; }
  int GetIncrementalStreamMode() override { return on ? 2 : 0; }
  bool IsChainRecordAuthorized() override { return on; }
  bool SelectOrCreateChain(KyrGeoFactory*, int) override { return on; }
  bool IsChainRecordDepth(KyrGeoFactory*, int) override { return on; }
  bool IsNickNamingActive() override { return on; }
  bool IsJournalOfDomainsActivated() override { return on; }
  int GetLiveAttrInitMode() override { return on ? 1 : 0; }
  bool HasFastRunContextExtension(KyrExtTopOperator&) override { return on; }
  bool IsRunTraceActivated() override { return on; }
  unsigned GetHandledOrxAttributes(KyrGeoFactory*) override { return handledByFactory; }

  // Whether `step` was recorded, and the steps recorded between the first `from` and the
  // first `to` (both excluded).
  bool Has(const std::string& step) const {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
  }
  Steps Between(const std::string& from, const std::string& to) const {
    auto begin = std::find(steps.begin(), steps.end(), from);
    auto end = std::find(steps.begin(), steps.end(), to);
    if (begin == steps.end() || end == steps.end() || end < begin) return {"<missing>"};
    return Steps(begin + 1, end);
  }

  Steps steps;
  bool on = true;
  int unsmart = 2;
  int forceNoTracker = 0;
  unsigned handledByFactory = 0;

 private:
  KyrTopRunSequenceServices* previous_ = nullptr;
};

// The extension of the test operator: its run reports one item into the journal and gives the
// body it was handed as result, or fails (by status or by error).
class TestExtension : public KyrExtTopOperator {
 public:
  enum class Outcome { kSuccess, kFailure, kError };
  int RunOperator() override {
    ++runs;
    resultAtStart = GetResult();
    KyrTopOperator* op = GetTopOperator();
    journalItemsAtStart = op->GetJournal() ? op->GetJournal()->GetNumberOfChildren() : -1;
    if (outcome == Outcome::kError) KYR_THROW(KyrError());
    if (outcome == Outcome::kFailure) return 1;
    if (KyrOrxJournalList* journal = op->GetJournal()) {
      KyrListPtrKyrIOrxObject none;
      journal->ReportDeletion(none);
    }
    SetResult(body);
    return 0;
  }
  bool IsVoBSupported() override { return vobSupported; }
  using KyrExtTopOperator::_BeforeRun_EmptyJournalCheck;

  Outcome outcome = Outcome::kSuccess;
  KyrBody* body = nullptr;
  bool vobSupported = true;
  int runs = 0;
  KyrBody* resultAtStart = nullptr;
  int journalItemsAtStart = -1;
};

class TestOperator : public KyrTopOperator {
 public:
  TestOperator(KyrGeoFactory* factory, const KyrTopData& data, const char* id = "TestOperator")
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, new TestExtension(), id) {}
  TestExtension* Ext() { return static_cast<TestExtension*>(GetTopExtensible(false)); }
  using KyrTopOperator::SetResult;
};

class KyrTopRunSequences : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    body_ = static_cast<KyrBody*>(
        KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->GetInterface());
    KyrOrxOutput::RedirectStandardToStrings(true);
    setenv("Use_VoBOption_Activated", "1", 1);
    OrxDqnBeforeRunCallback::Set(&callback_);
  }
  void TearDown() override {
    OrxDqnBeforeRunCallback::Set(nullptr);
    unsetenv("Use_VoBOption_Activated");
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  TestOperator* MakeOperator(const char* id = "TestOperator") {
    TestOperator* op = new TestOperator(&factory_, KyrTopData(configuration_, &journal_), id);
    op->Ext()->body = body_;
    return op;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList journal_;
  KyrBody* body_ = nullptr;
  RecordingServices services_;
  // The before-run callback of the process, recorded among the steps.
  struct Callback : OrxDqnBeforeRunCallback {
    explicit Callback(Steps& steps) : steps_(steps) {}
    void BeforeRun(KyrTopOperator*, int r1, int r2) override {
      steps_.push_back("callback");
      runArguments.push_back({r1, r2});
    }
    Steps& steps_;
    std::vector<std::pair<int, int>> runArguments;
  } callback_{services_.steps};
};

// Steps of a first-level run with every service on, outside any transaction. The operator's
// freeze mode is Off, so the check-up step stops before its memorisation; the switch
// "TestOperatorMode" is off in the tests, so no incremental save is made.
const Steps kFullBeforeRun = {
    "_BeforeRun_AllowMultiRun",
    "_BeforeRun_QZ7_CheckUpMemorize",
    "_BeforeRun_FootPrint",
    "+_BeforeRun_FootPrint",
    "_BeforeRun_QZ7_UnsmartGeometry",
    "_BeforeRun_QZ7_OrxAttributePropagation",
    "+DecorateForTests",
    "_BeforeRun_QZ7_JournalOfDomains",
    "_BeforeRun_Chain",  // built here: no foreign step
    "_BeforeRun_Check",
    "+_BeforeRun_Check",
    "+BeforeRun_ContextFR",
    "+techno_run_topoperator",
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
  op->AddInputBody(body_, KyrTopCheckJournalType(32));
  // Live-attribute mode 1 given by the flag word.
  op->Ext()->SetModeFlag(0x800u | (1u << 12), true);
  ASSERT_EQ(op->Run(), 0);
  const Steps after = services_.Between("+techno_run_topoperator", "+AfterRun_ContextFR");
  // No volume-of-bodies tool is set, so no volume check; freeze mode Off: no memorisation.
  const Steps expected = {
      "_AfterRun_FootPrint",
      "+_AfterRun_FootPrint",
      "_AfterRun_QZ7_UnsmartGeometry",
      "+KyrOrxUnsmartGeometryChecker",
      "_AfterRun_QZ7_OrxAttributePropagation",
      "_AfterRun_LiveAttribute",  // built here: no live input in mode 1, no live result
      "+KyrOrxNickNaming",
      "_AfterRun_Chain",  // built here: no foreign step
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
  Steps afterRun;  // the after-run steps, from the end of the before-run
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
  auto end = std::find(services_.steps.begin(), services_.steps.end(), "+techno_run_topoperator");
  ASSERT_NE(end, services_.steps.end());
  EXPECT_EQ(Steps(end + 1, services_.steps.end()), row.afterRun);
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(Ends, KyrTopRunSequencesEnd,
                         ::testing::Values(EndRow{"FailedStatus",
                                                  TestExtension::Outcome::kFailure,
                                                  false,
                                                  {"_AfterRun_FootPrint", "+_AfterRun_FootPrint",
                                                   "+ReInitLocalContext", "+AfterRun_ContextFR"}},
                                           EndRow{"RaisedError",
                                                  TestExtension::Outcome::kError,
                                                  false,
                                                  {"_AfterRun_FootPrint", "+_AfterRun_FootPrint",
                                                   "+ReInitLocalContext", "+AfterRun_ContextFR"}},
                                           EndRow{"SuccessInsideTransaction",
                                                  TestExtension::Outcome::kSuccess,
                                                  true,
                                                  {"+AfterRun_ContextFR"}},
                                           EndRow{"FailureInsideTransaction",
                                                  TestExtension::Outcome::kFailure,
                                                  true,
                                                  {"+ReInitLocalContext", "+AfterRun_ContextFR"}}),
                         [](const ::testing::TestParamInfo<EndRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(KyrTopRunSequences, InsideTransaction_BeforeRunSkipsCheckUpToChainRecord) {
  TestOperator* op = MakeOperator();
  {
    KyrOrxTransaction transaction(0x40000, nullptr);
    ASSERT_EQ(op->Run(), 0);
  }
  const Steps before = services_.Between("callback", "+techno_run_topoperator");
  const Steps expected = {"_BeforeRun_AllowMultiRun", "_BeforeRun_Check", "+_BeforeRun_Check",
                          "+BeforeRun_ContextFR"};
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
  inner->AddInputBody(body_, KyrTopCheckJournalType(32));
  outer->AddInputBody(body_, KyrTopCheckJournalType(32));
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
  EXPECT_EQ(count("+KyrOrxUnsmartGeometryChecker"), 1);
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
  EXPECT_EQ(services_.steps, Steps({"callback", "_BeforeRun_AllowMultiRun", "+DecorateForTests"}));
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

TEST_F(KyrTopRunSequences, HandledLabels_EqualToTheFactorysRunNoEngine) {
  TestOperator* op = MakeOperator();
  services_.handledByFactory = 273;
  op->Ext()->SetOrxAttributeManagingStatus(273);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(services_.Has("_AfterRun_QZ7_OrxAttributePropagation"));
  EXPECT_FALSE(services_.Has("+KyrTopOrxAttributePropagatorEngine"));
  services_.steps.clear();
  op->Ext()->SetOrxAttributeManagingStatus(256);  // the operator now handles 1 and 16 only
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(services_.Has("+KyrTopOrxAttributePropagatorEngine"));
  op->Release();
}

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
  op->Ext()->AfterRun(1, 0, row.depth);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(text.find("KyrOrxUnsmartGeometryChecker") != std::string::npos, row.banner) << text;
  if (row.idLine) {
    EXPECT_NE(text.find(row.idLine), std::string::npos) << text;
  } else {
    EXPECT_EQ(text.find("Operator ID"), std::string::npos) << text;
  }
  EXPECT_EQ(services_.Has("+KyrOrxUnsmartGeometryChecker"), row.checker);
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

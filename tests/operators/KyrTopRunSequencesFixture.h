#pragma once
// The fixture of the tests of the run sequences: a recording double of the run-sequence
// services, a test operator whose run gives a result, and the fixture that makes them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopMultiResult.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTransaction.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopMultiResult.h"
#include "KyrTopOperator.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"
#include "OrxDqnBeforeRunCallback.h"
#include "jur/NuxNode.h"

namespace KyrTopRunSequencesTesting {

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
    traceAtRun = GetRunTrace() ? GetRunTrace()->GetCategory() + ":" + GetRunTrace()->GetName() : "";
    KyrTopOperator* op = GetTopOperator();
    journalItemsAtStart = op->GetJournal() ? op->GetJournal()->GetNumberOfChildren() : -1;
    if (duringRun) duringRun();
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
  using KyrExtTopOperator::_AfterRun_FootPrint;
  using KyrExtTopOperator::_AfterRun_QZ7_ReOrder;
  using KyrExtTopOperator::_BeforeRun_Check;
  using KyrExtTopOperator::_BeforeRun_EmptyJournalCheck;

  Outcome outcome = Outcome::kSuccess;
  std::function<void()> duringRun;  // called at the start of the run's work (a nested run, say)
  KyrBody* body = nullptr;
  bool vobSupported = true;
  int runs = 0;
  KyrBody* resultAtStart = nullptr;
  int journalItemsAtStart = -1;
  std::string traceAtRun;  // "category:name" of the run trace during the run, empty without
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

// A debug switch set for one test: debugging is made available and every value read once is
// forgotten, so that the next read sees the switch; both are undone at the end.
class ScopedDebugSwitch {
 public:
  ScopedDebugSwitch(const char* name, const char* value) : name_(name) {
    setenv(name, value, 1);
    KyrOrxDebugAvailableHooks::Force(1);
    KyrReadOnceHooks::ForgetAll();
  }
  ~ScopedDebugSwitch() {
    unsetenv(name_);
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrReadOnceHooks::ForgetAll();
  }

 private:
  const char* name_;
};

// A multi-result run giving the test's bodies, each with a journal that keeps the cells named
// for it (an empty journal when none).
class MultiExtension : public KyrExtTopMultiResult {
 public:
  int RunOperator() override {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      auto* journal = new KyrOrxJournalList(GetTopData().GetSoftwareConfiguration());
      if (kept[i]) journal->ReportKeeping(kept[i]);
      KyrBody* body = bodies[i];
      AddResults(&body, &journal, 1);
    }
    return 0;
  }
  bool IsVoBSupported() override { return false; }
  std::vector<KyrBody*> bodies;
  std::vector<KyrIOrxObject*> kept;
};

class MultiOperator : public KyrTopMultiResult {
 public:
  MultiOperator(KyrGeoFactory* factory, const KyrTopData& data, MultiExtension* ext)
      : KyrTopMultiResult(true, factory, &data, KyrBodyFreezeMode_Off, ext, "MultiTestOperator") {}
};

}  // namespace KyrTopRunSequencesTesting

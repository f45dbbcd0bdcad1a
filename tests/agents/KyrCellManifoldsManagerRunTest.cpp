// The runs of the cell-manifolds manager on a box's body: the checks that end a run before its
// agents, the steps that meet agents not built yet, the agent loop over a live body (order,
// snapshot, failures, errors, progress), the hand-over of the journal of cell manifolds and its
// creation orders, the not-up-to-date bookkeeping and the group run.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrAPTracker.h"
#include "KyrCanonicAdvancedRecognizer.h"
#include "KyrCellFollower.h"
#include "KyrCellManifoldCreator.h"
#include "KyrCellManifoldGroupSplitterSCrt.h"
#include "KyrCellManifoldsManagerFixture.h"
#include "KyrCylinder.h"
#include "KyrDMAgentContext.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrDraftSurface.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrManifoldGroupCarrier.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxInterruptError.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxOutput.h"
#include "KyrOrxProgressBar.h"
#include "KyrPlane.h"
#include "KyrSharedManifoldAgent.h"
#include "KyrTabulatedCylinder.h"
#include "KyrTestRecordingProgressBar.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoProjectPilot.h"
#include "KyrtfoUtilTrace.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGMSPDConvergenceCMCreation.h"
#include "live/KyrGMSplitterSwitches.h"
#include "live/KyrManifoldGroups.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);

// The items of `journal`, in order, after packing a copy.
std::vector<int> ItemTypes(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items, true);
  std::vector<int> types;
  for (KyrOrxJournalItem* item : items) types.push_back(item->GetType());
  return types;
}

class KyrCellManifoldsManagerRunTest : public KyrCellManifoldsManagerTest {
 protected:
  // The live body of the output and the agent context, as the run makes them before its agents.
  KyrDMAgentContext* PrepareLiveBody() {
    EXPECT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
    return Impl()->CreateAgentContext();
  }
};

// ---- Checks that end a run before the agents.

TEST_F(KyrCellManifoldsManagerRunTest, NothingToDo_AnswersOneAndMakesNoLiveBody) {
  struct Row {
    const char* name;
    bool outputLive, inputLive, withInput, nullOutput, groupRun;
  };
  const std::vector<Row> rows = {
      {"OutputAlreadyLive", true, true, true, false, false},
      {"NoLiveInput", false, false, true, false, false},
      {"NullOutput", false, true, true, true, false},
      {"GroupRunOutputNotLive", false, true, true, false, true},
      {"GroupRunNoLiveInput", true, false, true, false, true},
  };
  for (const Row& row : rows) {
    KyrGeoFactory factory;
    KyrTestBrep input(factory), output(factory);
    input.MakeClosedCube();
    output.MakeClosedCube();
    if (row.inputLive) KyrLiveBodyOrx::CreateLiveBody(input.BodyItf(), nullptr);
    if (row.outputLive) KyrLiveBodyOrx::CreateLiveBody(output.BodyItf(), nullptr);
    KyrListPtrKyrBody inputs;
    if (row.withInput) inputs.Append(input.BodyItf());
    KyrCellManifoldsManager manager(&factory, &configuration_, inputs,
                                    row.nullOutput ? nullptr : output.BodyItf(), &operatorJournal_);
    KyrCellManifoldsManagerImpl* impl = manager.GetCMManagerImpl();
    const long code = row.groupRun ? impl->CreateImageManifoldGroups(nullptr, false)
                                   : impl->CreateImageManifolds(nullptr, false);
    EXPECT_EQ(code, 1) << row.name;
    EXPECT_EQ(KyrLiveBody::GetLiveBody(output.BodyItf()) != nullptr, row.outputLive) << row.name;
    // The public run reports no failure for a run that had nothing to do.
    KyrOrxJournalList journal;
    EXPECT_EQ(row.groupRun ? manager.CreateImageManifoldGroups(&journal, false)
                           : manager.CreateImageManifolds(&journal),
              0)
        << row.name;
    EXPECT_EQ(ItemTypes(journal).size(), 0u) << row.name;
  }
}

// ---- Steps that call agents other parts of the library build.

TEST_F(KyrCellManifoldsManagerRunTest, MandatoryAgents_RunThroughToTheNameCarrier) {
  MakeManager(KyrListPtrKyrBody());
  // With the canonic recognizer mode on (the default), the manager takes a canonic advanced
  // recognizer and goes on to the group agents and the name carrier.
  EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(manager_->CreateImageManifolds(nullptr), 0); }), "");
  ASSERT_NE(Impl()->GetCanonicRecognizer(), nullptr);
  EXPECT_NE(dynamic_cast<KyrCanonicAdvancedRecognizer*>(Impl()->GetCanonicRecognizer()), nullptr);
  // The make-live run makes the live body.
  EXPECT_NE(OutputLive(), nullptr);
  DropManagerAndOutputLive();
  // Without the canonic recognizer the road runs through as well, with no canonic recognizer.
  MakeManager(KyrListPtrKyrBody());
  Impl()->SetCanonicRecognizerMode(false);
  EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(manager_->CreateImageManifolds(nullptr), 0); }), "");
  EXPECT_NE(OutputLive(), nullptr);
  DropManagerAndOutputLive();

  // A null input entry is no input body: the run goes on as without inputs.
  KyrListPtrKyrBody nullEntry;
  nullEntry.Append(nullptr);
  manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, KyrListPtrKyrBody(),
                                             nullEntry, output_.BodyItf(), &operatorJournal_));
  EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(manager_->CreateImageManifolds(nullptr), 0); }), "");
  EXPECT_NE(OutputLive(), nullptr);
  DropManagerAndOutputLive();

  // With an input the shared agent comes first; the road then goes past the canonic recognizer
  // to the name carrier too.
  MakeManager(LiveInput());
  EXPECT_EQ(OwedMemberMetBy([&] { manager_->CreateImageManifolds(nullptr); }), "");
  KyrListPtrKyrDeclarativeManifoldAgent made;
  manager_->GetDeclarativeManifoldAgents(made);
  ASSERT_GE(made.Size(), 1);
  EXPECT_NE(dynamic_cast<KyrSharedManifoldAgent*>(made[1]), nullptr) << "the shared agent first";

  // The group run on a live output adds the group carrier and runs it.
  KyrLiveBodyOrx::CreateLiveBody(output_.BodyItf(), nullptr);
  MakeManager(LiveInput());
  ForgetOwedMembersMet();
  manager_->CreateImageManifoldGroups(nullptr, false);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_NE(Impl()->GetCellManifoldGroupCarrier(), nullptr);
  ForgetOwedMembersMet();
}

TEST_F(KyrCellManifoldsManagerRunTest, ManifoldGroupCarrier_OnlyForInputsWithManifoldGroups) {
  MakeManager(KyrListPtrKyrBody());
  EXPECT_EQ(Impl()->AddManifoldGroupCarrier(), 0);
  MakeManager(LiveInput());
  EXPECT_EQ(Impl()->AddManifoldGroupCarrier(), 0);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(input_.BodyItf());
  KyrListPtrKyrCell cells;
  cells.Append(dynamic_cast<KyrCell*>(inputSolid_.faces[0]->GetInterface()));
  KyrListPtrKyrCellManifold representation;
  representation.Append(live->CreateCellManifold(cells));
  KyrDatumManifold* datum = live->CreateDatumManifold();
  datum->Init(representation);
  KyrListPtrKyrDeclarativeManifold members, contexts;
  members.Append(representation[1]->GetDeclarativeManifold());
  ASSERT_NE(live->CreateContextualManifoldGroup(members, nullptr, contexts, nullptr), nullptr);
  ForgetOwedMembersMet();
  EXPECT_EQ(Impl()->AddManifoldGroupCarrier(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  Impl()->GetDeclarativeManifoldAgents(agents);
  ASSERT_EQ(agents.Size(), 1);
  EXPECT_NE(dynamic_cast<KyrManifoldGroupCarrier*>(agents[1]), nullptr);
  ForgetOwedMembersMet();
}

TEST_F(KyrCellManifoldsManagerRunTest, SplitterAgent_OnlyForTheCartonApplication) {
  struct Row {
    const char* name;
    bool splitterMode, enhancement, remove;
    int application;
    bool splitter;
  };
  const std::vector<Row> rows = {
      {"ModeAndCarton", true, false, false, 9, true},
      {"EnhancementAndCarton", false, true, false, 9, true},
      {"ModeNotCarton", true, false, false, 1, false},
      {"NoModeCarton", false, false, false, 9, false},
      {"Removed", true, true, true, 9, false},
  };
  for (const Row& row : rows) {
    MakeManager(KyrListPtrKyrBody());
    if (row.splitterMode) manager_->SetSplitterMode(2);
    manager_->SetDeclarativeApplication(row.application);
    SetSplitterEnhancementForCarton(row.enhancement);
    SetSplitterRemoveSPDSHM(row.remove);
    // The road goes past the canonic recognizer to the name carrier and the end of the run.
    EXPECT_EQ(OwedMemberMetBy([&] { manager_->CreateImageManifolds(nullptr); }), "") << row.name;
    KyrListPtrKyrDeclarativeManifoldAgent agents;
    manager_->GetDeclarativeManifoldAgents(agents);
    KyrDeclarativeManifoldAgent* splitter = nullptr;
    for (int i = 1; i <= agents.Size(); ++i)
      if (dynamic_cast<KyrCellManifoldGroupSplitterSCrt*>(agents[i])) splitter = agents[i];
    EXPECT_EQ(splitter != nullptr, row.splitter) << row.name;
    if (splitter) {
      EXPECT_EQ(
          dynamic_cast<KyrCellManifoldGroupSplitterSCrt*>(splitter)->GetContextualSplitterMode(),
          row.splitterMode ? 2 : 0)
          << row.name;
    }
    DropManagerAndOutputLive();
  }
  SetSplitterEnhancementForCarton(false);
  SetSplitterRemoveSPDSHM(false);
  ForgetOwedMembersMet();
}

// ---- The agent loop on the live body.

TEST_F(KyrCellManifoldsManagerRunTest, Agents_RunInPriorityOrderOnTheRunContext) {
  MakeManager(LiveInput());
  KyrManagerTestAgent* late = Add("late", 9);
  KyrManagerTestAgent* maker = Add("maker", 2);
  maker->work_ = [&](KyrManagerTestAgent& agent) {
    MakeFaceManifolds(agent);
    // An agent added during the run is not run.
    Add("added", 20);
  };
  KyrDMAgentContext* context = PrepareLiveBody();
  KyrOrxJournalList journal;
  EXPECT_EQ(Impl()->RunAgentsOnLiveBody(&journal, false, context), 0);
  EXPECT_EQ(trace_, (std::vector<std::string>{"maker", "late"}));
  EXPECT_EQ(maker->seenContext_, context);
  EXPECT_EQ(late->seenJournal_, Impl()->GetCellManifoldJournal());
  // The live body holds a cell manifold for each face of the box, and passed its check.
  ASSERT_NE(OutputLive(), nullptr);
  KyrListPtrKyrCellManifold manifolds;
  OutputLive()->GetCellManifolds(manifolds, 2);
  EXPECT_EQ(manifolds.Size(), 6);
  // The caller's journal receives the six creations.
  EXPECT_EQ(ItemTypes(journal), std::vector<int>(6, 21));
  // The context belongs to the run, which deleted it; the agents forget nothing else.
  EXPECT_EQ(manager_->GetOutputLiveBody(), OutputLive());
}

TEST_F(KyrCellManifoldsManagerRunTest, Agents_FailureRules) {
  struct Row {
    const char* name;
    long code;
    bool allowedToFail, brepToDRep;
    long runCode;
    bool secondRuns, liveBodyKept;
  };
  const std::vector<Row> rows = {
      {"Success", 0, false, false, 0, true, true},
      {"AllowedToFail", -1, true, false, 0, true, true},
      {"NotAllowed", -1, false, false, kFail, false, false},
      {"NotAllowedBRepToDRep", -1, false, true, 0, true, true},
      {"PositiveIsNoFailure", 1, false, false, 0, true, true},
  };
  for (const Row& row : rows) {
    trace_.clear();
    KyrGeoFactory factory;
    KyrTestBrep output(factory);
    output.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory, &configuration_, KyrListPtrKyrBody(),
                                               output.BodyItf(), &operatorJournal_));
    KyrManagerTestAgent* first = Add("first", 1);
    first->code_ = row.code;
    first->allowedToFail_ = row.allowedToFail;
    first->work_ = MakeFaceManifolds;
    Add("second", 2);
    manager_->SetBRepToDRepMode(row.brepToDRep);
    KyrDMAgentContext* context = PrepareLiveBody();
    KyrOrxJournalList journal;
    EXPECT_EQ(Impl()->RunAgentsOnLiveBody(&journal, false, context), row.runCode) << row.name;
    EXPECT_EQ(trace_.size() == 2, row.secondRuns) << row.name;
    EXPECT_EQ(KyrLiveBody::GetLiveBody(output.BodyItf()) != nullptr, row.liveBodyKept) << row.name;
    // A failed run hands no journal over.
    EXPECT_EQ(ItemTypes(journal).size(), row.runCode == 0 ? 6u : 0u) << row.name;
  }
}

TEST_F(KyrCellManifoldsManagerRunTest, Agents_ErrorIsFilteredAndFailsTheRun) {
  MakeManager(LiveInput());
  KyrManagerTestAgent* thrower = Add("thrower", 1);
  thrower->work_ = [](KyrManagerTestAgent&) {
    KYR_THROW(KyrTopOpInError("TopOpInAnyError", "KyrTopologicalOperators"));
  };
  Add("after", 2);
  KyrDMAgentContext* context = PrepareLiveBody();
  EXPECT_EQ(Impl()->RunAgentsOnLiveBody(nullptr, false, context), kFail);
  EXPECT_EQ(trace_, std::vector<std::string>{"thrower"});
  EXPECT_EQ(OutputLive(), nullptr);
}

// Errors the filter leaves (no more memory, an interruption) end the run and reach the caller
// with their own class; the agents after it do not run.
TEST_F(KyrCellManifoldsManagerRunTest, Agents_ErrorLeftByTheFilterReachesTheCaller) {
  struct Row {
    const char* name;
    std::function<void()> raise;
  };
  const std::vector<Row> rows = {
      {"no more memory", [] { KYR_THROW(KyrOrxNoMoreMemory()); }},
      {"interruption", [] { KYR_THROW(KyrInputError("MathInteruptedOperator_ERR_110")); }},
  };
  for (const Row& row : rows) {
    MakeManager(LiveInput());
    trace_.clear();
    KyrManagerTestAgent* thrower = Add("thrower", 1);
    thrower->work_ = [&row](KyrManagerTestAgent&) { row.raise(); };
    Add("after", 2);
    KyrDMAgentContext* context = PrepareLiveBody();
    std::string stop;
    try {
      Impl()->RunAgentsOnLiveBody(nullptr, false, context);
    } catch (const KyrOrxNoMoreMemory& error) {
      stop = error.ClassName();
    } catch (const KyrInputError& error) {
      stop = error.GetMessageId();
    }
    EXPECT_EQ(stop, std::string(row.name) == "interruption" ? "MathInteruptedOperator_ERR_110"
                                                            : "KyrOrxNoMoreMemory")
        << row.name;
    EXPECT_EQ(trace_, std::vector<std::string>{"thrower"}) << row.name;
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
  }
}

// A member owed that an agent meets is never taken for a failure of the agent.
TEST_F(KyrCellManifoldsManagerRunTest, Agents_OwedMemberMetByAnAgentIsNotSwallowed) {
  MakeManager(LiveInput());
  KyrManagerTestAgent* thrower = Add("thrower", 1);
  thrower->work_ = [](KyrManagerTestAgent&) { KYR_NOT_YET_BUILT("KyrTestOwed::Member"); };
  Add("after", 2);
  KyrDMAgentContext* context = PrepareLiveBody();
  EXPECT_EQ(OwedMemberMetBy([&] { Impl()->RunAgentsOnLiveBody(nullptr, false, context); }),
            "KyrTestOwed::Member");
  EXPECT_EQ(trace_, std::vector<std::string>{"thrower"});
}

// A progress bar that raises an interruption when the manager sets its progress.
class KyrInterruptingProgressBar : public KyrOrxProgressBar {
 public:
  bool SetProgress(double from, double to, int step, const char* text) override {
    if (from == 50.0 && to == 100.0) KYR_THROW(KyrOrxInterruptError());
    return KyrOrxProgressBar::SetProgress(from, to, step, text);
  }
};

// An error raised by the manager's progress ends the run without filtering and reaches the
// caller.
TEST_F(KyrCellManifoldsManagerRunTest, Agents_ErrorOfTheProgressReachesTheCaller) {
  MakeManager(LiveInput());
  KyrInterruptingProgressBar bar;
  manager_->SetProgressBar(&bar);
  Add("a1", 1);
  Add("a2", 2);
  Add("a3", 3);
  Add("a4", 4);
  KyrDMAgentContext* context = PrepareLiveBody();
  EXPECT_THROW(Impl()->RunAgentsOnLiveBody(nullptr, false, context), KyrOrxInterruptError);
  EXPECT_EQ(trace_, (std::vector<std::string>{"a1", "a2"}));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A progress bar that meets a member owed when the manager sets its progress.
class KyrOwedProgressBar : public KyrOrxProgressBar {
 public:
  bool SetProgress(double from, double to, int step, const char* text) override {
    if (from == 50.0 && to == 100.0) KYR_NOT_YET_BUILT("KyrTestOwed::Progress");
    return KyrOrxProgressBar::SetProgress(from, to, step, text);
  }
};

// A member owed that the manager's progress meets reaches the caller as it is, and the run's
// agent context goes with the run (the leak check of the sanitizer build watches it).
TEST_F(KyrCellManifoldsManagerRunTest, Agents_OwedMemberMetByTheProgressEndsTheRun) {
  MakeManager(LiveInput());
  KyrOwedProgressBar bar;
  manager_->SetProgressBar(&bar);
  Add("a1", 1);
  Add("a2", 2);
  KyrDMAgentContext* context = PrepareLiveBody();
  EXPECT_EQ(OwedMemberMetBy([&] { Impl()->RunAgentsOnLiveBody(nullptr, false, context); }),
            "KyrTestOwed::Progress");
  EXPECT_EQ(trace_, (std::vector<std::string>{"a1"}));
  manager_->SetProgressBar(nullptr);
}

// However the run ends, the agents it ran are left without its agent context, which the run
// deleted: what they answer through a context afterwards is what they answer without one.
TEST_F(KyrCellManifoldsManagerRunTest, Agents_LeftWithoutTheDeletedContextHoweverTheRunEnds) {
  struct Row {
    const char* name;
    std::function<void(KyrManagerTestAgent&)> first;
    KyrOrxProgressBar* bar;
    bool raises, secondRuns;
  };
  KyrInterruptingProgressBar interrupting;
  KyrOwedProgressBar owed;
  const std::vector<Row> rows = {
      {"through", nullptr, nullptr, false, true},
      {"failure not allowed",
       [](KyrManagerTestAgent& agent) {
         agent.code_ = -1;
         agent.allowedToFail_ = false;
       },
       nullptr, false, false},
      {"error the filter flushes",
       [](KyrManagerTestAgent&) {
         KYR_THROW(KyrTopOpInError("TopOpInAnyError", "KyrTopologicalOperators"));
       },
       nullptr, false, false},
      {"error the filter leaves", [](KyrManagerTestAgent&) { KYR_THROW(KyrOrxNoMoreMemory()); },
       nullptr, true, false},
      {"member owed by an agent",
       [](KyrManagerTestAgent&) { KYR_NOT_YET_BUILT("KyrTestOwed::Member"); }, nullptr, true,
       false},
      {"error of the progress", nullptr, &interrupting, true, false},
      {"member owed by the progress", nullptr, &owed, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeManager(LiveInput());
    trace_.clear();
    if (row.bar) manager_->SetProgressBar(row.bar);
    KyrManagerTestAgent* first = Add("first", 1);
    KyrManagerTestAgent* second = Add("second", 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    if (row.first) first->work_ = row.first;
    KyrDMAgentContext* context = PrepareLiveBody();
    const std::string stop =
        RunStopOf([&] { Impl()->RunAgentsOnLiveBody(nullptr, false, context); });
    EXPECT_EQ(!stop.empty(), row.raises) << stop;
    EXPECT_EQ(first->seenContext_, context);
    EXPECT_EQ(trace_.size() == 2, row.secondRuns);
    for (KyrManagerTestAgent* agent : {first, second}) {
      SCOPED_TRACE(agent->Name());
      EXPECT_EQ(agent->GetAgentContext(), nullptr);
      EXPECT_EQ(agent->GetOriginalBodyForKeepManifolds(), nullptr);
      EXPECT_EQ(agent->GetDeclarativeOperatorsBridge(), nullptr);
    }
    manager_->SetProgressBar(nullptr);
  }
}

TEST_F(KyrCellManifoldsManagerRunTest, Agents_LiveBodyCheckFailsTheRunUnlessSkipped) {
  // The checker runs while the face-editing layer's DRep-checker level (project 5) is on; the
  // faces of a live body without cell manifolds fail it.
  const auto checkerProject = static_cast<KyrtfoProjectPilot::ProjectName>(5);
  SetTFOProjectLevel(checkerProject, 1);
  struct Row {
    bool skip, faceManifolds;
    long code;
  };
  for (const Row& row : {Row{false, false, kFail}, Row{true, false, 0}, Row{false, true, 0}}) {
    KyrGeoFactory factory;
    KyrTestBrep output(factory);
    output.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory, &configuration_, KyrListPtrKyrBody(),
                                               output.BodyItf(), &operatorJournal_));
    KyrManagerTestAgent* agent = Add("agent", 1);
    if (row.faceManifolds) agent->work_ = MakeFaceManifolds;
    KyrDMAgentContext* context = PrepareLiveBody();
    EXPECT_EQ(Impl()->RunAgentsOnLiveBody(nullptr, row.skip, context), row.code)
        << row.skip << row.faceManifolds;
    // The check leaves the live body in place.
    EXPECT_NE(KyrLiveBody::GetLiveBody(output.BodyItf()), nullptr);
  }
  SetTFOProjectToDefaultLevel(checkerProject);
}

TEST_F(KyrCellManifoldsManagerRunTest, Agents_FailedLiveBodyCheckBeepsWhenTheBeepIsOn) {
  // The beep follows the check alone: it sounds on a failed check even when the caller skips the
  // check for the run's code, and never on a live body that passes.
  const auto checkerProject = static_cast<KyrtfoProjectPilot::ProjectName>(5);
  SetTFOProjectLevel(checkerProject, 1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  struct Row {
    const char* name;
    bool beep, skip, faceManifolds, groupRun;
    long code;
    bool beeps;
  };
  const Row rows[] = {
      {"FailedCheck", true, false, false, false, kFail, true},
      {"FailedCheckSkipped", true, true, false, false, 0, true},
      {"PassedCheck", true, false, true, false, 0, false},
      {"BeepOff", false, false, false, false, kFail, false},
      {"GroupRunFailedCheckSkipped", true, true, false, true, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetTFOTraceBeep(row.beep ? 1 : 0);
    KyrGeoFactory factory;
    KyrTestBrep output(factory);
    output.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory, &configuration_, KyrListPtrKyrBody(),
                                               output.BodyItf(), &operatorJournal_));
    KyrManagerTestAgent* agent = Add("agent", 1);
    if (row.faceManifolds) agent->work_ = MakeFaceManifolds;
    KyrDMAgentContext* context = PrepareLiveBody();
    KyrOrxOutput::GetOut().ClearText();
    const long code = row.groupRun ? Impl()->RunGroupAgents(nullptr, row.skip, context)
                                   : Impl()->RunAgentsOnLiveBody(nullptr, row.skip, context);
    EXPECT_EQ(code, row.code);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    EXPECT_EQ(text.find("Beep\a\n") != std::string::npos, row.beeps) << text;
  }
  SetTFOTraceBeep(0);
  KyrOrxOutput::GetOut().ClearText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  SetTFOProjectToDefaultLevel(checkerProject);
}

// The performance tracker on, in console mode on a still clock, for one test.
class TrackerOn {
 public:
  TrackerOn() {
    KyrAPTracker::Reset();
    KyrAPTracker::SetReadingSource([](unsigned& processor, unsigned& elapsed) {
      processor = 0;
      elapsed = 0;
    });
    KyrAPTSetConsole(1);
    KyrAPTSetDepth(2);
    KyrAPTSetActivation(1);
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  ~TrackerOn() {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrAPTSetActivation(0);
    KyrAPTSetConsole(0);
    KyrAPTracker::Reset();
    KyrAPTracker::SetReadingSource(nullptr);
  }
  // The status and name of each step written so far (the last two fields of its line).
  static std::vector<std::string> Steps() {
    std::vector<std::string> lines;
    std::istringstream in(KyrOrxOutput::GetOut().GetText());
    for (std::string line; std::getline(in, line);)
      if (line.rfind("CPU : ", 0) == 0)
        lines.push_back(line.substr(line.rfind(" | ", line.rfind(" | ") - 1) + 3));
    return lines;
  }
};

// With the performance tracker on, each agent run is a step named after the agent's
// attribute name, closed as failed for a failing status and for an agent that raised.
TEST_F(KyrCellManifoldsManagerRunTest, Agents_OneTrackerStepEach) {
  TrackerOn tracker;
  MakeManager(LiveInput());
  KyrManagerTestAgent* maker = Add("maker", 1);
  maker->work_ = MakeFaceManifolds;
  KyrManagerTestAgent* failing = Add("failing", 2);
  failing->code_ = -1;
  KyrManagerTestAgent* thrower = Add("thrower", 3);
  thrower->work_ = [](KyrManagerTestAgent&) {
    KYR_THROW(KyrTopOpInError("TopOpInAnyError", "KyrTopologicalOperators"));
  };
  KyrDMAgentContext* context = PrepareLiveBody();
  EXPECT_EQ(Impl()->RunAgentsOnLiveBody(nullptr, false, context), kFail);
  EXPECT_EQ(trace_, (std::vector<std::string>{"maker", "failing", "thrower"}));
  EXPECT_EQ(KyrAPTGetLevel(), -1) << "every step is closed";
  EXPECT_EQ(TrackerOn::Steps(),
            (std::vector<std::string>{"OK | KyrTestRunAgent", "KO | KyrTestRunAgent",
                                      "KO | KyrTestRunAgent"}));
}

// The make-live run is a tracker section holding the one before the agents: a run that ends
// before its agents closes both as failed; a run that goes through closes both as succeeded.
TEST_F(KyrCellManifoldsManagerRunTest, MakeLive_TrackerSections) {
  {
    TrackerOn tracker;
    MakeManager(KyrListPtrKyrBody());
    KyrLiveBodyOrx::CreateLiveBody(output_.BodyItf(), nullptr);  // already live: nothing to do
    EXPECT_EQ(Impl()->CreateImageManifolds(nullptr, false), 1);
    EXPECT_EQ(KyrAPTGetLevel(), -1);
    EXPECT_EQ(TrackerOn::Steps(), (std::vector<std::string>{"KO | CreateManifolds_BeforeAgent",
                                                            "KO | CreateManifolds"}));
  }
  {
    TrackerOn tracker;
    KyrGeoFactory factory;
    KyrTestBrep output(factory);
    output.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory, &configuration_, KyrListPtrKyrBody(),
                                               output.BodyItf(), &operatorJournal_));
    Impl()->SetCanonicRecognizerMode(false);
    EXPECT_EQ(RunStopOf([&] { EXPECT_EQ(manager_->CreateImageManifolds(nullptr), 0); }), "");
    EXPECT_EQ(KyrAPTGetLevel(), -1) << "every section closed";
    const std::vector<std::string> steps = TrackerOn::Steps();
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps.front(), "OK | CreateManifolds_BeforeAgent") << "the road reaches the agents";
    EXPECT_EQ(steps.back(), "OK | CreateManifolds");
    manager_.reset();
  }
}

// The creator with its protected per-domain step opened to the test.
class OpenCreator : public KyrCellManifoldCreator {
 public:
  void PerDomain(KyrDomain* domain, KyrListPtrKyrCell& cells, int dimension,
                 KyrListPtrKyrCellManifold& created) {
    CreateCellManifolds(this, domain, cells, dimension, created);
  }
};

// The creator's face-grouping rules opened to the test.
class RulesCreator : public KyrCellManifoldCreator {
 public:
  using KyrCellManifoldCreator::CheckNoPropagationBetweenPlanAndCylinder;
  using KyrCellManifoldCreator::ForbidPropagationForCarton;
};

// A draft surface drafted from `underlying` (the platform makes none), laid on `plane` for its
// geometry.
class DraftOver : public KyrTestOnPlane<KyrDraftSurface> {
 public:
  DraftOver(KyrOrxContainer* container, KyrSurface* plane, KyrSurface* underlying)
      : KyrTestOnPlane<KyrDraftSurface>(container, plane),
        underlying_(underlying ? underlying : this) {}
  KyrDraftDefinition* NewDraftDefinition() const override { return nullptr; }
  KyrSurface* GetUnderlyingSurface() override { return underlying_; }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }

 private:
  KyrSurface* underlying_;
};

// Faces 0 to 3 of the output box: 0 and 1 keep their planes, 2 is drafted from a plane, 3 from
// a cylinder. A draft counts as planar by the surface it is drafted from; planes mixed with
// other faces leave the start face alone; in cutting mode, two faces on one surface do too.
// In the carton application a face whose surface is built on a plane or a cylinder does not
// grow; out of it, or without a face, every face may.
TEST_F(KyrCellManifoldsManagerRunTest, Creator_PlanarFacesAndCartonRulesSeeThroughDrafts) {
  MakeManager(LiveInput());
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  KyrCylinder* cylinder = factory_.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 2.0);
  ASSERT_NE(cylinder, nullptr);
  auto* fromPlane = new DraftOver(&factory_, plane, plane);
  auto* fromCylinder = new DraftOver(&factory_, plane, cylinder);
  auto* onItself = new DraftOver(&factory_, plane, nullptr);
  std::vector<KyrFace*> faces;
  std::vector<KyrSurface*> kept;
  std::vector<short> senses;
  for (int i = 0; i < 5; ++i) {
    faces.push_back(
        dynamic_cast<KyrFace*>(outputSolid_.faces[static_cast<size_t>(i)]->GetInterface()));
    ASSERT_NE(faces.back(), nullptr);
    short sense = 1;
    kept.push_back(faces.back()->GetSurface(&sense));
    senses.push_back(sense);
  }
  faces[2]->SetSurface(fromPlane, 1);
  faces[3]->SetSurface(fromCylinder, 1);
  faces[4]->SetSurface(onItself, 1);
  RulesCreator creator;
  creator.SetCellManifoldsManager(manager_.get());
  struct Row {
    const char* name;
    std::vector<int> faces;
    bool cutting;
    size_t left;
  };
  for (const Row& row : {Row{"two planes", {0, 1}, false, 2},
                         Row{"a plane and a draft from a plane", {0, 2}, false, 2},
                         Row{"a plane and a draft from a cylinder", {0, 3}, false, 1},
                         Row{"no planar face", {3, 4}, false, 2},
                         Row{"distinct planes while cutting", {0, 1, 2}, true, 3}}) {
    SCOPED_TRACE(row.name);
    creator.SetCellManifoldsCuttingMode(row.cutting);
    KyrListPtrKyrFace list;
    for (int i : row.faces) list.Append(faces[static_cast<size_t>(i)]);
    creator.CheckNoPropagationBetweenPlanAndCylinder(list,
                                                     faces[static_cast<size_t>(row.faces[0])]);
    EXPECT_EQ(static_cast<size_t>(list.Size()), row.left);
    if (row.left == 1) {
      EXPECT_EQ(list[1], faces[static_cast<size_t>(row.faces[0])]);
    }
  }
  faces[1]->SetSurface(fromPlane, 1);
  KyrListPtrKyrFace twice;
  twice.Append(faces[1]);
  twice.Append(faces[2]);
  creator.SetCellManifoldsCuttingMode(true);
  creator.CheckNoPropagationBetweenPlanAndCylinder(twice, faces[2]);
  ASSERT_EQ(twice.Size(), 1) << "one surface under two faces while cutting";
  EXPECT_EQ(twice[1], faces[2]);
  creator.SetCellManifoldsCuttingMode(false);
  faces[1]->SetSurface(kept[1], senses[1]);

  EXPECT_FALSE(creator.ForbidPropagationForCarton(faces[0])) << "not the carton application";
  Impl()->SetDeclarativeApplication(9);
  EXPECT_TRUE(creator.ForbidPropagationForCarton(faces[0]));
  EXPECT_TRUE(creator.ForbidPropagationForCarton(faces[2]));
  EXPECT_TRUE(creator.ForbidPropagationForCarton(faces[3]));
  EXPECT_FALSE(creator.ForbidPropagationForCarton(faces[4]));
  EXPECT_FALSE(creator.ForbidPropagationForCarton(nullptr));
  for (size_t i = 2; i < 5; ++i) faces[i]->SetSurface(kept[i], senses[i]);
}

// A tabulated cylinder swept along z over the plane's geometry (the platform makes none).
class SweptOver : public KyrTestOnPlane<KyrTabulatedCylinder> {
 public:
  using KyrTestOnPlane<KyrTabulatedCylinder>::KyrTestOnPlane;
  void GetDirection(KyrMathVector& direction) const override { direction = KyrMathVector(0, 0, 1); }
};

// In the carton application, a face on a tabulated cylinder (built on no plane nor cylinder)
// does not grow only while the model interfaces' convergence switch is on.
TEST_F(KyrCellManifoldsManagerRunTest, Creator_CartonTabulatedCylinderFollowsTheSwitch) {
  MakeManager(LiveInput());
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  auto* swept = new SweptOver(&factory_, plane);
  auto* face = dynamic_cast<KyrFace*>(outputSolid_.faces[0]->GetInterface());
  ASSERT_NE(face, nullptr);
  short sense = 1;
  KyrSurface* kept = face->GetSurface(&sense);
  face->SetSurface(swept, 1);
  RulesCreator creator;
  creator.SetCellManifoldsManager(manager_.get());
  Impl()->SetDeclarativeApplication(9);
  ForgetOwedMembersMet();
  EXPECT_FALSE(creator.ForbidPropagationForCarton(face)) << "the switch is off";
  SetSPDConvergenceCMCreation(1);
  EXPECT_TRUE(creator.ForbidPropagationForCarton(face));
  SetSPDConvergenceCMCreation(0);
  EXPECT_TRUE(NoOwedMemberMet());
  face->SetSurface(kept, sense);
}

// A move of whole domains gives each cell manifold of the input live body one cell manifold on
// the images of its cells, recorded as its image; the per-domain creation then ends.
TEST_F(KyrCellManifoldsManagerRunTest, Creator_FullDomainMoveCarriesEachInputCellManifold) {
  MakeManager(LiveInput());
  KyrLiveBody* inputLive = KyrLiveBody::GetLiveBody(input_.BodyItf());
  for (size_t i = 0; i < inputSolid_.faces.size(); ++i) {
    KyrListPtrKyrCell one;
    one.Append(static_cast<KyrCell*>(inputSolid_.faces[i]->GetInterface()));
    ASSERT_NE(inputLive->CreateCellManifold(one), nullptr);
    KyrListPtrKyrIOrxObject from, to;
    from.Append(static_cast<KyrIOrxObject*>(inputSolid_.faces[i]->GetInterface()));
    to.Append(static_cast<KyrIOrxObject*>(outputSolid_.faces[i]->GetInterface()));
    operatorJournal_.Report(KyrOrxJournal::Modification, from, to);
  }
  KyrDMAgentContext* context = PrepareLiveBody();
  ASSERT_NE(context, nullptr);
  context->SetIsFullDomainMove(true);
  OpenCreator creator;
  creator.SetCellManifoldsManager(manager_.get());
  creator.SetCellManifoldJournal(Impl()->GetCellManifoldJournal());
  creator.SetAgentContext(context);
  KyrCellFollower* follower = Impl()->CreateCellFollower(true);
  creator.SetCellFollower(follower);
  KyrListPtrKyrDomain domains;
  output_.BodyItf()->GetAllDomains(2, 3, domains);
  ASSERT_GE(domains.Size(), 1);
  KyrListPtrKyrCell faces;
  output_.BodyItf()->GetAllCells(faces, 2);
  KyrListPtrKyrCellManifold created;
  creator.PerDomain(domains[1], faces, 2, created);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(created.Size(), 6);
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrCellManifold* holder = OutputLive()->GetCellManifoldFromCell(faces[i]);
    ASSERT_NE(holder, nullptr) << "face " << i;
    EXPECT_NE(created.Locate(holder), 0) << "face " << i;
  }
  EXPECT_EQ(ItemTypes(*Impl()->GetCellManifoldJournal()).size(), 6u);
  delete context;
}

TEST_F(KyrCellManifoldsManagerRunTest, Agents_ProgressInEqualShares) {
  MakeManager(LiveInput());
  KyrRecordingProgressBar bar;
  manager_->SetProgressBar(&bar);
  std::vector<bool> hadBar;
  for (int i = 1; i <= 4; ++i) {
    KyrManagerTestAgent* agent = Add("a" + std::to_string(i), i);
    if (i == 1) agent->work_ = MakeFaceManifolds;
    agent->work_ = [i, &hadBar](KyrManagerTestAgent& a) {
      if (i == 1) MakeFaceManifolds(a);
      hadBar.push_back(a.GetProgressBar() != nullptr);
      a.SetProgress(0.0, 100.0, 0, nullptr);
    };
  }
  KyrDMAgentContext* context = PrepareLiveBody();
  EXPECT_EQ(Impl()->RunAgentsOnLiveBody(nullptr, false, context), 0);
  EXPECT_EQ(hadBar, std::vector<bool>(4, true));
  // Each agent's start of its share, then the manager's progress after it.
  EXPECT_EQ(bar.seen, (std::vector<double>{0, 25, 25, 50, 50, 75, 75, 100}));
}

TEST_F(KyrCellManifoldsManagerRunTest, Journal_ForceCreationOrdersAndCreationNumbers) {
  MakeManager(LiveInput());
  KyrManagerTestAgent* maker = Add("maker", 1);
  maker->work_ = [](KyrManagerTestAgent& agent) {
    MakeFaceManifolds(agent);
    // A modification item, typed as a creation when creation orders are forced.
    KyrListPtrKyrIOrxObject none;
    agent.GetCellManifoldJournal()->ReportUnspecModify(none, none);
  };
  manager_->SetForceCreationOrders(true);
  KyrDMAgentContext* context = PrepareLiveBody();
  KyrOrxJournalList journal;
  EXPECT_EQ(Impl()->RunAgentsOnLiveBody(&journal, false, context), 0);
  EXPECT_EQ(ItemTypes(journal), std::vector<int>(7, 21));

  KyrListPtrKyrCellManifold made;
  maker->GetCreatedCellManifold(made);
  ASSERT_EQ(made.Size(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(manager_->GetCreationOrder(made[i]), 10 + i);
  EXPECT_EQ(manager_->GetCreationOrder(nullptr), -2);
  // Items added after the first question are not seen.
  KyrListPtrKyrCell cells;
  cells.Append(dynamic_cast<KyrCell*>(inputSolid_.faces[0]->GetInterface()));
  KyrCellManifold* late = KyrLiveBody::GetLiveBody(input_.BodyItf())->CreateCellManifold(cells);
  KyrListPtrKyrIOrxObject none;
  auto* info = new KyrOrxJournalInfo(99);
  Impl()->GetCellManifoldJournal()->ReportCreation(none, late, info);
  info->Release();
  EXPECT_EQ(manager_->GetCreationOrder(late), -2);
}

TEST_F(KyrCellManifoldsManagerRunTest, Journal_CreationOrderWithoutInformationOrBeforeARun) {
  MakeManager(LiveInput());
  KyrListPtrKyrCell cells;
  cells.Append(dynamic_cast<KyrCell*>(inputSolid_.faces[0]->GetInterface()));
  KyrCellManifold* cm = KyrLiveBody::GetLiveBody(input_.BodyItf())->CreateCellManifold(cells);
  KyrListPtrKyrIOrxObject none;
  Impl()->GetCellManifoldJournal()->ReportCreation(none, cm);
  EXPECT_EQ(manager_->GetCreationOrder(cm), -2);

  MakeManager(LiveInput());
  EXPECT_EQ(manager_->GetCreationOrder(cm), -2);
  // The cache was frozen empty by the first question.
  auto* info = new KyrOrxJournalInfo(3);
  Impl()->GetCellManifoldJournal()->ReportCreation(none, cm, info);
  info->Release();
  EXPECT_EQ(manager_->GetCreationOrder(cm), -2);
}

TEST_F(KyrCellManifoldsManagerRunTest, NotUpToDate_ListsMadeOnlyWhenStoring) {
  MakeManager(LiveInput());
  KyrManagerTestAgent* maker = Add("maker", 1);
  maker->work_ = MakeFaceManifolds;
  KyrListPtrKyrDeclarativeManifold list, parents;
  list.Append(nullptr);
  parents.Append(nullptr);
  KyrDMAgentContext* context = PrepareLiveBody();
  EXPECT_EQ(Impl()->RunAgentsOnLiveBody(nullptr, false, context), 0);
  manager_->GetNotUpToDateDeclarativeManifolds(list, &parents);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(parents.Size(), 0);
  // With storing on, cell manifolds without declarative manifold add nothing.
  manager_->StoreNotUpToDateDeclarativeManifolds(true);
  Impl()->ManageNotUpToDateDeclarativeManifolds();
  manager_->GetNotUpToDateDeclarativeManifolds(list, nullptr);
  EXPECT_EQ(list.Size(), 0);

  // A declarative manifold that is no longer up to date is recorded, and its parents are asked.
  KyrListPtrKyrCellManifold made;
  maker->GetCreatedCellManifold(made);
  KyrDeclarativeManifold* stale = made[2]->GetDeclarativeManifold();
  dynamic_cast<KyrDeclarativeManifoldOrx*>(stale->GetImplementationForType(0x1610004u))
      ->SetNotUpToDate();
  // The journal of cell manifolds tells that the stale one comes from a cell manifold of the
  // input live body.
  KyrLiveBody* inputLive = KyrLiveBody::GetLiveBody(input_.BodyItf());
  KyrListPtrKyrCell inputCells;
  inputCells.Append(dynamic_cast<KyrCell*>(inputSolid_.faces[0]->GetInterface()));
  KyrListPtrKyrCellManifold inputRepresentation;
  inputRepresentation.Append(inputLive->CreateCellManifold(inputCells));
  inputLive->CreateDatumManifold()->Init(inputRepresentation);
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(inputRepresentation[1]);
  lasts.Append(made[2]);
  Impl()->GetCellManifoldJournal()->Report(23, firsts, lasts);
  ForgetOwedMembersMet();
  Impl()->ManageNotUpToDateDeclarativeManifolds();
  EXPECT_TRUE(NoOwedMemberMet());
  manager_->GetNotUpToDateDeclarativeManifolds(list, &parents);
  ASSERT_EQ(list.Size(), 1);
  EXPECT_EQ(list[1], stale);
  ASSERT_EQ(parents.Size(), 1);
  EXPECT_EQ(parents[1], inputRepresentation[1]->GetDeclarativeManifold());
  // A second pass extends the lists without repeating them.
  Impl()->ManageNotUpToDateDeclarativeManifolds();
  manager_->GetNotUpToDateDeclarativeManifolds(list, &parents);
  EXPECT_EQ(list.Size(), 1);
  EXPECT_EQ(parents.Size(), 1);
}

TEST_F(KyrCellManifoldsManagerRunTest, PublicRun_HandsTheRunJournalBackOnce) {
  // The public run goes through the operator on a local copy of the caller's journal.
  MakeManager(KyrListPtrKyrBody());
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject none;
  journal.ReportDeletion(none);
  KyrLiveBodyOrx::CreateLiveBody(output_.BodyItf(), nullptr);
  EXPECT_EQ(manager_->CreateImageManifolds(&journal, false), 0);
  EXPECT_EQ(ItemTypes(journal), std::vector<int>{26});
  EXPECT_EQ(manager_->GetOperator()->GetResult(), output_.BodyItf());
}

TEST_F(KyrCellManifoldsManagerRunTest, DatumCreationForbiddenByTheAgentInputData) {
  MakeManager(KyrListPtrKyrBody());
  KyrtfoAgentInputDataCarrier carrier;
  carrier.SetForbidDMCreationFromDatumManifoldCarrier(true);
  manager_->SetAgentInputDataCarrier(&carrier);
  KyrLiveBodyOrx::CreateLiveBody(output_.BodyItf(), nullptr);
  EXPECT_EQ(Impl()->CreateImageManifolds(nullptr, false), 1);
  EXPECT_FALSE(Impl()->GetDMCreationFromDatumManifoldCarrier());
}

TEST_F(KyrCellManifoldsManagerRunTest, Dump_FramesTheLocalJournal) {
  MakeManager(KyrListPtrKyrBody());
  std::string text;
  {
    KyrOrxOutput out;
    Impl()->Dump(out);
    text = out.GetText();
  }
  EXPECT_NE(text.find("# KyrCellManifoldsManagerOperator \n"), std::string::npos);
  EXPECT_EQ(text.find("# TopOP Journal"), std::string::npos);
  KyrOrxJournalList journal;
  Impl()->SetLocalJournalList(&journal);
  {
    KyrOrxOutput out;
    Impl()->Dump(out);
    text = out.GetText();
  }
  EXPECT_NE(text.find("# TopOP Journal \n# --------------------------------\nJournal kind"),
            std::string::npos);
}

}  // namespace

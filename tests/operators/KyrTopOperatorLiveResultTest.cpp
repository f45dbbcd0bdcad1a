// The live results of a topological operator: the boolean union of two live boxes made live by
// a cell-manifolds manager, with the operator's journal of cells turned into a journal of cell
// manifolds (or a journal of the caller filled), the agents the caller adds, and the failures.
//
// The manager's own agents are not all in the library yet, so the union's manager here is a
// stand-in that makes its output live with one cell manifold per face and reports them created
// into the journal it is given; the operator's own manager meets the owed recognizers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "agents/KyrTestAgent.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDatumManifold.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrtfoUtilTrace.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);

// What the stand-in managers of a test saw.
struct ManagerLog {
  int made = 0;
  int runs = 0;
  int copyInputs = -1;
  int noCopyInputs = -1;
  KyrOrxJournalList* journalGiven = nullptr;
  bool inputsNotValid = false;
  // The agents the manager held at its run (gone with it) and their priorities.
  std::vector<const void*> agentsAtRun;
  std::vector<int> prioritiesAtRun;
};

// Makes its output live: a cell manifold with its datum manifold for each face, each reported
// created from nothing into the run's journal; answers `code` (a failing code makes nothing).
class KyrStandInManager : public KyrCellManifoldsManager {
 public:
  KyrStandInManager(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                    const KyrListPtrKyrBody& copyInputs, const KyrListPtrKyrBody& noCopyInputs,
                    KyrBody* output, KyrOrxJournalList* journal, ManagerLog* log, long code = 0)
      : KyrCellManifoldsManager(factory, configuration, copyInputs, noCopyInputs, output, journal),
        log_(log),
        code_(code) {}

  long CreateImageManifolds(KyrOrxJournalList* journal, bool inputsNotValid) override {
    if (log_) {
      ++log_->runs;
      log_->inputsNotValid = inputsNotValid;
      KyrListPtrKyrDeclarativeManifoldAgent agents;
      GetDeclarativeManifoldAgents(agents);
      log_->agentsAtRun.clear();
      log_->prioritiesAtRun.clear();
      for (int i = 1; i <= agents.Size(); ++i) {
        log_->agentsAtRun.push_back(agents[i]);
        log_->prioritiesAtRun.push_back(agents[i] ? agents[i]->GetPriority() : -1);
      }
    }
    if (code_ != 0) return code_;
    MakeFaceManifolds(GetOutputBody(), journal);
    return 0;
  }
  long CreateImageManifolds(KyrOrxJournalList* journal) override {
    return CreateImageManifolds(journal, false);
  }

  // The live body of `body` with a cell manifold per face, reported into `journal` when given.
  static void MakeFaceManifolds(KyrBody* body, KyrOrxJournalList* journal) {
    KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(body, nullptr);
    KyrListPtrKyrCell faces;
    body->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(faces[i]);
      KyrCellManifold* cm = live->CreateCellManifold(cells);
      KyrListPtrKyrCellManifold representation;
      representation.Append(cm);
      live->CreateDatumManifold()->Init(representation);
      if (journal) journal->ReportCreation(KyrListPtrKyrIOrxObject(), cm);
    }
  }

 private:
  ManagerLog* log_;
  long code_;
};

// An agent of a given priority and same-priority rule; its clones count themselves and their
// destruction.
class KyrPriorityAgent : public KyrTestRunAgent {
 public:
  KyrPriorityAgent(int priority, bool allowSame, int* destroyed = nullptr)
      : priority_(priority), allowSame_(allowSame), destroyed_(destroyed) {}
  ~KyrPriorityAgent() override {
    if (destroyed_) ++*destroyed_;
  }
  int GetPriority() override { return priority_; }
  bool AllowSamePriorityAgent() override { return allowSame_; }
  KyrDeclarativeManifoldAgent* Clone() override {
    return new KyrPriorityAgent(priority_, allowSame_, destroyed_);
  }

 private:
  int priority_;
  bool allowSame_;
  int* destroyed_;
};

// The boolean toolbox whose manager is the stand-in (or the operator's own, `ownManager`),
// and whose result with its journal is its result with a copy of its journal.
class KyrLiveUnion : public KyrTopBooleanOperator {
 public:
  KyrLiveUnion(KyrGeoFactory* factory, const KyrTopData* data)
      : KyrTopBooleanOperator(factory, data, nullptr) {}

  ManagerLog log;
  bool ownManager = false;
  bool noManager = false;
  long managerCode = 0;
  // An agent the stand-in holds before the operator's clones come (null: none).
  std::function<KyrDeclarativeManifoldAgent*()> managerAgent;
  bool nullInput = false;

  // The union of `first` and `second` as the operator's result, the two bodies declared as its
  // inputs, as a caller of the toolbox does.
  KyrBody* Unite(KyrBody* first, KyrBody* second) {
    KyrBody* result = Union(first, second, nullptr);
    KyrListPtrKyrBody firsts, seconds;
    firsts.Append(first);
    seconds.Append(second);
    SetInputBodies(firsts, seconds);
    SetResult(result);
    return result;
  }

  using KyrTopOperator::GetAddedAgents;
  using KyrTopBooleanOperator::GetResult;

  KyrBody* GetResult(KyrOrxJournalList*& journal) override {
    if (journal && GetJournal()) journal->InsertJournal(GetJournal()->Duplicate());
    return GetResult();
  }
  void ReadInputBodies(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second) override {
    KyrTopBooleanOperator::ReadInputBodies(first, second);
    if (nullInput) second.Append(nullptr);
  }

 protected:
  KyrCellManifoldsManager* CreateCellManifoldsManager(const KyrListPtrKyrBody& copyBodies,
                                                      const KyrListPtrKyrBody& noCopyBodies,
                                                      KyrBody* result,
                                                      KyrOrxJournalList* journal) override {
    if (ownManager)
      return KyrTopBooleanOperator::CreateCellManifoldsManager(copyBodies, noCopyBodies, result,
                                                               journal);
    if (noManager) return nullptr;
    ++log.made;
    log.copyInputs = copyBodies.Size();
    log.noCopyInputs = noCopyBodies.Size();
    log.journalGiven = journal;
    auto* manager = new KyrStandInManager(GetFactory(), GetSoftwareConfiguration(), copyBodies,
                                          noCopyBodies, result, journal, &log, managerCode);
    if (managerAgent) {
      KyrDeclarativeManifoldAgent* agent = managerAgent();
      EXPECT_EQ(manager->AddAgent(agent), 0);
    }
    return manager;
  }
};

// The types of the active items of `journal`.
std::vector<int> ItemTypes(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  std::vector<int> types;
  for (KyrOrxJournalItem* item : items) types.push_back(item->GetType());
  return types;
}

// How many objects the active items of `journal` name that are cells, and that are cell
// manifolds.
struct Named {
  int cells = 0;
  int manifolds = 0;
};
Named NamedObjects(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  Named named;
  for (KyrOrxJournalItem* item : items)
    for (const KyrListPtrKyrIOrxObject* objects : {&item->GetFirstObjs(), &item->GetLastObjs()})
      for (int i = 1; i <= objects->Size(); ++i) {
        if (dynamic_cast<KyrCell*>((*objects)[i])) ++named.cells;
        if (dynamic_cast<KyrCellManifold*>((*objects)[i])) ++named.manifolds;
      }
  return named;
}

int FacesOf(KyrBody* body) {
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  return faces.Size();
}

// Two overlapping boxes, A = [0,2]^3 and B = [1,3]^3, each made live by a manager (unless a test
// asks otherwise), and the union of A and B by a live-union operator with a journal of its own.
class KyrTopOperatorLiveResultTest : public ::testing::Test {
 public:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    op_.reset();
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // Makes the boxes (live as asked, with face manifolds as asked) and runs the union; answers
  // its result.
  KyrBody* Unite(bool aLive = true, bool bLive = true, bool faceManifolds = true) {
    a_ = std::make_unique<KyrTestBrep>(factory_);
    b_ = std::make_unique<KyrTestBrep>(factory_);
    a_->MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_->MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    for (auto [box, live] : {std::pair{a_.get(), aLive}, std::pair{b_.get(), bLive}}) {
      if (!live) continue;
      if (faceManifolds) {
        KyrStandInManager maker(&factory_, configuration_, KyrListPtrKyrBody(),
                                KyrListPtrKyrBody(), box->BodyItf(), nullptr, nullptr);
        KyrOrxJournalList journal;
        EXPECT_EQ(maker.CreateImageManifolds(&journal, false), 0);
      } else {
        KyrLiveBodyOrx::CreateLiveBody(box->BodyItf(), nullptr);
      }
    }
    a_->Body()->Freeze();
    b_->Body()->Freeze();
    op_ = std::make_unique<KyrLiveUnion>(&factory_, &data_);
    KyrBody* result = op_->Unite(a_->BodyItf(), b_->BodyItf());
    EXPECT_NE(result, nullptr);
    ForgetOwedMembersMet();
    return result;
  }

  KyrSoftwareConfiguration* configuration_ = [] {
    auto* made = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    return made;
  }();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  std::unique_ptr<KyrTestBrep> a_;
  std::unique_ptr<KyrTestBrep> b_;
  std::unique_ptr<KyrLiveUnion> op_;

  ~KyrTopOperatorLiveResultTest() override { configuration_->Release(); }
};

TEST_F(KyrTopOperatorLiveResultTest, Union_GivesALiveResultWithAJournalOfCellManifolds) {
  KyrBody* result = Unite();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(KyrLiveBody::GetLiveBody(result), nullptr);
  ASSERT_GT(NamedObjects(journal_).cells, 0) << "the union reports about cells";

  EXPECT_EQ(op_->GetLiveResult(), result);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(KyrLiveBody::GetLiveBody(result), nullptr);
  // The manager had both boxes as inputs, the operator's journal as journal of cells and valid
  // inputs.
  EXPECT_EQ(op_->log.made, 1);
  EXPECT_EQ(op_->log.copyInputs + op_->log.noCopyInputs, 2);
  EXPECT_EQ(op_->log.journalGiven, &journal_);
  EXPECT_FALSE(op_->log.inputsNotValid);
  // The operator's journal now reports the cell manifolds of the result's faces, and no cell.
  const Named named = NamedObjects(journal_);
  EXPECT_EQ(named.cells, 0);
  EXPECT_EQ(named.manifolds, FacesOf(result));
  const std::vector<int> types = ItemTypes(journal_);
  EXPECT_EQ(types, std::vector<int>(FacesOf(result), 21));

  // The second call finds a live result with a journal of no cell: the same result at once.
  EXPECT_EQ(op_->GetLiveResult(), result);
  EXPECT_EQ(op_->log.made, 1);
  EXPECT_EQ(ItemTypes(journal_), types);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrTopOperatorLiveResultTest, ManifoldJournalForm_FillsTheGivenJournalOnly) {
  KyrBody* result = Unite();
  ASSERT_NE(result, nullptr);
  const std::vector<int> before = ItemTypes(journal_);
  const Named cellsBefore = NamedObjects(journal_);

  KyrOrxJournalList manifolds;
  EXPECT_EQ(op_->GetLiveResult(&manifolds), result);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(KyrLiveBody::GetLiveBody(result), nullptr);
  // The manager read a copy of the result's journal of cells, not the operator's.
  EXPECT_NE(op_->log.journalGiven, &journal_);
  EXPECT_EQ(ItemTypes(journal_), before);
  EXPECT_EQ(NamedObjects(journal_).cells, cellsBefore.cells);
  EXPECT_EQ(NamedObjects(manifolds).manifolds, FacesOf(result));
  EXPECT_EQ(NamedObjects(manifolds).cells, 0);

  // With the result already live, the operator's journal is copied into the given journal.
  KyrOrxJournalList again;
  EXPECT_EQ(op_->GetLiveResult(&again), result);
  EXPECT_EQ(op_->log.made, 1);
  EXPECT_EQ(ItemTypes(again), before);
}

TEST_F(KyrTopOperatorLiveResultTest, CreateManifolds_MakesTheBodyLiveFromTheInputsToCopy) {
  Unite();
  KyrTestBrep other(factory_);
  other.MakeClosedCube();
  KyrListPtrKyrBody inputs;
  inputs.Append(a_->BodyItf());
  KyrOrxJournalList cells, manifolds;
  op_->CreateManifolds(inputs, other.BodyItf(), &cells, &manifolds);
  EXPECT_NE(KyrLiveBody::GetLiveBody(other.BodyItf()), nullptr);
  EXPECT_EQ(op_->log.copyInputs, 1);
  EXPECT_EQ(op_->log.noCopyInputs, 0);
  EXPECT_EQ(op_->log.journalGiven, &cells);
  EXPECT_EQ(NamedObjects(manifolds).manifolds, 6);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- the caller's agents.

TEST_F(KyrTopOperatorLiveResultTest, AppendAgent_SamePriorityOnlyWhenBothAllowIt) {
  struct Row {
    const char* name;
    int priority;
    bool firstAllows, secondAllows;
    int secondPriority;
    long code;
  };
  const Row rows[] = {
      {"OtherPriority", 3, false, false, 4, 0},
      {"SameBothAllow", 3, true, true, 3, 0},
      {"SameFirstRefuses", 3, false, true, 3, kFail},
      {"SameSecondRefuses", 3, true, false, 3, kFail},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrLiveUnion op(&factory_, &data_);
    KyrDeclarativeManifoldAgent* first = new KyrPriorityAgent(row.priority, row.firstAllows);
    EXPECT_EQ(op.AppendDeclarativeManifoldAgent(first), 0);
    EXPECT_EQ(first, nullptr) << "the operator owns the agent";
    KyrDeclarativeManifoldAgent* second =
        new KyrPriorityAgent(row.secondPriority, row.secondAllows);
    KyrDeclarativeManifoldAgent* kept = second;
    EXPECT_EQ(op.AppendDeclarativeManifoldAgent(second), row.code);
    KyrListPtrKyrDeclarativeManifoldAgent added;
    added.Append(nullptr);
    op.GetAddedAgents(added);
    EXPECT_EQ(added.Size(), row.code == 0 ? 2 : 1) << "the list is emptied first";
    if (row.code != 0) {
      EXPECT_EQ(second, kept) << "a refused agent stays with the caller";
      second->Release();
    } else {
      EXPECT_EQ(second, nullptr);
      EXPECT_EQ(added[2], kept);
    }
  }
  KyrLiveUnion op(&factory_, &data_);
  KyrDeclarativeManifoldAgent* none = nullptr;
  EXPECT_EQ(op.AppendDeclarativeManifoldAgent(none), kFail);
  EXPECT_EQ(op.GetAddedAgents(), nullptr);
}

TEST_F(KyrTopOperatorLiveResultTest, AddedAgents_TheManagerGetsClonesInOrder) {
  KyrBody* result = Unite();
  KyrDeclarativeManifoldAgent* first = new KyrPriorityAgent(3, false);
  KyrDeclarativeManifoldAgent* second = new KyrPriorityAgent(4, false);
  KyrDeclarativeManifoldAgent* firstKept = first;
  KyrDeclarativeManifoldAgent* secondKept = second;
  ASSERT_EQ(op_->AppendDeclarativeManifoldAgent(first), 0);
  ASSERT_EQ(op_->AppendDeclarativeManifoldAgent(second), 0);
  EXPECT_EQ(op_->GetLiveResult(), result);
  ASSERT_EQ(op_->log.agentsAtRun.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(op_->log.agentsAtRun[i], i == 0 ? firstKept : secondKept)
        << "a clone, not the operator's agent";
    EXPECT_EQ(op_->log.prioritiesAtRun[i], 3 + i) << "in the order they were added";
  }
  // The operator keeps its own agents.
  ASSERT_NE(op_->GetAddedAgents(), nullptr);
  EXPECT_EQ((*op_->GetAddedAgents())[1], firstKept);
}

TEST_F(KyrTopOperatorLiveResultTest, AddedAgents_ARefusedCloneIsReleasedAndFailsBothForms) {
  for (bool manifoldForm : {false, true}) {
    SCOPED_TRACE(manifoldForm ? "manifold journal" : "operator journal");
    KyrBody* result = Unite();
    int destroyed = 0;
    // The manager holds an agent of priority 5 that refuses others of its priority.
    op_->managerAgent = [] { return new KyrPriorityAgent(5, false); };
    KyrDeclarativeManifoldAgent* agent = new KyrPriorityAgent(5, true, &destroyed);
    ASSERT_EQ(op_->AppendDeclarativeManifoldAgent(agent), 0);
    const std::vector<int> before = ItemTypes(journal_);
    KyrOrxJournalList manifolds;
    EXPECT_EQ(manifoldForm ? op_->GetLiveResult(&manifolds) : op_->GetLiveResult(), nullptr);
    EXPECT_EQ(destroyed, 1) << "the refused clone is released";
    EXPECT_EQ(op_->log.runs, 0);
    EXPECT_EQ(KyrLiveBody::GetLiveBody(result), nullptr);
    EXPECT_EQ(ItemTypes(journal_), before);
    EXPECT_EQ(manifolds.GetNumberOfChildren(), 0);
    op_.reset();
  }
}

// ---- failures: null results, the journal and the result as they were.

TEST_F(KyrTopOperatorLiveResultTest, Failures_GiveNullAndLeaveTheJournal) {
  struct Row {
    const char* name;
    bool manifoldForm;
    std::function<void(KyrTopOperatorLiveResultTest&)> arrange;
    bool bLive;
    int managersMade;
  };
  using T = KyrTopOperatorLiveResultTest;
  const std::vector<Row> rows = {
      {"JournalNotEmptyAtStart", false, [](T& t) { t.op_->SetJournalEmptyAtStart(false); }, true,
       0},
      {"JournalNotEmptyAtStart", true, [](T& t) { t.op_->SetJournalEmptyAtStart(false); }, true,
       0},
      {"InputNotLive", false, [](T&) {}, false, 0},
      {"InputNotLive", true, [](T&) {}, false, 0},
      {"NoManager", false, [](T& t) { t.op_->noManager = true; }, true, 0},
      {"NoManager", true, [](T& t) { t.op_->noManager = true; }, true, 0},
      {"ManagerFails", false, [](T& t) { t.op_->managerCode = kFail; }, true, 1},
      {"ManagerFails", true, [](T& t) { t.op_->managerCode = kFail; }, true, 1},
      // A manager that answers success without making the result live.
      {"ResultNotLive", false, [](T& t) { t.op_->managerCode = 1; }, true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + (row.manifoldForm ? " (manifold journal)" : ""));
    KyrBody* result = Unite(true, row.bLive);
    row.arrange(*this);
    const std::vector<int> before = ItemTypes(journal_);
    KyrOrxJournalList manifolds;
    EXPECT_EQ(row.manifoldForm ? op_->GetLiveResult(&manifolds) : op_->GetLiveResult(), nullptr);
    EXPECT_EQ(op_->log.made, row.managersMade);
    EXPECT_EQ(KyrLiveBody::GetLiveBody(result), nullptr);
    EXPECT_EQ(ItemTypes(journal_), before);
    EXPECT_EQ(ItemTypes(manifolds).size(), 0u);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    op_.reset();
  }
}

TEST_F(KyrTopOperatorLiveResultTest, Failures_NoResultNoJournalOrNoManifoldJournal) {
  KyrLiveUnion notRun(&factory_, &data_);
  EXPECT_EQ(notRun.GetLiveResult(), nullptr);
  KyrOrxJournalList manifolds;
  EXPECT_EQ(notRun.GetLiveResult(&manifolds), nullptr);
  EXPECT_EQ(notRun.log.made, 0);

  Unite();
  EXPECT_EQ(op_->GetLiveResult(nullptr), nullptr);
  KyrTopData withoutJournal(configuration_, nullptr);
  KyrLiveUnion noJournal(&factory_, &withoutJournal);
  EXPECT_EQ(noJournal.GetLiveResult(), nullptr);
  EXPECT_EQ(noJournal.GetLiveResult(&manifolds), nullptr);
  EXPECT_EQ(op_->log.made, 0);
}

// The live-result trace of an operator that has neither a result nor input bodies: both forms
// stop at the missing result and say only that; the missing inputs are not reached.
TEST_F(KyrTopOperatorLiveResultTest, NoResult_TracesOnlyTheMissingResult) {
  const int minLevel = GetTFOTraceMinLevel();
  const int maxLevel = GetTFOTraceMaxLevel();
  const unsigned char shown = GetTFOTraceOperatorDisplayStatus(KyrtfoUtilTrace_GetLiveResult);
  KyrOrxOutput::RedirectStandardToStrings(true);
  SetTFOTraceMinLevel(1);
  SetTFOTraceMaxLevel(1);
  SetTFOTraceOperatorDisplayStatus(KyrtfoUtilTrace_GetLiveResult, 1);
  for (bool manifoldForm : {false, true}) {
    SCOPED_TRACE(manifoldForm ? "manifold journal" : "operator journal");
    KyrOrxOutput::GetOut().ClearText();
    KyrLiveUnion notRun(&factory_, &data_);
    KyrOrxJournalList manifolds;
    EXPECT_EQ(manifoldForm ? notRun.GetLiveResult(&manifolds) : notRun.GetLiveResult(), nullptr);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    EXPECT_NE(text.find("WARNING : GetResult() return NULL"), std::string::npos) << text;
    EXPECT_EQ(text.find("returns no input bodies"), std::string::npos) << text;
  }
  SetTFOTraceOperatorDisplayStatus(KyrtfoUtilTrace_GetLiveResult, shown);
  SetTFOTraceMinLevel(minLevel);
  SetTFOTraceMaxLevel(maxLevel);
  KyrOrxOutput::RedirectStandardToStrings(false);
}

TEST_F(KyrTopOperatorLiveResultTest, NullInputBody_RaisedByTheFirstFormSkippedByTheSecond) {
  KyrBody* result = Unite();
  op_->nullInput = true;
  const std::vector<int> before = ItemTypes(journal_);
  EXPECT_THROW(op_->GetLiveResult(), KyrError);
  EXPECT_EQ(op_->log.made, 0);
  EXPECT_EQ(ItemTypes(journal_), before);
  KyrOrxJournalList manifolds;
  EXPECT_EQ(op_->GetLiveResult(&manifolds), result);
  EXPECT_EQ(op_->log.made, 1);
}

TEST_F(KyrTopOperatorLiveResultTest, InvalidLiveInputs_TheManagerIsToldAndTheWorkGoesOn) {
  // The live-body check runs while the face-editing layer's DRep-checker level (project 5) is
  // on; a live body without cell manifolds fails it.
  const auto checkerProject = static_cast<KyrtfoProjectPilot::ProjectName>(5);
  SetTFOProjectLevel(checkerProject, 1);
  for (bool manifoldForm : {false, true}) {
    SCOPED_TRACE(manifoldForm ? "manifold journal" : "operator journal");
    KyrBody* result = Unite(true, true, false);
    KyrOrxJournalList manifolds;
    EXPECT_EQ(manifoldForm ? op_->GetLiveResult(&manifolds) : op_->GetLiveResult(), result);
    EXPECT_TRUE(op_->log.inputsNotValid);
    EXPECT_NE(KyrLiveBody::GetLiveBody(result), nullptr);
    op_.reset();
  }
  SetTFOProjectToDefaultLevel(checkerProject);
}

// A result already live whose journal still reports about cells is converted by the live-editing
// utilities into a journal of its cell manifolds; no manager is made.
TEST_F(KyrTopOperatorLiveResultTest, LiveResultWithACellJournal_IsConvertedToCellManifolds) {
  KyrBody* result = Unite();
  KyrStandInManager::MakeFaceManifolds(result, nullptr);
  ForgetOwedMembersMet();
  EXPECT_EQ(op_->GetLiveResult(), result);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op_->log.made, 0);
  const Named named = NamedObjects(journal_);
  EXPECT_EQ(named.cells, 0);
  EXPECT_GT(named.manifolds, 0);
  EXPECT_EQ(static_cast<int>(ItemTypes(journal_).size()), FacesOf(result))
      << "one report per face manifold of the result";
}

// A result already live whose journal already reports about cell manifolds is answered as it
// is: no manager, no change of the journal.
TEST_F(KyrTopOperatorLiveResultTest, LiveResultWithAManifoldJournal_IsAnsweredAsItIs) {
  KyrBody* result = Unite();
  KyrStandInManager::MakeFaceManifolds(result, nullptr);
  ASSERT_EQ(op_->GetLiveResult(), result);  // the journal now reports cell manifolds
  const std::vector<int> before = ItemTypes(journal_);
  const Named named = NamedObjects(journal_);
  ForgetOwedMembersMet();
  EXPECT_EQ(op_->GetLiveResult(), result);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op_->log.made, 0);
  EXPECT_EQ(ItemTypes(journal_), before);
  EXPECT_EQ(NamedObjects(journal_).manifolds, named.manifolds);
}

TEST_F(KyrTopOperatorLiveResultTest, OwnManager_MakesTheResultLive) {
  KyrBody* result = Unite();
  op_->ownManager = true;
  EXPECT_EQ(OwedMemberMetBy([&] { op_->GetLiveResult(); }), "");
  EXPECT_NE(KyrLiveBody::GetLiveBody(result), nullptr);
}
// ---- the after-run sequence.

// A run in live-attribute mode 2, or in another mode with a live input, asks for the live
// result; with a live input the operator's own manager makes the result live, and a result left
// not live is said on the standard output.
TEST(KyrTopOperatorLiveAttributeStep, AsksForTheLiveResultInModeTwoOrWithALiveInput) {
  struct Row {
    const char* name;
    unsigned mode;
    bool inputLive;
    const char* owedMet;  // empty: none
    bool saysNotLive;
    bool madeLive;
  };
  const Row rows[] = {
      {"ModeOneNoLiveInput", 1, false, "", false, false},
      {"ModeOneLiveInput", 1, true, "", false, true},
      {"ModeTwoNoLiveInput", 2, false, "", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep input(factory), built(factory);
    input.MakeClosedCube();
    built.MakeClosedCube();
    if (row.inputLive) KyrLiveBodyOrx::CreateLiveBody(input.BodyItf(), nullptr);
    auto* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal;
    auto* op = new KyrTestOperator(&factory, KyrTopData(configuration, &journal),
                                   KyrBodyFreezeMode_Off);
    op->declared = {{input.BodyItf(), KyrTopCheckJournalType_CopyMode}};
    op->Ext()->bodyToBuild = built.BodyItf();
    // The flag word gives the live-attribute mode in bits 12 to 14.
    op->Ext()->SetModeFlag(0x800u | (row.mode << 12), true);
    KyrOrxOutput::RedirectStandardToStrings(true);
    ForgetOwedMembersMet();
    const std::string owed = OwedMemberMetBy([&] { op->Run(); });
    const std::string out = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(owed, row.owedMet) << out;
    EXPECT_EQ(out.find("apres init attr Live, le Body resultat n'est pas Live.") !=
                  std::string::npos,
              row.saysNotLive)
        << out;
    EXPECT_EQ(KyrLiveBody::GetLiveBody(built.BodyItf()) != nullptr, row.madeLive);
    op->Release();
    configuration->Release();
    ForgetOwedMembersMet();
  }
}

// ---- the operator record.

// The agents of a record go to the operator the replay holds; one it refuses (an agent of its
// priority already there) is released.
TEST(KyrTopOperatorAgentRecord, ReadAgentsGoToTheReplaysOperator) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal;
  auto* source = new KyrTestOperator(&factory, KyrTopData(configuration, &journal));
  KyrDeclarativeManifoldAgent* agent = new KyrTestRunAgent;
  ASSERT_EQ(source->AppendDeclarativeManifoldAgent(agent), 0);
  source->SetFullyDefinedForInputAndOutputObjects(true);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  source->GetTopExtensible(false)->WriteTopOperator(&factory, out, true, false);
  const std::vector<uint8_t> bytes = out.EndWrite();

  for (bool alreadyHeld : {false, true}) {
    SCOPED_TRACE(alreadyHeld ? "an agent of its priority held" : "no agent held");
    auto* target = new KyrTestOperator(&factory, KyrTopData(configuration, &journal));
    KyrDeclarativeManifoldAgent* held = new KyrTestRunAgent;
    KyrDeclarativeManifoldAgent* heldKept = held;
    if (alreadyHeld) {
      ASSERT_EQ(target->AppendDeclarativeManifoldAgent(held), 0);
    } else {
      held->Release();
    }
    KyrExtOrxReplay replay;
    replay.SetOperator(target);
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    KyrTopData data;
    KyrBodyFreezeMode mode = KyrBodyFreezeMode_Off;
    KyrListPtrKyrIOrxObject copied, notCopied, neutral;
    KyrBody* output = nullptr;
    KyrTopOperator::ReadTopOperator(&factory, in, data, mode, true, &copied, &notCopied, &output,
                                    &neutral, nullptr, nullptr);
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    delete data.GetJournal();  // the record's journal belongs to the reader's caller
    const KyrListPtrKyrDeclarativeManifoldAgent* added = target->GetAddedAgents();
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->Size(), 1);
    if (alreadyHeld) {
      EXPECT_EQ((*added)[1], heldKept);
    } else {
      EXPECT_NE(dynamic_cast<KyrTestRunAgent*>((*added)[1]), nullptr);
    }
    replay.Close();
    target->Release();
  }
  source->Release();
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}
}  // namespace

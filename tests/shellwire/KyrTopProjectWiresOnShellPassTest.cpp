// The steps of a pass of the projection of wires on a shell, reached one by one on a run's data:
// the decision to retry a pass after the creation of wires, the choice of the nearest new wire,
// the settling of a pending projection error, and the ends of the execution of the edge-on-face
// projection tasks (a failed task manager, a task error that stops the completion).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrTopology.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrBody.h"
#include "KyrBodyFreezeMode.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectEdgeOnFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectEdgeOnFace.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopProjectWiresOnShellOrx.h"
#include "KyrTopProjectWiresOnShellOrxRunData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqWire.h"

/// Reaches the private steps of a pass on run data the test fills.
class KyrTopProjectWiresOnShellPassTestPeer {
 public:
  using RunData = KyrTopProjectWiresOnShellOrx::RunData;
  /// Gives `op` the run data `run` and the operator's data, at the configuration's level.
  static void Attach(KyrTopProjectWiresOnShellOrx* op, RunData* run) {
    op->GetTopData(run->data);
    run->level = run->data.GetSoftwareConfiguration()->GetOrxLevel("Vb yu v kqgn !");
    op->run_ = run;
  }
  static void Detach(KyrTopProjectWiresOnShellOrx* op) { op->run_ = nullptr; }
  static void EvaluateRetry(KyrTopProjectWiresOnShellOrx* op) { op->EvaluateRetry(); }
  static void SettlePendingError(KyrTopProjectWiresOnShellOrx* op, int before) {
    op->SettlePendingError(before);
  }
  static double ChooseNearestWire(KyrTopProjectWiresOnShellOrx* op,
                                  const std::vector<double>& distances, int before) {
    return op->ChooseNearestWire(distances, before);
  }
  static void RunProjectionTasks(KyrTopProjectWiresOnShellOrx* op, int mode) {
    op->RunProjectionTasks(mode);
  }
  static void SetProjectionModeField(KyrTopProjectWiresOnShellOrx* op, int mode) {
    op->_ProjectionMode = mode;
  }
  static void EndPass(KyrTopProjectWiresOnShellOrx* op, int before) { op->EndPass(before); }
  static KyrBody* ResultOf(KyrTopProjectWiresOnShellOrx* op) { return op->_ResultBody; }
};

namespace {

using Peer = KyrTopProjectWiresOnShellPassTestPeer;
using RunData = Peer::RunData;
using KyrTestModel::SubdCodeOf;

constexpr unsigned kAbort = 0x2000d;
// The code of the projection error the tests hand to a pass; no step makes it.
constexpr unsigned kProjectionError = 0x20005;

class KyrTopProjectWiresOnShellPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // The operator is made below the level from which the creation answers none.
    configuration_->SetOrxLevel("Orx_Versionning_IntersectShell_Orientation",
                                KyrOrxVersionLevel_ProjectWithInit - 1);
    cube_ = shell_.MakeClosedCube();
    Wire(wires_, KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2));
    op_ = static_cast<KyrTopProjectWiresOnShellOrx*>(KyrCreateTopProjectWiresOnShell(
        &factory_, &data_, nullptr, wires_.BodyItf(), shell_.BodyItf()));
    ASSERT_NE(op_, nullptr);
    Peer::Attach(op_, &run_);
  }
  void TearDown() override {
    if (op_) {
      Peer::Detach(op_);
      op_->Release();
    }
    ::SetFactory(nullptr);
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  /// A wire of one straight edge from `from` to `to` in `brep`.
  static KyrVqWire* Wire(KyrTestBrep& brep, const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep.Edge(from, to), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }
  /// The infinite distance of the settling steps: the infinite length of the factory's tolerance
  /// times the infinite value, never below the infinite pass distance of a trapping pass.
  double Infinite() const { return factory_.GetTolerance().GetInfiniteLength() * KyrMathInfinite; }
  /// A projection error for the pending or kept error of a step.
  static KyrError* NewProjectionError() { return new KyrSubdInternalError(kProjectionError); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTestBrep::Solid cube_;
  RunData run_;
  KyrTopProjectWiresOnShellOrx* op_ = nullptr;
};

// ---- EvaluateRetry ---------------------------------------------------------------------------

// The distances recorded for the projected bounding edges of a pass against what the creation of
// wires reported: the best recorded distance below the creation distance retries the pass with
// the creation distance (which lowers the maximum distance when below it); a failed creation
// retries it even without a recorded distance; otherwise the creation journal is merged.
struct RetryRow {
  const char* name;
  std::vector<double> recorded;  // the distances of the projected bounding edges
  double creationDistance;       // < 0: infinite (the creation failed or reported none)
  bool creationError;
  double maxDistance;  // < 0: none set
  bool retried;
  double passDistance;  // < 0: infinite
  double maxAfter;      // -1: none
  std::vector<double> kept;
};

TEST_F(KyrTopProjectWiresOnShellPassTest, EvaluateRetry_TheBestRecordedDistanceAgainstTheCreation) {
  const double inf = -1.0;
  const RetryRow rows[] = {
      {"failed creation with a finite recorded distance", {0.5}, inf, true, 0.8, true, inf, 0.8,
       {0.5}},
      {"creation below the maximum and above the best", {0.5, 0.7, 0.3}, 0.6, false, 0.8, true,
       0.6, 0.6, {0.5, 0.3}},
      {"creation above the maximum keeps the maximum", {0.3}, 0.9, false, 0.8, true, 0.9, 0.8,
       {0.3}},
      {"creation nearer than every recorded distance", {0.5, 0.3}, 0.2, false, 0.8, false, -2.0,
       0.8, {0.5, 0.3}},
      {"nothing recorded, creation without error", {}, 0.6, false, -1.0, false, -2.0, -1.0, {}},
      {"nothing recorded, failed creation", {}, inf, true, -1.0, true, inf, -1.0, {}},
      {"infinite recorded distances are left out", {KyrMathInfinite}, 0.6, false, -1.0, false,
       -2.0, -1.0, {}},
  };
  for (const RetryRow& row : rows) {
    SCOPED_TRACE(row.name);
    run_.DeletePassArrays();
    run_.passEdges = new KyrSubdArrayBoundingEdgeP(10);
    run_.passDistances = new KyrSubdArrayReal();
    for (double d : row.recorded) {
      run_.passEdges->Add(nullptr);
      run_.passDistances->Add(d);
    }
    run_.retry = false;
    run_.bestDistance = -1.0;
    run_.passDistance = -2.0;  // marks "left as it was"
    run_.creationDistance = row.creationDistance < 0 ? KyrMathInfinite : row.creationDistance;
    RunData::Drop(run_.creationError);
    if (row.creationError) run_.creationError = NewProjectionError();
    op_->SetMaxDistance(row.maxDistance);
    delete run_.projectionJournal;
    run_.projectionJournal = new KyrOrxJournalList(configuration_);
    delete run_.creationJournal;
    run_.creationJournal = new KyrOrxJournalList(configuration_);

    Peer::EvaluateRetry(op_);

    EXPECT_EQ(run_.retry, row.retried);
    if (row.passDistance == inf) {
      EXPECT_EQ(run_.passDistance, KyrMathInfinite);
    } else {
      EXPECT_EQ(run_.passDistance, row.passDistance);
    }
    EXPECT_EQ(op_->GetMaxDistance(), row.maxAfter);
    ASSERT_NE(run_.keptDistances, nullptr);
    ASSERT_EQ(run_.keptDistances->GetCount(), static_cast<int>(row.kept.size()));
    for (std::size_t i = 0; i < row.kept.size(); ++i)
      EXPECT_EQ((*run_.keptDistances)[static_cast<int>(i)], row.kept[i]);
    // A retried pass drops the creation journal; a pass kept merges it into the run's journal.
    EXPECT_EQ(run_.creationJournal, nullptr);
    EXPECT_EQ(run_.projectionJournal->GetNumberOfChildren(), row.retried ? 0 : 1);
  }
}

// ---- EndPass ----------------------------------------------------------------------------------

// Below the level that fills the result lists after the settling, a pass fills them before it
// makes its wires, so the entries name cells of the pass's new domains. When the pass is
// retried, those domains leave the factory with their cells, and so do the entries naming them:
// the lists never hand the caller a removed cell. The domains made before the pass keep theirs.
TEST_F(KyrTopProjectWiresOnShellPassTest, EndPass_ARetriedPassTakesItsEntriesOutOfTheResults) {
  struct Row {
    const char* name;
    int before;  // the result domains made before the retried pass
  };
  for (const Row& row : {Row{"every domain made by the pass", 0}, Row{"the second one only", 1}}) {
    SCOPED_TRACE(row.name);
    Peer::Detach(op_);
    op_->Release();
    configuration_->SetOrxLevel("Vb yu v kqgn !", KyrOrxVersionLevel_Projection_AllDistances - 1);
    op_ = static_cast<KyrTopProjectWiresOnShellOrx*>(KyrCreateTopProjectWiresOnShell(
        &factory_, &data_, nullptr, wires_.BodyItf(), shell_.BodyItf()));
    ASSERT_NE(op_, nullptr);
    // The result stays open, as it is between a pass and the end of the run.
    op_->SetFreezeMode(KyrBodyFreezeMode_Off);
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
    KyrOrxOutput::RedirectStandardToStrings(false);
    const auto listed = [&](KyrListPtrKyrCell& projected) {
      KyrListPtrKyrCell sources, supports;
      KyrRawColldouble distances;
      op_->GetProjectionResults(projected, sources, supports, distances);
      return projected.Size();
    };
    KyrVqBody* result = KyrOrxTopologyImpl::GetImplementVqBody(Peer::ResultOf(op_));
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetNbDomains(), 2) << "the top and bottom images of the wire";
    auto* first = static_cast<KyrTopology*>(result->GetDomainImpl(1)->GetInterface());
    // The entries naming cells of the first image.
    KyrListPtrKyrCell afterRun;
    const int all = listed(afterRun);
    int ofFirst = 0;
    for (int i = 1; i <= afterRun.Size(); ++i)
      if (KyrOrxTopologyImpl::GetImplementVqCell(afterRun[i])->IsInside(nullptr, first, 0))
        ++ofFirst;
    ASSERT_GT(ofFirst, 0);
    ASSERT_GT(all, ofFirst);
    KyrTopology* kept = row.before > 0 ? first : nullptr;

    Peer::Attach(op_, &run_);
    run_.retry = true;
    Peer::EndPass(op_, row.before);

    EXPECT_EQ(result->GetNbDomains(), row.before);
    KyrListPtrKyrCell projected;
    ASSERT_EQ(listed(projected), row.before > 0 ? ofFirst : 0) << "the entries of the kept image";
    for (int i = 1; i <= projected.Size(); ++i) {
      KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(projected[i]);
      ASSERT_NE(cell, nullptr);
      EXPECT_TRUE(cell->IsInside(nullptr, kept, 0));
    }
  }
}

// ---- ChooseNearestWire and SettlePendingError --------------------------------------------------

// The new wires of a pass: the distance of the unique nearest one, infinite when another lies
// within the resolution of it or shares an extremity vertex with it.
TEST_F(KyrTopProjectWiresOnShellPassTest, ChooseNearestWire_UniqueAndFreeOrInfinite) {
  KyrTestBrep result(factory_);
  // Domains 1 to 3: c-d, a-b, b-e (the last two share b).
  const KyrMathPoint a(0, 0, 1), b(1, 0, 1), c(0, 1, 1), d(1, 1, 1), e(2, 0, 1);
  Wire(result, c, d);
  Wire(result, a, b);
  Wire(result, b, e);
  ASSERT_TRUE(op_->SetResult(result.BodyItf()));
  const double resolution = factory_.GetResolution();
  struct Row {
    const char* name;
    std::vector<double> distances;
    int before;
    bool infinite;
    double answer;
  };
  const Row rows[] = {
      {"no new wire", {}, 0, true, 0.0},
      {"the nearer of two apart", {0.5, 0.3}, 0, false, 0.3},
      {"two apart at the same distance", {0.3, 0.3 + 0.5 * resolution}, 0, true, 0.0},
      {"the nearest shares a vertex with another", {0.3, 0.5}, 1, true, 0.0},
      {"the nearest shares a vertex with a farther one", {0.5, 0.3}, 1, true, 0.0},
      {"one wire alone", {0.4}, 2, false, 0.4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const double chosen = Peer::ChooseNearestWire(op_, row.distances, row.before);
    if (row.infinite) {
      EXPECT_EQ(chosen, Infinite());
    } else {
      EXPECT_EQ(chosen, row.answer);
    }
  }
}

// A pending projection error against the new wires of a pass (each at distance 0, no engine
// piece carrying a source): in projection mode 0 two new wires at the same distance give an
// infinite chosen distance, so the error is raised where one wire alone lets it drop, also under
// an infinite pass distance; an infinite pass distance (trap error, or a mode other than 0) drops
// it for a wire at a finite distance, a pass distance of -1 raises it; in modes 1 and 2 the
// largest distance is chosen.
TEST_F(KyrTopProjectWiresOnShellPassTest, SettlePendingError_RaisedOrDroppedByTheChosenDistance) {
  struct Row {
    const char* name;
    int mode;
    int wires;
    double passDistance;  // < -1: infinite
    bool raised;
  };
  const double inf = -2.0;
  const Row rows[] = {
      {"mode 0, one wire nearer than the pass distance", 0, 1, 0.5, false},
      {"mode 0, two wires at the same distance", 0, 2, 0.5, true},
      {"mode 0, one wire, infinite pass distance (trap error)", 0, 1, inf, false},
      {"mode 0, two wires at the same distance, infinite pass distance (trap error)", 0, 2, inf,
       true},
      {"mode 0, one wire, pass distance -1", 0, 1, -1.0, true},
      {"mode 1, two wires nearer than the pass distance", 1, 2, 0.5, false},
      {"mode 2, one wire, pass distance -1", 2, 1, -1.0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep result(factory_);
    Wire(result, KyrMathPoint(5, 0, 0), KyrMathPoint(5, 1, 0));  // before the pass
    Wire(result, KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
    if (row.wires == 2) Wire(result, KyrMathPoint(0, 1, 1), KyrMathPoint(1, 1, 1));
    ASSERT_TRUE(op_->SetResult(result.BodyItf()));
    Peer::SetProjectionModeField(op_, row.mode);
    run_.passDistance = row.passDistance < -1.0 ? KyrMathInfinite : row.passDistance;
    RunData::Drop(run_.pendingError);
    run_.pendingError = NewProjectionError();
    const unsigned code = SubdCodeOf([&] { Peer::SettlePendingError(op_, 1); });
    EXPECT_EQ(code, row.raised ? kProjectionError : 0u);
    EXPECT_EQ(run_.pendingError, nullptr) << "the holder is cleared either way";
    KyrListPtrKyrCell projected, sources, supports;
    KyrRawColldouble distances;
    op_->GetProjectionResults(projected, sources, supports, distances);
    EXPECT_EQ(projected.Size(), 0);
  }
}

// ---- RunProjectionTasks ----------------------------------------------------------------------

// A task that counts its deletions.
class CountedTask : public KyrSubdProjectEdgeOnFace {
 public:
  CountedTask(KyrSoftwareConfiguration* configuration, int& deleted)
      : KyrSubdProjectEdgeOnFace(configuration), deleted_(deleted) {}
  ~CountedTask() override { ++deleted_; }

 private:
  int& deleted_;
};

// Tasks of edges above the cube's top face, run in a subdivision session on the operator's
// configuration; the task array of the run owns the tasks, the test their output arrays.
struct TaskScene {
  std::vector<std::unique_ptr<KyrSubdArrayOccurenceP>> outputs;
  std::vector<KyrSubdProjectEdgeOnFace*> tasks;
  int deleted = 0;

  void Make(RunData& run, KyrSubdBoundingFace* top, const std::vector<KyrVqWire*>& wires,
            bool ready) {
    KyrSoftwareConfiguration* configuration = run.data.GetSoftwareConfiguration();
    run.tasks = new KyrSubdArrayProjectEdgeOnFaceP(20);
    for (KyrVqWire* wire : wires) {
      auto* task = new CountedTask(configuration, deleted);
      outputs.push_back(std::make_unique<KyrSubdArrayOccurenceP>());
      task->SetEdge(static_cast<KyrSubdBoundingEdge*>(wire->GetFirstEdge()));
      task->SetFace(top);
      task->SetMode(KyrSubdOperationProjection);
      task->SetOutputSolutions(outputs.back().get());
      if (ready) task->ComputeLimits(0);
      run.tasks->Add(task);
      tasks.push_back(task);
    }
  }
};

// A failed run of the task manager that handed tasks out (a task that cannot project: it was
// given no limits) deletes every task before any solution is made and raises the manager's
// error; the task array is left empty.
TEST_F(KyrTopProjectWiresOnShellPassTest, RunProjectionTasks_AFailedManagerDeletesEveryTask) {
  ASSERT_GE(run_.level, KyrOrxVersionLevel_Projection_MultiProcessed);
  KyrVqWire* second = Wire(wires_, KyrMathPoint(0.25, 0.25, 3), KyrMathPoint(0.75, 0.25, 3));
  TaskScene scene;
  unsigned code = 0;
  int deletedAtRaise = -1;
  RunInConfiguredSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_ContainerBody = wires_.Body();
    parameters->_OperationType = KyrSubdOperationProjection;
    KyrVqWire* first = dynamic_cast<KyrVqWire*>(wires_.Body()->GetDomainImpl(1));
    scene.Make(run_, cube_.faces[1]->GetSubdFace(), {first, second}, false);
    run_.passDistance = -1.0;
    code = SubdCodeOf([&] { Peer::RunProjectionTasks(op_, 0); });
    deletedAtRaise = scene.deleted;
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(code, kAbort);
  EXPECT_EQ(deletedAtRaise, 2);
  ASSERT_NE(run_.tasks, nullptr);
  EXPECT_EQ(run_.tasks->GetCount(), 0);
  for (const auto& output : scene.outputs) EXPECT_EQ(output->GetCount(), 0);
}

// The completion of the tasks in projection mode 0: the first task holding an error while it was
// not set to keep its errors stops it, the tasks after it being deleted without solutions, and its
// error is raised; an error on the last task comes after every task's solutions. In mode 1 (the
// solutions made by the manager) an error of the first task gives way to the next task's none.
TEST_F(KyrTopProjectWiresOnShellPassTest, RunProjectionTasks_ATaskErrorStopsTheCompletionInMode0) {
  struct Row {
    const char* name;
    int mode;
    int errorAt;  // 0-based task holding the error
    std::vector<bool> solved;
    bool raised;
  };
  const Row rows[] = {
      {"mode 0, error on the first task", 0, 0, {true, false, false}, true},
      {"mode 0, error on the last task", 0, 2, {true, true, true}, true},
      {"mode 1, error on the first task", 1, 0, {true, true, true}, false},
  };
  KyrVqWire* second = Wire(wires_, KyrMathPoint(0.25, 0.25, 3), KyrMathPoint(0.75, 0.25, 3));
  KyrVqWire* third = Wire(wires_, KyrMathPoint(0.5, 0.2, 1.5), KyrMathPoint(0.5, 0.8, 1.5));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TaskScene scene;
    unsigned code = 0;
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = wires_.Body();
      parameters->_OperationType = KyrSubdOperationProjection;
      KyrVqWire* first = dynamic_cast<KyrVqWire*>(wires_.Body()->GetDomainImpl(1));
      scene.Make(run_, cube_.faces[1]->GetSubdFace(), {first, second, third}, true);
      scene.tasks[static_cast<std::size_t>(row.errorAt)]->SetKeptError(NewProjectionError());
      run_.passDistance = -1.0;
      code = SubdCodeOf([&] { Peer::RunProjectionTasks(op_, row.mode); });
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(code, row.raised ? kProjectionError : 0u);
    EXPECT_EQ(scene.deleted, 3);
    EXPECT_EQ(run_.tasks->GetCount(), 0);
    for (std::size_t i = 0; i < row.solved.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(scene.outputs[i]->GetCount() > 0, row.solved[i]);
    }
    delete run_.tasks;
    run_.tasks = nullptr;
  }
}

// The solutions of a task made at the completion keep their error whatever the task's own flag:
// the error becomes the task's error (internal error 0x2000d for a null solution), and only in
// mode 0 does the error of a task that was not set to keep it stop the completion. Without smart
// execution in mode 1 (below the level of the smart multi-process projection) the failing task's
// error gives way to the next task's none and every other task makes its solutions.
TEST_F(KyrTopProjectWiresOnShellPassTest,
       RunProjectionTasks_TheSolutionsAtTheCompletionKeepTheirError) {
  struct Row {
    const char* name;
    int mode;
    int levelOffset;  // from the smart multi-process projection's level
    int failingAt;    // 0-based task whose solutions meet a null solution
    uint8_t keep;     // the failing task's own keep-errors flag
    std::vector<bool> solved;
    unsigned raised;
  };
  const Row rows[] = {
      {"mode 0, not kept, first task", 0, 0, 0, 0, {false, false, false}, kAbort},
      {"mode 0, not kept, last task", 0, 0, 2, 0, {true, true, false}, kAbort},
      {"mode 0, kept, first task", 0, 0, 0, 1, {false, true, true}, 0u},
      {"mode 1 without smart execution, not kept", 1, -1, 0, 0, {false, true, true}, 0u},
      {"mode 2 without smart execution, not kept", 2, -1, 1, 0, {true, false, true}, 0u},
  };
  KyrVqWire* second = Wire(wires_, KyrMathPoint(0.25, 0.25, 3), KyrMathPoint(0.75, 0.25, 3));
  KyrVqWire* third = Wire(wires_, KyrMathPoint(0.5, 0.2, 1.5), KyrMathPoint(0.5, 0.8, 1.5));
  const int level = run_.level;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    run_.level = KyrOrxVersionLevel_SmartProjection_MultiProcessed + row.levelOffset;
    ASSERT_LE(run_.level, level);
    TaskScene scene;
    unsigned code = 1;
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = wires_.Body();
      parameters->_OperationType = KyrSubdOperationProjection;
      KyrVqWire* first = dynamic_cast<KyrVqWire*>(wires_.Body()->GetDomainImpl(1));
      scene.Make(run_, cube_.faces[1]->GetSubdFace(), {first, second, third}, true);
      KyrSubdProjectEdgeOnFace* failing = scene.tasks[static_cast<std::size_t>(row.failingAt)];
      failing->SetKeepErrors(row.keep);
      failing->GetSolutions()->Add(nullptr);
      run_.passDistance = -1.0;
      code = SubdCodeOf([&] { Peer::RunProjectionTasks(op_, row.mode); });
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(code, row.raised);
    EXPECT_EQ(scene.deleted, 3);
    EXPECT_EQ(run_.tasks->GetCount(), 0);
    for (std::size_t i = 0; i < row.solved.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(scene.outputs[i]->GetCount() > 0, row.solved[i]);
    }
    delete run_.tasks;
    run_.tasks = nullptr;
  }
  run_.level = level;
}

}  // namespace

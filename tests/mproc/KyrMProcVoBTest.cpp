// The background volume-of-body check: run as one task of the worker-process framework it gives
// the verdicts of the check run in this process; the start is refused without a second
// processor or a manager; a worker that cannot rebuild the check or dies leaves the right
// answer; the manager hands out its one task once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMProcManager.h"
#include "KyrMProcUtilities.h"
#include "KyrMProcVoB.h"
#include "KyrOrxnull.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxVoBCheckOptions.h"
#include "KyrOrxVoBResult.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopVoBOperator.h"
#include "KyrTopVoBOperatorOrx.h"
#include "KyrVqFace.h"

namespace {

KyrCell* CellOf(KyrOrxObject* impl) { return dynamic_cast<KyrCell*>(impl->GetInterface()); }

int TagOf(KyrCell* cell) {
  KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
  return impl ? impl->GetTag() : 0;
}

KyrOrxVoBCheckOptions Options(bool collision, bool nonManifold) {
  KyrOrxVoBCheckOptions options;
  options.intersectionBetweenCells = collision;
  options.nonManifoldCreation = nonManifold;
  return options;
}

// A verdict: per result, its options and the tags of its cells; sorted.
using Verdict = std::vector<std::tuple<bool, bool, std::vector<int>>>;

Verdict VerdictOf(KyrListPtrKyrOrxVoBResult& results) {
  Verdict verdict;
  for (KyrOrxVoBResult* result : results) {
    std::vector<int> tags;
    for (KyrCell* cell : result->failureCells) tags.push_back(TagOf(cell));
    verdict.emplace_back(result->options.intersectionBetweenCells != 0,
                         result->options.nonManifoldCreation != 0, tags);
    delete result;
  }
  results.RemoveAll();
  std::sort(verdict.begin(), verdict.end());
  return verdict;
}

struct Row {
  const char* name;
  KyrMathPoint secondFrom;  // the second box spans secondFrom + (2, 2, 2); unused for cubes
  bool twoCubes;            // two cubes sharing a face, the shared face reported created
  KyrOrxVoBCheckOptions options;
  std::size_t results;
};

class KyrMProcVoBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journals and the data hold theirs
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrMProcUtilities::SetNbAvailableProcessors(2);
  }
  void TearDown() override {
    KyrMProcManager::StopMProcManager();
    KyrMProcUtilities::SetNbAvailableProcessors(0);
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  // The check of `row`'s bodies in a factory of its own; `background` runs it as a task.
  Verdict Check(const Row& row, bool background, int& started, int& state) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrOrxJournalList creation(configuration_);
    if (row.twoCubes) {
      KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
      creation.ReportCreation({}, CellOf(cubes.faces[5]));
    } else {
      brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
      const KyrMathPoint& from = row.secondFrom;
      brep.MakeClosedBox(from, KyrMathPoint(from.GetX() + 2, from.GetY() + 2, from.GetZ() + 2));
    }
    auto* op = static_cast<KyrTopVoBOperatorImpl*>(
        KyrCreateTopVoBOperator(&factory, &data_, brep.BodyItf(), row.options));
    if (row.twoCubes) op->SetJournalForCreation(&creation);
    started = 0;
    if (background) {
      started = op->RunInBackground();
    } else {
      EXPECT_EQ(op->Run(), 0);
    }
    KyrListPtrKyrOrxVoBResult results;
    bool done = false;
    op->GetVoBResults(results, true, done);
    EXPECT_TRUE(done);
    state = op->GetBackgroundState();
    Verdict verdict = VerdictOf(results);
    op->Release();
    return verdict;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
};

const Row kRows[] = {
    {"overlapping boxes collide", KyrMathPoint(1, 1, 1), false, Options(1, 0), 1},
    {"boxes touching on a face: no finding", KyrMathPoint(2, 0, 0), false, Options(1, 0), 0},
    {"the shared face of two cubes: non-manifold edges", KyrMathPoint(), true, Options(0, 1), 4},
};

TEST_F(KyrMProcVoBTest, BackgroundCheck_GivesTheVerdictsOfTheCheckInThisProcess) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    int started = -1, state = -1;
    const Verdict expected = Check(row, false, started, state);
    EXPECT_EQ(expected.size() > 0, row.results > 0);
    for (int crash : {0, 1}) {
      SCOPED_TRACE(crash ? "the worker dies: the task runs here" : "in a worker process");
      ForgetOwedMembersMet();
      KyrMProcManager* framework = KyrMProcManager::StartMProcManager(1);
      framework->CrashWorkerAtTask(crash);
      const Verdict verdict = Check(row, true, started, state);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(started, 0);
      // A worker sends a results record even without finding (an empty list is taken); the
      // check run here makes no list then.
      EXPECT_EQ(state, crash == 0 || row.results > 0 ? 3 : 2);
      EXPECT_EQ(verdict, expected);
      EXPECT_EQ(framework->GetNbTasksSentToWorkers(), 1);
      EXPECT_EQ(framework->GetNbTasksRunLocally(), crash);
      EXPECT_EQ(framework->GetNbLiveWorkers(), 1 - crash);
      KyrMProcManager::StopMProcManager();
    }
  }
}

// An operator released while its background check runs waits for the task's end first: the
// worker's answer, or the task run here when the worker dies, still finds the whole operator,
// and nothing is reported.
TEST_F(KyrMProcVoBTest, ReleaseWhileRunning_WaitsForTheTask) {
  for (int crash : {0, 1}) {
    SCOPED_TRACE(crash ? "the worker dies: the task runs here" : "in a worker process");
    ForgetOwedMembersMet();
    KyrMProcManager* framework = KyrMProcManager::StartMProcManager(1);
    framework->CrashWorkerAtTask(crash);
    {
      KyrGeoFactory factory;
      KyrTestBrep brep(factory);
      brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
      brep.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
      auto* op = static_cast<KyrTopVoBOperatorImpl*>(
          KyrCreateTopVoBOperator(&factory, &data_, brep.BodyItf(), Options(1, 0)));
      const long before = KyrOrxnullHooks::Count();
      ASSERT_EQ(op->RunInBackground(), 0);
      op->Release();  // no results asked for
      EXPECT_EQ(KyrOrxnullHooks::Count() - before, 0);
    }
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(framework->GetNbTasksSentToWorkers(), 1);
    EXPECT_EQ(framework->GetNbTasksRunLocally(), crash);
    KyrMProcManager::StopMProcManager();
  }
}

TEST_F(KyrMProcVoBTest, Start_RefusedWithOneProcessorOrWithoutManager) {
  const Row& row = kRows[0];
  int started = 0, state = 0;
  KyrMProcManager::StartMProcManager(1);
  KyrMProcUtilities::SetNbAvailableProcessors(1);
  EXPECT_EQ(Check(row, true, started, state), Verdict());
  EXPECT_EQ(started, -1);
  EXPECT_EQ(state, 0) << "no background run: the caller runs the check itself";
  KyrMProcUtilities::SetNbAvailableProcessors(2);
  KyrMProcManager::StopMProcManager();
  EXPECT_EQ(Check(row, true, started, state), Verdict());
  EXPECT_NE(started, 0);
  EXPECT_EQ(state, 2) << "failed to start";
  // Without options: a null report and -1.
  KyrMProcVoBAppliManager* manager = nullptr;
  EXPECT_EQ(KyrMProcVoBStart(nullptr, manager, state), -1);
  EXPECT_EQ(manager, nullptr);
}

// The manager's one task; the input writer grows a small buffer by the record's length; the
// output reader keeps the results when the answer says the worker failed.
TEST_F(KyrMProcVoBTest, ManagerTaskAndBuffers) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  auto* op = static_cast<KyrTopVoBOperatorImpl*>(
      KyrCreateTopVoBOperator(&factory, &data_, brep.BodyItf(), Options(1, 0)));
  KyrTopVoBOperatorOrx* orx = op->GetOrx();
  KyrMProcVoBAppliManager manager("KyrMProcVoBSlaveOperatorFunction", "KyrTopologicalObjects",
                                  &factory, orx);
  void* data = nullptr;
  KyrMProcAppliOperatorOrx* task = manager.NextOperator(data);
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(manager.IsScheduled());
  EXPECT_EQ(manager.NextOperator(data), nullptr) << "the single task is already given";
  bool streams = true, buffers = false;
  EXPECT_EQ(manager.IsNewInterface(streams, buffers), 0);
  EXPECT_FALSE(streams);
  EXPECT_TRUE(buffers);

  unsigned int capacity = 8, length = 0;
  auto* buffer = static_cast<unsigned char*>(std::malloc(capacity));
  ASSERT_EQ(task->StreamInput(buffer, capacity, length), 0);
  EXPECT_GT(length, 8u);
  EXPECT_EQ(capacity, 8u + length) << "the old capacity plus the record's length";

  // A worker outside any worker process has no configuration: the answer carries no result.
  unsigned int used = length;
  EXPECT_EQ(KyrMProcVoBSlaveOperatorFunction(&buffer, &capacity, &used),
            static_cast<int>(0x80004005));
  EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 4), std::vector<unsigned char>(4, 0));
  EXPECT_EQ(task->UnstreamOutput(buffer, used), 0);
  EXPECT_EQ(orx->GetResults(), nullptr) << "the results stay as they were";
  delete KyrMProcSlaveOperator::GetOperator();

  // In a worker process, a record that rebuilds no check answers 0 and no result.
  KyrMProcManager* framework = KyrMProcManager::StartMProcManager(1);
  std::vector<unsigned char> junk(32, 7);
  std::copy(junk.begin(), junk.end(), buffer);
  used = 32;
  int answer = -1;
  EXPECT_TRUE(framework->RunInWorker(
      0, [&] { answer = KyrMProcVoBSlaveOperatorFunction(&buffer, &capacity, &used); },
      configuration_));
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 4), std::vector<unsigned char>(4, 0));

  EXPECT_EQ(manager.EndOperator(nullptr), static_cast<long>(0x80004005));
  EXPECT_EQ(manager.EndOperator(task), 0);
  EXPECT_TRUE(manager.IsCompleted());
  EXPECT_EQ(manager.NextOperator(data), nullptr);
  std::free(buffer);
  op->Release();
}

using KyrMProcVoBDeathTest = KyrMProcVoBTest;

TEST_F(KyrMProcVoBDeathTest, ProtocolViolationsStopTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  KyrGeoFactory factory;
  KyrMProcVoBAppliManager fresh("f", "l", &factory, nullptr);
  KyrMProcVoBAppliOperator stray(&fresh, nullptr);
  EXPECT_DEATH(fresh.EndOperator(&stray), "AssertionFailed:_Scheduled == TRUE");
  EXPECT_DEATH(
      {
        KyrMProcVoBAppliManager manager("f", "l", &factory, nullptr);
        void* data = nullptr;
        manager.EndOperator(manager.NextOperator(data));
        manager.EndOperator(new KyrMProcVoBAppliOperator(&manager, nullptr));
      },
      "AssertionFailed:_Completed == FALSE");
}

}  // namespace

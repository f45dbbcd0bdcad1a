// The map reducer: each task's items are split over the workers, the sub-tasks run through the
// runner and are folded back into their task.

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMProcTestTasks.h"
#include "KyrMProcTrace.h"
#include "KyrMapReducer.h"
#include "KyrMultiProcRunner.h"
#include "KyrMultiProcRunnerImpl.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"

namespace {

// A map reducer that appends test sum tasks.
class KyrTestMapReducer : public KyrMapReducer {
 public:
  KyrTestMapReducer(KyrGeoFactory* factory, const KyrTopData* data) : KyrMapReducer(factory, data) {}
  long Append(uint32_t id, KyrIPGMMapTask* task) { return InternalAppend(id, task); }
};

class KyrMapReducerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrRegisterTestSumTask();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrMProcTrace::Restore();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_);
    reducer_ = std::make_unique<KyrTestMapReducer>(&factory_, data_.get());
    reducer_->MultiThreading();
  }
  void TearDown() override {
    reducer_.reset();
    data_.reset();
    configuration_->Release();
    KyrMProcTrace::Restore();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A task over `count` items 1..count (kept alive by the fixture).
  KyrTestSumTask* MakeTask(int count) {
    items_.emplace_back(static_cast<std::size_t>(count));
    std::iota(items_.back().begin(), items_.back().end(), 1);
    tasks_.push_back(std::make_unique<KyrTestSumTask>());
    for (int32_t& item : items_.back()) tasks_.back()->GetItems().push_back(&item);
    return tasks_.back().get();
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  std::unique_ptr<KyrTestMapReducer> reducer_;
  std::vector<std::vector<int32_t>> items_;
  std::vector<std::unique_ptr<KyrTestSumTask>> tasks_;
};

// Tasks of 10, 4 and 7 items over four parts: 3+3+2+2, 1+1+1+1, 2+2+2+1 items; each task
// reduces its four sub-tasks and holds the sum of its items.
TEST_F(KyrMapReducerFixture, ThreeTasks_EachReducesFourSubTasksIntoItsSum) {
  KyrTestSumTask* a = MakeTask(10);
  KyrTestSumTask* b = MakeTask(4);
  KyrTestSumTask* c = MakeTask(7);
  ASSERT_EQ(reducer_->Append(3, c), 0);
  ASSERT_EQ(reducer_->Append(1, a), 0);
  ASSERT_EQ(reducer_->Append(2, b), 0);
  ASSERT_EQ(reducer_->Run(), 0);
  EXPECT_EQ(a->sum, 55);
  EXPECT_EQ(b->sum, 10);
  EXPECT_EQ(c->sum, 28);
  EXPECT_EQ(a->reduced, 4);
  EXPECT_EQ(reducer_->GetImpl()->GetExpectedCounts().at(3), 4u);
  ASSERT_EQ(reducer_->StartIterator(), 3);
  EXPECT_EQ(reducer_->NextResult(), a);
  EXPECT_EQ(reducer_->NextResult(), b);
  EXPECT_EQ(reducer_->NextResult(), c);
  EXPECT_EQ(reducer_->NextResult(), nullptr);
  EXPECT_EQ(reducer_->GetResult(2), b);
  EXPECT_THROW(reducer_->Run(), KyrError) << "one run";
}

TEST_F(KyrMapReducerFixture, SplitFollowsTheNumberOfProcesses) {
  reducer_->SetNbRunningProcesses(3);
  KyrTestSumTask* a = MakeTask(5);
  ASSERT_EQ(reducer_->Append(1, a), 0);
  ASSERT_EQ(reducer_->Run(), 0);
  EXPECT_EQ(a->reduced, 3);
  EXPECT_EQ(a->sum, 15);
}

// No part per task: no task is split, the runner has nothing to run and nothing comes back to
// reduce.
TEST_F(KyrMapReducerFixture, NoProcess_NoSubTaskAndNothingToReduce) {
  reducer_->SetNbRunningProcesses(0);
  EXPECT_EQ(reducer_->GetImpl()->GetPartsPerTask(), 0u);
  KyrTestSumTask* a = MakeTask(5);
  ASSERT_EQ(reducer_->Append(1, a), 0);
  EXPECT_EQ(reducer_->Run(), KYR_E_FAIL) << "no result to reduce";
  EXPECT_EQ(reducer_->GetImpl()->GetExpectedCounts().at(1), 0u);
  EXPECT_EQ(a->reduced, 0);
  EXPECT_EQ(reducer_->StartIterator(), 0);
}

// Debug mode runs one worker, yet each task is still split into the current number of parts.
TEST_F(KyrMapReducerFixture, DebugMode_OneWorkerButTasksStillSplit) {
  reducer_->SetNbRunningProcesses(3);
  reducer_->SetDebugMode(1);
  auto& runner = dynamic_cast<KyrMultiProcRunnerImpl&>(reducer_->GetImpl()->GetRunner()->GetImpl());
  EXPECT_EQ(runner.GetNbRunningProcesses(), 1u);
  EXPECT_EQ(reducer_->GetImpl()->GetPartsPerTask(), 3u);
  KyrTestSumTask* a = MakeTask(7);
  KyrTestSumTask* b = MakeTask(3);
  ASSERT_EQ(reducer_->Append(2, b), 0);
  ASSERT_EQ(reducer_->Append(1, a), 0);
  ASSERT_EQ(reducer_->Run(), 0);
  EXPECT_EQ(a->reduced, 3);
  EXPECT_EQ(b->reduced, 3);
  EXPECT_EQ(a->sum, 28);
  EXPECT_EQ(b->sum, 6);
  ASSERT_EQ(reducer_->StartIterator(), 2);
  EXPECT_EQ(reducer_->NextResult(), a);
  EXPECT_EQ(reducer_->NextResult(), b);
}

TEST_F(KyrMapReducerFixture, Refusals) {
  EXPECT_EQ(reducer_->Append(0, MakeTask(4)), KYR_E_FAIL) << "identifier 0";
  EXPECT_EQ(reducer_->Append(1, nullptr), KYR_E_FAIL);
  EXPECT_EQ(reducer_->Run(), 1) << "no task";
  ASSERT_EQ(reducer_->Append(1, MakeTask(3)), 0);
  EXPECT_EQ(reducer_->Run(), KYR_E_FAIL) << "fewer items than parts";
}

TEST_F(KyrMapReducerFixture, SubTaskAppendedAsTask_Refused) {
  KyrTestSumTask* sub = MakeTask(8);
  sub->SetParentId(4);
  ASSERT_EQ(reducer_->Append(1, sub), 0);
  EXPECT_EQ(reducer_->Run(), KYR_E_FAIL);
}

// A task whose second sub-task kills its worker: the run fails and nothing is reduced into
// the results.
class KyrKillingSecondPartTask : public KyrTestSumTask {
 public:
  KyrIPGMMultiProcTask* CreateSubTask(const std::vector<void*>& items) override {
    auto* sub = static_cast<KyrTestSumTask*>(KyrTestSumTask::CreateSubTask(items));
    if (++made == 2) sub->behaviour = Behaviour::kKillWorker;
    return sub;
  }
  int made = 0;
};

TEST_F(KyrMapReducerFixture, FailedSubTask_FailsTheRun) {
  KyrKillingSecondPartTask task;
  int32_t items[4] = {1, 2, 3, 4};
  for (int32_t& item : items) task.GetItems().push_back(&item);
  ASSERT_EQ(reducer_->Append(1, &task), 0);
  EXPECT_EQ(reducer_->Run(), KYR_E_FAIL);
  EXPECT_EQ(task.reduced, 0);
  EXPECT_EQ(reducer_->StartIterator(), 0);
}

TEST(KyrMapReducerCreation, NullFactoryOrData_NullReport) {
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration);
  KyrGeoFactory factory;
  EXPECT_EQ(KyrCreateMapReducer(nullptr, &data), nullptr);
  EXPECT_EQ(KyrCreateMapReducer(&factory, nullptr), nullptr);
  std::unique_ptr<KyrMapReducer> made(KyrCreateMapReducer(&factory, &data));
  EXPECT_NE(made, nullptr);
  configuration->Release();
}

}  // namespace

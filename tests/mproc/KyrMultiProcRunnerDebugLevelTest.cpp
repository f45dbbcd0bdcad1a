// The runner's debug switch read at each run: from level 2 the run goes in debug mode, with one
// worker node launched in this process and no worker process started; level 1 keeps the
// processes and only makes the result check verbose.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMProcTestTasks.h"
#include "KyrMProcTrace.h"
#include "KyrMultiProcRunner.h"
#include "KyrMultiProcRunnerImpl.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrtfoProjectPilot.h"
#include "jur/NuxNode.h"

namespace {

constexpr auto kDebugRow = static_cast<KyrtfoProjectPilot::ProjectName>(38);

TEST(KyrMultiProcRunnerDebugLevel, LevelTwoRunsOneWorkerInThisProcess) {
  KyrRegisterTestSumTask();
  ForgetOwedMembersMet();
  const struct {
    int level;
    bool debug;
    int executed;     // worker processes started
    size_t launched;  // nodes launched in this process, the master included
  } rows[] = {{0, false, 3, 1}, {1, false, 3, 1}, {2, true, 0, 2}, {3, true, 0, 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrMProcTrace::Restore();
    SetTFOProjectLevel(kDebugRow, row.level);
    KyrGeoFactory factory;
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    auto data = std::make_unique<KyrTopData>(configuration);
    {
      std::unique_ptr<KyrMultiProcRunner> runner(KyrCreateMultiProcRunner(&factory, data.get(), 0));
      ASSERT_NE(runner, nullptr);
      runner->SetNbRunningProcesses(3);
      std::vector<std::unique_ptr<KyrTestSumTask>> tasks;
      for (uint32_t id = 1; id <= 3; ++id) {
        tasks.push_back(std::make_unique<KyrTestSumTask>(std::vector<int32_t>{int32_t(id), 10}));
        ASSERT_EQ(runner->Append(id, tasks.back().get()), 0);
      }
      EXPECT_EQ(runner->Run(), 0);
      auto& impl = dynamic_cast<KyrMultiProcRunnerImpl&>(runner->GetImpl());
      EXPECT_EQ(impl.GetDebugMode() != 0, row.debug);
      EXPECT_EQ(impl.GetNbRunningProcesses(), row.debug ? 1u : 3u);
      EXPECT_EQ(impl.GetHypervisor()->GetExecutedCount(), row.executed);
      EXPECT_EQ(impl.GetLauncher()->GetNodes().size(), row.launched);
      for (uint32_t id = 1; id <= 3; ++id) {
        KyrPGMMultiProcOperation* result = runner->GetResult(id);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetStatus(), 0);
        EXPECT_EQ(tasks[id - 1]->sum, int64_t(id) + 10);
      }
    }
    data.reset();
    configuration->Release();
    SetTFOProjectToDefaultLevel(kDebugRow);
    KyrMProcTrace::Restore();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

// The multi-process runner end to end over the in-process kernel: tasks appended under
// identifiers are cut into batches, run by worker nodes (in-process nodes, or "processes" the
// hypervisor starts) and their results read back in ascending identifier order; a worker that
// dies leaves its operation in "Crashdown" while the others finish.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMProcTestTasks.h"
#include "KyrMProcTrace.h"
#include "KyrMultiProcMasterNode.h"
#include "KyrMultiProcOperation.h"
#include "KyrMultiProcRunner.h"
#include "KyrMultiProcRunnerImpl.h"
#include "KyrMultiProcSubNode.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrtfoProjectPilot.h"
#include "KyrMProcRecordFields.h"
#include "KyrOrxStream.h"
#include "KyrUnicodeString.h"
#include "jur/NuxNode.h"

namespace {

using Behaviour = KyrTestSumTask::Behaviour;

// How the workers are run. kProcesses is what a runner does when neither MultiThreading nor
// SetDebugMode has been called.
enum class Mode { kMultiThreading, kDebug, kProcesses };

class KyrMultiProcRunnerFixture : public ::testing::Test {
 protected:
  // Builds the configuration, the data and the runner in that order, since each is passed to the
  // next. Standard output goes to strings so that tests can read the trace text through
  // KyrOrxOutput::GetOut().
  void SetUp() override {
    KyrRegisterTestSumTask();
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrMProcTrace::Restore();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_);
    runner_.reset(KyrCreateMultiProcRunner(&factory_, data_.get(), 0));
    ASSERT_NE(runner_, nullptr);
  }
  // Takes things down in the opposite order. The runner goes before the tasks because it was given
  // plain pointers to them, and the owed member check comes last, once the runner, tasks, data and
  // configuration have been let go.
  void TearDown() override {
    runner_.reset();
    tasks_.clear();
    data_.reset();
    configuration_->Release();
    KyrMProcTrace::Restore();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The fixture owns the task and the runner receives a plain pointer. The returned pointer stays
  // valid when more tasks are added, because growing the vector moves the unique_ptr and not the
  // task. Tasks sit in tasks_ in the order of the calls, not of their identifiers.
  KyrTestSumTask* AddTask(uint32_t id, std::vector<int32_t> values,
                          Behaviour behaviour = Behaviour::kSum) {
    tasks_.push_back(std::make_unique<KyrTestSumTask>(std::move(values), behaviour));
    EXPECT_EQ(runner_->Append(id, tasks_.back().get()), 0);
    return tasks_.back().get();
  }
  KyrMultiProcRunnerImpl& Impl() { return dynamic_cast<KyrMultiProcRunnerImpl&>(runner_->GetImpl()); }
  // Does nothing for kProcesses, which leaves the runner in its default mode. Must be called
  // before Run.
  void SetMode(Mode mode) {
    if (mode == Mode::kMultiThreading) runner_->MultiThreading();
    if (mode == Mode::kDebug) runner_->SetDebugMode(1);
  }
  // The identifiers and statuses of the results, in iteration order.
  std::vector<std::pair<uint32_t, int>> Results() {
    std::vector<std::pair<uint32_t, int>> out;
    runner_->StartIterator();
    while (KyrPGMMultiProcOperation* result = runner_->NextResult()) {
      out.emplace_back(result->GetID(), result->GetStatus());
    }
    return out;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  std::unique_ptr<KyrMultiProcRunner> runner_;
  std::vector<std::unique_ptr<KyrTestSumTask>> tasks_;
};

class KyrMultiProcRunnerModes : public KyrMultiProcRunnerFixture,
                                public ::testing::WithParamInterface<Mode> {};

// Three tasks appended out of order give three results in ascending identifier order, each read
// back into the caller's task, whichever way the workers run.
TEST_P(KyrMultiProcRunnerModes, ThreeTasks_ThreeResultsInIdentifierOrder) {
  // The tasks go in as 30, 10, 20 so that append order and identifier order differ. The empty task
  // must end with sum 0, which can be told apart from the -1 that a task holds while no result has
  // been read back.
  SetMode(GetParam());
  KyrTestSumTask* third = AddTask(30, {7, 8});
  KyrTestSumTask* first = AddTask(10, {1, 2, 3});
  KyrTestSumTask* second = AddTask(20, {});
  ASSERT_EQ(runner_->Run(), 0);
  EXPECT_EQ(Results(), (std::vector<std::pair<uint32_t, int>>{{10, 0}, {20, 0}, {30, 0}}));
  EXPECT_EQ(first->sum, 6);
  EXPECT_EQ(second->sum, 0);
  EXPECT_EQ(third->sum, 15);
  EXPECT_EQ(runner_->GetResult(20)->GetReturnCode(), 0);
  EXPECT_EQ(runner_->GetResult(20)->GetTask(), second);
  // 11 lies between two identifiers in use, so this shows that the lookup wants an exact match and
  // answers null otherwise.
  EXPECT_EQ(runner_->GetResult(11), nullptr);
}

// The lambda turns the mode into the test name suffix. GoogleTest needs these names to be unique
// and made of plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, KyrMultiProcRunnerModes,
                         ::testing::Values(Mode::kMultiThreading, Mode::kDebug, Mode::kProcesses),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                           switch (info.param) {
                             case Mode::kMultiThreading: return std::string("MultiThreading");
                             case Mode::kDebug: return std::string("Debug");
                             default: return std::string("Processes");
                           }
                         });

// Process mode starts the workers through the hypervisor ("MPServiceNode 1" to "... n"); the
// in-process modes launch them as nodes of the runner.
TEST_F(KyrMultiProcRunnerFixture, ProcessMode_StartsOneWorkerProcessPerRunningProcess) {
  // Three processes for a single task: the number of workers started follows this setting and not
  // the amount of work.
  runner_->SetNbRunningProcesses(3);
  AddTask(1, {1});
  ASSERT_EQ(runner_->Run(), 0);
  EXPECT_EQ(Impl().GetHypervisor()->GetExecutedCount(), 3);
  EXPECT_EQ(Impl().GetLauncher()->GetNodes().size(), 1u) << "only the master is launched";
}

// A worker that dies on its operation: that operation's batch got no answer and its operation
// is in "Crashdown"; the batches sent afterwards go to the living workers and finish.
TEST_F(KyrMultiProcRunnerFixture, WorkerDies_ItsOperationCrashdownOthersFinish) {
  runner_->MultiThreading();
  // SpreadProcessing is not called, so the four operations travel in four batches of one.
  // Operation 2 takes one of the two workers with it, and the other worker is left to finish 3 and
  // 4.
  runner_->SetNbRunningProcesses(2);
  KyrTestSumTask* first = AddTask(1, {1});
  AddTask(2, {2}, Behaviour::kKillWorker);
  KyrTestSumTask* third = AddTask(3, {3});
  KyrTestSumTask* fourth = AddTask(4, {4});
  // One lost operation is enough for Run to answer KYR_E_FAIL, yet the results of the other three
  // are kept and have been read back into their tasks. Status 6 is the one named "Crashdown".
  EXPECT_EQ(runner_->Run(), KYR_E_FAIL);
  EXPECT_EQ(Results(), (std::vector<std::pair<uint32_t, int>>{{1, 0}, {2, 6}, {3, 0}, {4, 0}}));
  EXPECT_EQ(first->sum, 1);
  EXPECT_EQ(third->sum, 3);
  EXPECT_EQ(fourth->sum, 4);
  EXPECT_STREQ(KyrMultiProcRunnerImpl::GetStatusName(runner_->GetResult(2)->GetStatus()),
               "Crashdown");
}

// When the only worker dies, every later batch is given up as well.
TEST_F(KyrMultiProcRunnerFixture, OnlyWorkerDies_LaterBatchesCrashdownToo) {
  runner_->MultiThreading();
  // With a single worker, operation 2 has nobody left to run it. It still gets a result with
  // status 6, so a caller finds an entry for it instead of a gap.
  runner_->SetNbRunningProcesses(1);
  AddTask(1, {1}, Behaviour::kKillWorker);
  AddTask(2, {2});
  EXPECT_EQ(runner_->Run(), KYR_E_FAIL);
  EXPECT_EQ(Results(), (std::vector<std::pair<uint32_t, int>>{{1, 6}, {2, 6}}));
}

// A task that fails with a modeler error still gives a result: status "Success", the failure in
// its return code and its error.
TEST_F(KyrMultiProcRunnerFixture, TaskRaisesModelerError_ResultCarriesTheError) {
  runner_->MultiThreading();
  AddTask(1, {1}, Behaviour::kModelerError);
  ASSERT_EQ(runner_->Run(), 0);
  KyrPGMMultiProcOperation* result = runner_->GetResult(1);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetStatus(), 0);
  KyrError* error = nullptr;
  // The code is compared as 32 bits because GetReturnCode is not tied to that width here, and a
  // negative value would otherwise not equal the unsigned constant.
  EXPECT_EQ(static_cast<uint32_t>(result->GetReturnCode(&error)), 0x80004005u);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetMessageId(), "TestSumTask_ERR_1");
  EXPECT_EQ(error->GetCatalog(), "KyrMProcTests");
  // The caller owns the error it was handed and has to delete it.
  delete error;
  // Starts from a non-null marker, which must not be dereferenced, to prove that the second call
  // writes null into the argument and does not just leave it alone.
  KyrError* again = reinterpret_cast<KyrError*>(1);
  result->GetReturnCode(&again);
  EXPECT_EQ(again, nullptr) << "the error is handed over once";
}

// A batch whose second operation cannot be read: a fail message "ReadInput" for it, the third
// is not read, nothing of the batch runs.
TEST_F(KyrMultiProcRunnerFixture, BatchWithUnreadableOperation_FailMessageForItOnly) {
  runner_->MultiThreading();
  runner_->SetNbRunningProcesses(1);
  // Zero lifts the group limit, so with one worker the three operations land in the same batch.
  // Without this call they would be sent one by one and operation 1 would run.
  runner_->SpreadProcessing(0);
  AddTask(1, {1});
  // The loader is changed after the append and still takes effect. The first task keeps a good
  // loader, which lets the run get past the check that RunRefusals covers and leaves the failure
  // to the worker.
  AddTask(2, {2})->loader = "NoSuchLoader";
  AddTask(3, {3});
  EXPECT_EQ(runner_->Run(), KYR_E_FAIL);
  // Operations 1 and 3 have no entry at all, not even a failed one. Code that goes through the
  // results cannot expect one per appended operation after a failed run.
  EXPECT_EQ(Results(), (std::vector<std::pair<uint32_t, int>>{{2, 2}}));
  EXPECT_EQ(tasks_[0]->sum, -1) << "no operation of the batch ran";
}

// Refusals before anything runs, and a runner that serves one run.
TEST_F(KyrMultiProcRunnerFixture, RunRefusals) {
  // An empty run answers 1, not KYR_E_FAIL, and does not use up the runner's one run: the later
  // call below gets an ordinary refusal and no exception.
  EXPECT_EQ(runner_->Run(), 1) << "nothing to run";
  EXPECT_EQ(runner_->StartIterator(), 0);
  EXPECT_EQ(runner_->NextResult(), nullptr);

  AddTask(1, {1})->loader = "NoSuchLoader";
  EXPECT_EQ(runner_->Run(), KYR_E_FAIL) << "the first task's loader is not found";
  EXPECT_EQ(Impl().GetLauncher()->GetNodes().size(), 0u) << "no node was started";
}

TEST_F(KyrMultiProcRunnerFixture, SecondRun_RaisesInternalDataError) {
  runner_->MultiThreading();
  AddTask(1, {1});
  ASSERT_EQ(runner_->Run(), 0);
  // The second run is reported by an exception, unlike the other refusals, which come back as
  // return codes.
  EXPECT_THROW(runner_->Run(), KyrError);
}

// A task that itself runs a runner inside a worker process is refused by the inner runner.
class KyrNestedRunTask : public KyrTestSumTask {
 public:
  // Sets up a complete runner inside the worker and makes its return code the task's single value.
  // The sum computed by the base class is then that code, which is how the inner answer travels
  // back to the master.
  long Run(KyrIPGMMultiProcChannel& channel) override {
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrTopData data(configuration);
    KyrGeoFactory factory;
    std::unique_ptr<KyrMultiProcRunner> inner(KyrCreateMultiProcRunner(&factory, &data, 0));
    KyrTestSumTask task({1});
    inner->Append(1, &task);
    inner->MultiThreading();
    values = {static_cast<int32_t>(inner->Run())};
    configuration->Release();
    return KyrTestSumTask::Run(channel);
  }
  static KyrIPGMMultiProcTask* Load() { return new KyrNestedRunTask(); }
};

// The runner stays in process mode here, so the outer task really runs in a worker started by the
// hypervisor. Seen as int32_t the inner code is -2147467259, and the cast to uint32_t turns the
// sum back into 0x80004005.
TEST_F(KyrMultiProcRunnerFixture, RunInsideAWorkerProcess_IsRefused) {
  KyrOrxFunctionRegistry::Register("KyrMProcTests", "LoadKyrNestedRunTask",
                                   reinterpret_cast<void*>(&KyrNestedRunTask::Load));
  auto task = std::make_unique<KyrNestedRunTask>();
  task->loader = "LoadKyrNestedRunTask";
  ASSERT_EQ(runner_->Append(1, task.get()), 0);
  ASSERT_EQ(runner_->Run(), 0);
  EXPECT_EQ(static_cast<uint32_t>(task->sum), 0x80004005u) << "the inner run's answer";
  // This task belongs to the test body and not to tasks_, so the runner is destroyed here while
  // the task it points to is still alive. TearDown would come too late.
  runner_.reset();
}

// Appending: identifiers, refusals, and the settings that go with them.
TEST_F(KyrMultiProcRunnerFixture, AppendAndSettings) {
  KyrTestSumTask a, b, c;
  EXPECT_EQ(runner_->Append(5, &a), 0);
  EXPECT_EQ(runner_->Append(5, &b), KYR_E_FAIL) << "identifier in use";
  EXPECT_EQ(runner_->Append(6, &a), KYR_E_FAIL) << "task already appended";
  EXPECT_EQ(runner_->Append(7, static_cast<KyrIPGMMultiProcTask*>(nullptr)), KYR_E_FAIL);
  EXPECT_EQ(runner_->Append(3, &b), 0);
  // Identifiers 5 and 3 are in use at this point. The highest one is a maximum and not the last
  // identifier appended.
  EXPECT_EQ(Impl().GetHighestId(), 5u) << "a lower identifier keeps the highest";
  EXPECT_EQ(runner_->Append(static_cast<KyrTopOperator*>(nullptr)), 0u);
  // Just the two accepted appends count. The refused ones, with a used identifier, a known task or
  // a null pointer, leave no operation behind.
  EXPECT_EQ(Impl().GetOperations().size(), 2u);

  EXPECT_EQ(Impl().GetNbRunningProcesses(), 4u);
  runner_->SetNbRunningProcesses(0);
  // A count of zero is ignored and the default of four stays. The map reducer treats zero
  // differently for its parts per task.
  EXPECT_EQ(Impl().GetNbRunningProcesses(), 4u);
  runner_->SetDebugMode(0);
  EXPECT_EQ(Impl().GetNbRunningProcesses(), 1u) << "debug mode sets one worker, whatever the flag";
  // Accepted because the flag given above was 0: the worker count dropped to one, but the runner
  // is not in debug mode. After SetDebugMode(1) the same call has no effect.
  runner_->SetNbRunningProcesses(8);
  EXPECT_EQ(Impl().GetNbRunningProcesses(), 8u);
  runner_->SetDebugMode(1);
  runner_->SetNbRunningProcesses(3);
  EXPECT_EQ(Impl().GetNbRunningProcesses(), 1u) << "ignored in debug mode";
  runner_->SpreadProcessing(0);
  // Zero is stored as a very large group size, so the batch computation needs no special case for
  // "no limit".
  EXPECT_EQ(Impl().GetLargestGroup(), 1000000000u) << "grouping without limit";
}

TEST_F(KyrMultiProcRunnerFixture, CreationWithoutFactoryOrData_NullReport) {
  // The counter is cleared so that the 3 expected below stands for the three refused creations
  // alone.
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrCreateMultiProcRunner(nullptr, data_.get(), 0), nullptr);
  EXPECT_EQ(KyrCreateMultiProcRunner(&factory_, nullptr, 0), nullptr);
  EXPECT_EQ(KyrCreateMultiProcRunner(nullptr, 0), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  // The form without a factory gives a runner with the multi-factory setting on. Its data must
  // still be there, as the null case above shows.
  std::unique_ptr<KyrMultiProcRunner> multi(KyrCreateMultiProcRunner(data_.get(), 0));
  ASSERT_NE(multi, nullptr);
  EXPECT_EQ(dynamic_cast<KyrMultiProcRunnerImpl&>(multi->GetImpl()).GetMultiFactory(), 1);
}

// The batches operations are cut into.
struct BatchRow {
  const char* name;
  uint32_t operations;
  uint32_t processes;
  int spread;  // -1: SpreadProcessing not called
  std::vector<uint32_t> sizes;
};
// GoogleTest finds this overload by argument type and prints the row's name in messages instead of
// its raw bytes.
void PrintTo(const BatchRow& row, std::ostream* os) { *os << row.name; }

class KyrMultiProcRunnerBatches : public KyrMultiProcRunnerFixture,
                                  public ::testing::WithParamInterface<BatchRow> {};

TEST_P(KyrMultiProcRunnerBatches, BatchSizes) {
  const BatchRow& row = GetParam();
  runner_->SetNbRunningProcesses(row.processes);
  if (row.spread >= 0) runner_->SpreadProcessing(static_cast<uint32_t>(row.spread));
  for (uint32_t id = 1; id <= row.operations; ++id) AddTask(id, {static_cast<int32_t>(id)});
  // The sizes can be asked for before the run. With spreading on and more operations than
  // processes, the rows agree with a group of operations / processes, cut to the limit, and
  // operations / group batches, the surplus going to the front. Seven over two with limit 2: 7 / 2
  // is 3, cut to 2, three batches, one left over, hence 3, 2, 2.
  EXPECT_EQ(Impl().GetBatchSizes(), row.sizes);
  runner_->MultiThreading();
  ASSERT_EQ(runner_->Run(), 0);
  // Counts the results after a real run, which would show an operation lost or left out when the
  // batches are cut.
  EXPECT_EQ(static_cast<std::size_t>(runner_->StartIterator()), row.operations)
      << "every operation is sent exactly once";
}

// The edge rows: eleven over four gives five batches, more than there are workers, since 11 / 4 is
// 2 and 11 / 2 is 5. Four over four is not above the process count and stays at one each. Five
// over one with limit 3 leaves room for one batch, which takes the surplus of 2 and so goes over
// the limit.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrMultiProcRunnerBatches,
    ::testing::Values(
        BatchRow{"Eleven_OverFour_Spread1000", 11, 4, 1000, {3, 2, 2, 2, 2}},
        BatchRow{"Eleven_NoSpread", 11, 4, -1, std::vector<uint32_t>(11, 1)},
        BatchRow{"Four_OverFour_NotAbove", 4, 4, 2, {1, 1, 1, 1}},
        BatchRow{"Nine_OverTwo_NoLimit", 9, 2, 0, {5, 4}},
        BatchRow{"Ten_OverTwo_GroupOfTwo", 10, 2, 2, {2, 2, 2, 2, 2}},
        BatchRow{"Seven_OverTwo_GroupOfTwo", 7, 2, 2, {3, 2, 2}},
        BatchRow{"Five_OverOne_GroupOfThree_SurplusInOneBatch", 5, 1, 3, {5}}),
    [](const ::testing::TestParamInfo<BatchRow>& info) { return std::string(info.param.name); });

// The result check: quiet on failure without verbose, lines on the trace output when verbose.
TEST_F(KyrMultiProcRunnerFixture, CheckResult_CountsAndStatuses) {
  AddTask(1, {1});
  AddTask(2, {2});
  KyrMultiProcRunnerImpl& impl = Impl();
  // The results are stored by hand, without a run, so that the check can be tried on states chosen
  // by the test.
  impl.StoreResult(1, impl.CreateResult(1));
  // Operation 1 is set to success, so the missing second result is the sole reason for the failure
  // below.
  impl.GetResults()[1]->SetStatus(0);
  EXPECT_EQ(impl.CheckResult(false), KYR_E_FAIL) << "one result of two";
  impl.StoreResult(2, impl.CreateResult(2));
  impl.GetResults()[2]->SetStatus(4);
  // Drops earlier output, so the empty text expected after the quiet check can be trusted to come
  // from that check.
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_EQ(impl.CheckResult(false), KYR_E_FAIL);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  // The count line says OK because 2 of 2 results are there. The failure comes from status 4 of
  // operation 2, which is printed by name as WriteOutput.
  EXPECT_EQ(impl.CheckResult(true), KYR_E_FAIL);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(" NbResults : 2 / 2 (OK)\n"), std::string::npos);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(" - OperationID#1 : Success\n"),
            std::string::npos);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(" - OperationID#2 : FAILED [WriteOutput]\n"),
            std::string::npos);
  impl.GetResults()[2]->SetStatus(0);
  EXPECT_EQ(impl.CheckResult(false), 0);
}


// An entry of the results map without result counts among the results and is skipped.
TEST_F(KyrMultiProcRunnerFixture, CheckResult_EntryWithoutResultCountsAndIsSkipped) {
  AddTask(1, {1});
  AddTask(2, {2});
  KyrMultiProcRunnerImpl& impl = Impl();
  impl.StoreResult(1, impl.CreateResult(1));
  impl.GetResults()[1]->SetStatus(0);
  // Puts an entry with a null pointer into the map. The map then has two entries for two
  // operations, so the count is right, and code that walks the results has to test for null.
  impl.StoreResult(2, nullptr);
  EXPECT_EQ(impl.CheckResult(false), 0);
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_EQ(impl.CheckResult(true), 0);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(text.find(" NbResults : 2 / 2 (OK)\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" - OperationID#1 : Success\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("OperationID#2"), std::string::npos) << text;
}

// The master's handling of the workers' texts.
struct MasterTextRow {
  const char* name;
  const char* text;
  // -100 marks "no result" because 0 cannot: it is the status of a success.
  int existingStatus;  // status of a result already stored for operation 1; -100: none
  long answer;
  int status;  // status stored for operation 1 afterwards; -100: none
};
void PrintTo(const MasterTextRow& row, std::ostream* os) { *os << row.name; }

class KyrMultiProcMasterText : public KyrMultiProcRunnerFixture,
                               public ::testing::WithParamInterface<MasterTextRow> {};

TEST_P(KyrMultiProcMasterText, FailAndMonitoringMessages) {
  const MasterTextRow& row = GetParam();
  AddTask(1, {1});
  KyrMultiProcRunnerImpl& impl = Impl();
  // Stores a result first for the row that checks that a fail message overwrites the status
  // already there, 0 becoming 3.
  if (row.existingStatus != -100) {
    impl.StoreResult(1, impl.CreateResult(1));
    impl.GetResults()[1]->SetStatus(row.existingStatus);
  }
  // The master is built straight on the runner's implementation and called by hand, so no node is
  // launched and no worker takes part.
  KyrMultiProcMasterNode master(KyrUnicodeString("MasterNode"), &factory_, impl);
  Nux::Channel channel(nullptr, &master, nullptr);
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_EQ(master.OnText(Nux::StringView(row.text), channel), row.answer);
  KyrPGMMultiProcOperation* result = runner_->GetResult(1);
  if (row.status == -100) {
    EXPECT_EQ(result, nullptr);
  } else {
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetStatus(), row.status);
  }
  // Guards against an entry stored under some other identifier, such as 0, which the lookup of
  // operation 1 would miss.
  EXPECT_EQ(impl.GetResults().size(), row.status == -100 ? 0u : 1u);
}

// The answer is 0 in the two rows where a failure gets recorded, and KYR_E_FAIL in the rest. An
// identifier of 0 or a status of 0 makes a fail message void, and text that is not JSON is turned
// down without an exception.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrMultiProcMasterText,
    ::testing::Values(
        MasterTextRow{"FailOfNewResult", R"({"command":"failmessage","op_id":1,"op_status":4})",
                      -100, 0, 4},
        MasterTextRow{"FailOfExistingResult",
                      R"({"command":"failmessage","op_id":1,"op_status":3})", 0, 0, 3},
        MasterTextRow{"IdentifierZeroIgnored",
                      R"({"command":"failmessage","op_id":0,"op_status":3})", -100, KYR_E_FAIL,
                      -100},
        MasterTextRow{"StatusZeroIgnored", R"({"command":"failmessage","op_id":1,"op_status":0})",
                      -100, KYR_E_FAIL, -100},
        MasterTextRow{"Monitoring",
                      R"({"command":"monitoring","node_id":"1","operations":"1","load_time":1,"node_time":2})",
                      -100, KYR_E_FAIL, -100},
        MasterTextRow{"OtherCommand", R"({"command":"hello"})", -100, KYR_E_FAIL, -100},
        MasterTextRow{"NotJson", "not json", -100, KYR_E_FAIL, -100}),
    [](const ::testing::TestParamInfo<MasterTextRow>& info) {
      return std::string(info.param.name);
    });

// A monitoring message prints its block of times, each line ended by a newline, and stores
// nothing.
TEST_F(KyrMultiProcRunnerFixture, MonitoringMessage_PrintsTheTimesBlock) {
  AddTask(1, {1});
  KyrMultiProcMasterNode master(KyrUnicodeString("MasterNode"), &factory_, Impl());
  Nux::Channel channel(nullptr, &master, nullptr);
  KyrOrxOutput::GetOut().ClearText();
  // The answer is KYR_E_FAIL although the message is well formed and gets printed, so this code
  // alone does not tell that something went wrong.
  EXPECT_EQ(master.OnText(Nux::StringView(
                              R"({"command":"monitoring","node_id":"2","operations":"1 3",)"
                              R"("load_time":15,"node_time":40})"),
                          channel),
            KYR_E_FAIL);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            "------------------------------------------------------\n"
            "         MultiProcessRunner : Time Monitoring         \n"
            "------------------------------------------------------\n"
            "- Node_ID#2\n"
            "  Operation {1 3}\n"
            "  LoadTime : 15\n"
            "  NodeTime : 40\n"
            "\n");
  EXPECT_EQ(runner_->StartIterator(), 0);
}

// A result message whose identifier names no appended operation stores nothing.
TEST_F(KyrMultiProcRunnerFixture, ResultOfUnknownOperation_NothingStored) {
  AddTask(1, {1});
  KyrMultiProcMasterNode master(KyrUnicodeString("MasterNode"), &factory_, Impl());
  Nux::Channel channel(nullptr, &master, nullptr);
  KyrOrxStream stream;
  KyrMProcRecordFields::BeginRecord(stream);
  // The record holds an identifier and nothing more. 99 was not appended, so there is no operation
  // to read the rest into.
  stream.WriteULong(99, "ID");
  const std::vector<uint8_t> bytes = KyrMProcRecordFields::EndRecord(stream);
  EXPECT_EQ(master.OnBinary(Nux::Binary::Copy(bytes.data(), bytes.size()), channel), KYR_E_FAIL);
  EXPECT_EQ(master.OnBinary(Nux::Binary(), channel), KYR_E_FAIL);
  EXPECT_EQ(runner_->StartIterator(), 0);
}

// The dry run in the calling process: the operations go through the worker's records and steps,
// and the ratio and totals are always set.
TEST_F(KyrMultiProcRunnerFixture, TestEfficiency_DryRunThroughTheRecords) {
  KyrTestSumTask* first = AddTask(1, {1, 2});
  AddTask(2, {3});
  AddTask(3, {4});
  // 99 is a marker that shows whether the times were written. The ratio is checked by its lower
  // bound of 1 instead.
  unsigned ratio = 0, runTime = 99, loadTime = 99;
  EXPECT_EQ(runner_->TestEfficiency(ratio, &runTime, &loadTime), 0);
  EXPECT_GE(ratio, 1u);
  EXPECT_NE(runTime, 99u);
  EXPECT_NE(loadTime, 99u);
  EXPECT_EQ(first->sum, 3) << "the result of identifier 1 was read back";
  EXPECT_EQ(runner_->StartIterator(), 0) << "a dry run stores no result";
  // Both time pointers may be null, and unlike Run the dry run can be repeated on the same runner.
  EXPECT_EQ(runner_->TestEfficiency(ratio, nullptr, nullptr), 0);
}

// Here the dry run succeeds but leaves the task untouched at -1, so a caller cannot count on its
// tasks being filled by TestEfficiency.
TEST_F(KyrMultiProcRunnerFixture, TestEfficiency_IdentifiersFromTen_NothingReadBack) {
  KyrTestSumTask* task = AddTask(10, {1});
  AddTask(11, {2});
  unsigned ratio = 0;
  EXPECT_EQ(runner_->TestEfficiency(ratio, nullptr, nullptr), 0);
  EXPECT_EQ(task->sum, -1);
}

TEST_F(KyrMultiProcRunnerFixture, TestEfficiency_MultiFactoryWithoutFactory_FailsToReadBack) {
  // Replaces the fixture's runner by one without a factory. This has to come before AddTask, which
  // appends to whatever runner_ holds.
  runner_.reset(KyrCreateMultiProcRunner(data_.get(), 0));
  AddTask(1, {1});
  unsigned ratio = 0, runTime = 99;
  // The failure comes at the reading back, after the measuring, so the ratio and the run time are
  // set even though the call fails.
  EXPECT_EQ(runner_->TestEfficiency(ratio, &runTime, nullptr), KYR_E_FAIL);
  EXPECT_GE(ratio, 1u);
  EXPECT_NE(runTime, 99u);
}

// No worker to join: the hypervisor cannot start the worker program, the master finds no
// "MPSubNode" and the run fails without results.
TEST_F(KyrMultiProcRunnerFixture, NoWorker_RunFails) {
  // Program registrations are shared beyond this fixture, so the null program would also stop the
  // workers of later tests if it stayed.
  Nux::Hypervisor::RegisterProgram("MPServiceNode", nullptr);
  AddTask(1, {1});
  // The answer is kept in a variable so that the real program is registered again before anything
  // is checked.
  const long result = runner_->Run();
  // Puts back a working worker program. Its first argument becomes the node's identifier, so
  // "MPServiceNode 2" starts a sub-node with identifier 2, and without arguments the default
  // settings are used. The node must bear the name "MPSubNode", which the master looks for.
  Nux::Hypervisor::RegisterProgram("MPServiceNode", [](const std::vector<std::string>& args) {
    Nux::NodeSettings settings;
    if (!args.empty()) settings.SetIdentifier(args.front().c_str());
    return static_cast<Nux::Node*>(new KyrMultiProcSubNode(KyrUnicodeString("MPSubNode"), settings));
  });
  EXPECT_EQ(result, KYR_E_FAIL);
  EXPECT_EQ(runner_->StartIterator(), 0);
  // A start that fails is not counted as an executed process.
  EXPECT_EQ(Impl().GetHypervisor()->GetExecutedCount(), 0);
}

}  // namespace

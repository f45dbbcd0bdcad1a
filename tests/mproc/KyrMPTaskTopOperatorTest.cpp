// A topological operator run in a worker: its record is written on the master, replayed and run
// in the worker, and its result body read back into the runner's factory.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrLump.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMPTaskCreateBodyFixture.h"
#include "KyrMPTaskTopOperator.h"
#include "KyrMProcTestTasks.h"
#include "KyrMProcTrace.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMultiProcRunner.h"
#include "KyrMultiProcRunnerImpl.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCreateBody.h"
#include "KyrTopData.h"
#include "KyrUnicodeString.h"

namespace {

class KyrMPTaskTopOperatorFixture : public KyrMPTaskCreateBodyFixture {
 protected:
  // Lists the location of each domain in domain order, so a test can compare the whole body at
  // once; the fixture's operator should give {1, 4}, for its lump and its shell.
  static std::vector<short> LocationsOf(KyrBody* body) {
    std::vector<short> locations;
    // Domains are numbered from 1. The test on `body` is part of the loop condition, so a null
    // body gives an empty list instead of a crash.
    for (int i = 1; body && i <= body->GetNbDomains(); ++i) {
      short location = 0;
      body->GetDomain(i, &location);
      locations.push_back(location);
    }
    return locations;
  }
};

TEST_F(KyrMPTaskTopOperatorFixture, OperatorRunInWorker_ResultBodyReadBackIntoRunnerFactory) {
  // The last argument 0 means the runner does not own what is appended: the fixture keeps its
  // reference on `op_` and releases it in TearDown, after the runner is deleted.
  runner_.reset(KyrCreateMultiProcRunner(&factory_, data_.get(), 0));
  runner_->MultiThreading();
  // The cast picks the overload for operators; Append also accepts tasks and operator interfaces.
  // This form returns the identifier given, with 0 meaning refused.
  const uint32_t id = runner_->Append(static_cast<KyrTopOperator*>(op_));
  ASSERT_EQ(id, 1u);
  EXPECT_EQ(runner_->Append(static_cast<KyrTopOperator*>(op_)), 0u) << "appended once only";
  ASSERT_EQ(runner_->Run(), 0);
  KyrPGMMultiProcOperation* result = runner_->GetResult(1);
  // Stops the test here, since the result is dereferenced from now on.
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetStatus(), 0);
  EXPECT_EQ(result->GetReturnCode(), 0);
  KyrListPtrKyrBody bodies;
  result->GetResultBodies(bodies);
  ASSERT_EQ(bodies.Size(), 1);
  // The list is numbered from 1. The body must belong to the factory passed to the runner, not to
  // one used by the worker.
  EXPECT_EQ(bodies[1]->GetBoundImplementation()->GetFactory(), &factory_);
  EXPECT_EQ(LocationsOf(bodies[1]), (std::vector<short>{1, 4}));
  EXPECT_EQ(op_->GetResult(), nullptr) << "the appended operator itself did not run";
}

// The identifier-returning form numbers an operator after the highest identifier given so far;
// an operator appended twice is refused by either form and stays one operation.
TEST_F(KyrMPTaskTopOperatorFixture, AppendOperator_NextIdentifierAndOnceOnly) {
  runner_.reset(KyrCreateMultiProcRunner(&factory_, data_.get(), 0));
  // Both tasks live on this test's stack while `runner_` belongs to the fixture, which is why the
  // runner is deleted explicitly at the end of the test.
  KyrTestSumTask five({5}), three({3});
  ASSERT_EQ(runner_->Append(5, &five), 0);
  // The highest identifier so far is 5, so the operator gets 6. Appending 3 afterwards is accepted
  // because it is unused, and the highest stays 6.
  EXPECT_EQ(runner_->Append(static_cast<KyrTopOperator*>(op_)), 6u);
  EXPECT_EQ(runner_->Append(3, &three), 0);
  // A cast to a reference throws std::bad_cast if the runner has another implementation, so `impl`
  // is never null.
  auto& impl = dynamic_cast<KyrMultiProcRunnerImpl&>(runner_->GetImpl());
  EXPECT_EQ(impl.GetHighestId(), 6u);
  EXPECT_EQ(runner_->Append(static_cast<KyrTopOperator*>(op_)), 0u);
  // The two forms refuse differently: the one that returns an identifier gives 0, while this one,
  // where 0 means success, gives an error code. The unused identifier 9 does not help, as the
  // operator itself is already there.
  EXPECT_EQ(runner_->Append(9, static_cast<KyrTopOperator*>(op_)), static_cast<long>(0x80004005));
  // The operations are 5, 6 and 3; the two refused calls added nothing.
  EXPECT_EQ(impl.GetOperations().size(), 3u);
  // Must happen before `five` and `three` go out of scope; leaving it to TearDown would delete the
  // runner after the tasks it was given.
  runner_.reset();
}

TEST_F(KyrMPTaskTopOperatorFixture, WithoutSmartStreaming_SameResult) {
  runner_.reset(KyrCreateMultiProcRunner(&factory_, data_.get(), 0));
  runner_->MultiThreading();
  // Set before Run, so that the operator is streamed with the option already off.
  runner_->DisableSmartStreaming();
  ASSERT_EQ(runner_->Append(7, static_cast<KyrTopOperator*>(op_)), 0);
  ASSERT_EQ(runner_->Run(), 0);
  KyrListPtrKyrBody bodies;
  // GetResult takes the identifier given to Append, not a position: 7 works although this is the
  // only operation.
  runner_->GetResult(7)->GetResultBodies(bodies);
  ASSERT_EQ(bodies.Size(), 1);
  EXPECT_EQ(LocationsOf(bodies[1]), (std::vector<short>{1, 4}));
}

// Multi-factory runner: the operation works in the operator's own factory.
TEST_F(KyrMPTaskTopOperatorFixture, MultiFactory_ResultComesBackInTheOperatorsFactory) {
  // This form takes no factory, so the result has to find its factory through the operator.
  runner_.reset(KyrCreateMultiProcRunner(data_.get(), 0));
  runner_->MultiThreading();
  ASSERT_EQ(runner_->Append(1, static_cast<KyrTopOperator*>(op_)), 0);
  ASSERT_EQ(runner_->Run(), 0);
  KyrListPtrKyrBody bodies;
  runner_->GetResult(1)->GetResultBodies(bodies);
  ASSERT_EQ(bodies.Size(), 1);
  EXPECT_EQ(bodies[1]->GetBoundImplementation()->GetFactory(), op_->GetFactory());
}

TEST(KyrMPTaskTopOperator, LoaderAndSubTask) {
  // This test does not use the fixture, so it clears the record of owed members itself before
  // checking it at the end.
  ForgetOwedMembersMet();
  std::unique_ptr<KyrIPGMMultiProcTask> task(LoadKyrMPTaskTopOperator());
  ASSERT_NE(dynamic_cast<KyrMPTaskTopOperator*>(task.get()), nullptr);
  KyrUnicodeString library, function;
  task->GetLibraryName(library);
  task->GetFunctionName(function);
  EXPECT_STREQ(library.CastToCharPtr(), "KyrTopologicalObjects");
  // The name reported is that of the loader called above, and has to stay in step with it if the
  // function is renamed.
  EXPECT_STREQ(function.CastToCharPtr(), "LoadKyrMPTaskTopOperator");
  int item = 0;
  // The address of a plain int serves as the item, and the sub-task comes back as an operator task
  // without an operator.
  std::unique_ptr<KyrIPGMMultiProcTask> sub(task->CreateSubTask({&item}));
  auto* empty = dynamic_cast<KyrMPTaskTopOperator*>(sub.get());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetOperator(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

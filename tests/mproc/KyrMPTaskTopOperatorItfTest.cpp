// A topological operator handed to the runner through its interface object: the task works on
// the operator behind the interface.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMTopOperatorImpl.h"
#include "KyrLump.h"
#include "KyrMPTaskCreateBodyFixture.h"
#include "KyrMPTaskTopOperator.h"
#include "KyrMProcTrace.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMultiProcRunner.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxItfInternalData.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCreateBody.h"
#include "KyrTopData.h"
#include "KyrUnicodeString.h"

namespace {

// The fixture's operator behind an interface that keeps it.
class KyrMPTaskTopOperatorItf : public KyrMPTaskCreateBodyFixture {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::SetThrowOnReport(false);
    KyrMPTaskCreateBodyFixture::SetUp();
    if (HasFatalFailure()) return;
    itf_ = new KyrIPGMTopOperatorImpl(op_, KyrOrxItfDestrKeepInternal);
  }
  void TearDown() override {
    runner_.reset();
    if (itf_) itf_->Release();
    KyrMPTaskCreateBodyFixture::TearDown();
  }

  KyrIPGMTopOperator* itf_ = nullptr;
};

TEST_F(KyrMPTaskTopOperatorItf, TaskOfAnInterface_KeepsItAndWorksOnTheOperatorBehindIt) {
  KyrMPTaskTopOperator task(itf_);
  EXPECT_EQ(task.GetOperatorInterface(), itf_);
  EXPECT_EQ(task.GetOperator(), static_cast<KyrTopOperator*>(op_));

  KyrMPTaskTopOperator none(static_cast<KyrIPGMTopOperator*>(nullptr));
  EXPECT_EQ(none.GetOperator(), nullptr);

  // A detached interface presents no operator: the task has none to write.
  auto* detached = new KyrIPGMTopOperatorImpl(op_, KyrOrxItfDestrKeepInternal);
  detached->GetInternalData()->Remove();
  KyrMPTaskTopOperator empty(detached);
  EXPECT_EQ(empty.GetOperatorInterface(), detached);
  EXPECT_EQ(empty.GetOperator(), nullptr);
  detached->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrMPTaskTopOperatorItf, InterfaceRunInWorker_ResultBodyReadBackIntoRunnerFactory) {
  runner_.reset(KyrCreateMultiProcRunner(&factory_, data_.get(), 0));
  runner_->MultiThreading();
  const long id = runner_->Append(itf_);
  ASSERT_EQ(id, 1);
  EXPECT_EQ(runner_->Append(itf_), 0) << "appended once only";
  ASSERT_EQ(runner_->Run(), 0);
  KyrPGMMultiProcOperation* result = runner_->GetResult(1);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetStatus(), 0);
  KyrListPtrKyrBody bodies;
  result->GetResultBodies(bodies);
  ASSERT_EQ(bodies.Size(), 1);
  EXPECT_EQ(bodies[1]->GetBoundImplementation()->GetFactory(), &factory_);
  EXPECT_EQ(bodies[1]->GetNbDomains(), 2);
  EXPECT_EQ(op_->GetResult(), nullptr) << "the appended operator itself did not run";
}

// What a runner that owns its appended objects gives up when it is deleted: the reference it
// was handed on an operator and on an operator interface (a runner that does not own them
// leaves both counts alone). The test holds a reference of its own to each, so the counts can
// be read after the runner is gone.
struct OwnedAppendRow {
  const char* name;
  bool throughInterface;
  unsigned char owner;
  long released;
};

void PrintTo(const OwnedAppendRow& row, std::ostream* os) { *os << row.name; }

// The reference count of `object`, read through its own AddRef and Release (an interface object
// keeps a count of its own beside the base's).
long CountOf(KyrBaseUnknown* object) {
  const long count = static_cast<long>(object->AddRef()) - 1;
  object->Release();
  return count;
}

class KyrMultiProcRunnerOwnedAppends
    : public KyrMPTaskTopOperatorItf,
      public ::testing::WithParamInterface<OwnedAppendRow> {};

TEST_P(KyrMultiProcRunnerOwnedAppends, RunnerDeleted_OwnedObjectsReleasedOnce) {
  const OwnedAppendRow& row = GetParam();
  KyrBaseUnknown* appended = row.throughInterface ? static_cast<KyrBaseUnknown*>(itf_)
                                                  : static_cast<KyrBaseUnknown*>(op_);
  appended->AddRef();
  const long before = CountOf(appended);
  runner_.reset(KyrCreateMultiProcRunner(&factory_, data_.get(), row.owner));
  ASSERT_NE(runner_, nullptr);
  const long id = row.throughInterface ? runner_->Append(itf_)
                                       : runner_->Append(static_cast<KyrTopOperator*>(op_));
  ASSERT_EQ(id, 1);
  runner_.reset();
  EXPECT_EQ(before - CountOf(appended), row.released);
  if (!row.owner) appended->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrMultiProcRunnerOwnedAppends,
    ::testing::Values(OwnedAppendRow{"OwnedOperator", false, 1, 1},
                      OwnedAppendRow{"OwnedInterface", true, 1, 1},
                      OwnedAppendRow{"KeptOperator", false, 0, 0},
                      OwnedAppendRow{"KeptInterface", true, 0, 0}),
    [](const ::testing::TestParamInfo<OwnedAppendRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace

// A topological operator handed to the runner through its interface object: the task works on
// the operator behind the interface.

#include <gtest/gtest.h>

#include <memory>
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

}  // namespace

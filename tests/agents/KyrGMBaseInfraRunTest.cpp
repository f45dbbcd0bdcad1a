// The runs of a topological operator by the base infrastructure of live operations, on an
// operator with a journal: a run without result fails even when the operator succeeded, and an
// interruption raised by the operator marks the given context as interrupted.

#include <gtest/gtest.h>

#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGMBaseInfra.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrtfoContext.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005L);

class RunOperator;

// The extension of the operator: its run raises the error named by `raise`, when one is, and
// otherwise makes `result` the operator's result and answers 0.
class RunOperatorExt : public KyrExtTopOperator {
 public:
  KyrBody* result = nullptr;
  const char* raise = nullptr;
  int runs = 0;
  int RunOperator() override;
};

class RunOperator : public KyrTopOperator {
 public:
  RunOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, new RunOperatorExt(), "RunOperator") {}
  RunOperatorExt* Ext() const { return static_cast<RunOperatorExt*>(GetTopExtensible(false)); }
  using KyrTopOperator::SetResult;
};

int RunOperatorExt::RunOperator() {
  ++runs;
  if (raise) KYR_THROW(KyrTopOpInError(raise, "KyrTopologicalOperators"));
  static_cast<::RunOperator*>(GetTopOperator())->SetResult(result);
  return 0;
}

class KyrGMBaseInfraRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brep_.MakeClosedCube();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTestBrep brep_{factory_};
  KyrOrxJournalList journal_;
  KyrGMBaseInfra infra_{factory_, &configuration_};
};

TEST_F(KyrGMBaseInfraRunTest, RunWithoutResult_FailsThoughTheOperatorSucceeded) {
  auto* op = new RunOperator(&factory_, KyrTopData(&configuration_, &journal_));
  KyrBody* result = nullptr;
  op->Ext()->result = brep_.BodyItf();
  EXPECT_EQ(infra_.RunTopOperator(op, result, nullptr, false, false), 0);
  EXPECT_EQ(result, brep_.BodyItf());
  op->Ext()->result = nullptr;
  EXPECT_EQ(infra_.RunTopOperator(op, result, nullptr, false, false), kFail);
  EXPECT_EQ(op->Ext()->runs, 2) << "the operator ran";
  EXPECT_EQ(result, nullptr);
  // Without a required result the same run succeeds.
  EXPECT_EQ(infra_.RunTopOperatorWithoutResult(op, nullptr, false), 0);
  op->Release();
}

TEST_F(KyrGMBaseInfraRunTest, Interruption_MarksTheContext) {
  auto* op = new RunOperator(&factory_, KyrTopData(&configuration_, &journal_));
  struct Row {
    const char* raise;
    int interrupted;
  };
  for (const Row& row :
       {Row{"TopOpInSomething_ERR_1", 0}, Row{"MathInteruptedOperator_ERR_110", 1}}) {
    SCOPED_TRACE(row.raise);
    KyrtfoContext context(&factory_);
    op->Ext()->raise = row.raise;
    KyrBody* result = nullptr;
    EXPECT_EQ(infra_.RunTopOperator(op, result, &context, false, false), kFail);
    EXPECT_EQ(context.GetInterruptionRequested(0), row.interrupted);
  }
  op->Release();
}

}  // namespace

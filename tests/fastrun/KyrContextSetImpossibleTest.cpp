// The debug service that makes an operator's fast-run context impossible: both statuses and both
// reasons of the context's extension, and the reference that the operator's query hands out
// given back.

#include <gtest/gtest.h>

#include "operators/KyrTestOperator.h"
#include "KyrContextForFastRun.h"
#include "KyrContextForFastRunFixtures.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"

namespace {

constexpr const char* kReason = "_GetContextAndSetStatusToImpossible";

// A context of another kind, with no extension of the library behind it.
class KyrContextWithoutExtension : public KyrContextForFastRun {
 public:
  KyrContextWithoutExtension() = default;
};

class KyrContextSetImpossibleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_ = new KyrSoftwareConfiguration();
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_),
                              KyrBodyFreezeMode_Off);
  }
  void TearDown() override {
    op_->Release();
    configuration_->Release();
  }
  // Gives the operator `context`, of which it then holds the only reference.
  template <class Context>
  Context* Attach(Context* context) {
    op_->Ext()->SetContextForFastRun(context);
    context->Release();
    return context;
  }

  KyrGeoFactory factory_;
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
};

TEST_F(KyrContextSetImpossibleTest, ContextWithExtension_BothStatusesImpossibleWithTheReason) {
  KyrTestPlainContext* context = Attach(new KyrTestPlainContext);
  context->SetStatus(KyrFastRunPossible);
  KyrOrxnullHooks::Reset();
  KyrDebugUtilitiesForFastUpdate::GetContextAndSetStatusToImpossible(op_);
  EXPECT_EQ(context->GetStatus(), KyrFastRunImpossible);
  EXPECT_EQ(context->GetSmartificationStatus(), KyrSmartificationImpossible);
  EXPECT_EQ(context->GetInfoOnFastRunImpossible(), KyrString(kReason));
  EXPECT_EQ(context->GetInfoOnSmartificationImpossible(), KyrString(kReason));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Every call gives back the reference the operator's query handed out: the operator's own stays
// the only one, so that the context dies with the operator.
TEST_F(KyrContextSetImpossibleTest, RepeatedCalls_LeaveOnlyTheOperatorsReference) {
  KyrTestPlainContext* withExtension = Attach(new KyrTestPlainContext);
  for (int call = 0; call < 3; ++call)
    KyrDebugUtilitiesForFastUpdate::GetContextAndSetStatusToImpossible(op_);
  EXPECT_EQ(withExtension->GetRefCount(), 1u);
  KyrString threeTimes(kReason);
  for (int call = 1; call < 3; ++call) {
    threeTimes.Append(" - ");
    threeTimes.Append(kReason);
  }
  EXPECT_EQ(withExtension->GetInfoOnFastRunImpossible(), threeTimes);

  KyrContextWithoutExtension* without = Attach(new KyrContextWithoutExtension);
  KyrOrxnullHooks::Reset();
  for (int call = 0; call < 3; ++call)
    KyrDebugUtilitiesForFastUpdate::GetContextAndSetStatusToImpossible(op_);
  EXPECT_EQ(without->GetRefCount(), 1u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace

// The library's road from an interface object to the internal object it presents.

#include <gtest/gtest.h>

#include "KyrIOrxTopOperatorImpl.h"
#include "KyrIPGMTopOperatorImpl.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxItfInternalData.h"
#include "KyrOrxItfProtectedServices.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"

namespace {

// A class of the operator tree that the handled operator is not.
class OtherTopOperator : public KyrTopOperator {
 public:
  explicit OtherTopOperator(const KyrTopData& data) : KyrTopOperator("Other", data) {}
};

class KyrOrxItfProtectedServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::SetThrowOnReport(false);
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = new KyrOrxJournalList(configuration_);
    op_ = new KyrTopOperator("Handled", KyrTopData(configuration_, journal_));
    live_ = KyrOrxVirtualItf::LiveCount();
  }
  void TearDown() override {
    op_->Release();
    delete journal_;
    configuration_->Release();
    EXPECT_EQ(KyrOrxVirtualItf::LiveCount(), live_) << "interface objects left alive";
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrTopOperator* op_ = nullptr;
  long live_ = 0;
};

TEST_F(KyrOrxItfProtectedServicesTest, BothFamilies_GiveTheOperatorTheRootPresents) {
  KyrOrxVirtualItf* roots[] = {new KyrIOrxTopOperatorImpl(op_, KyrOrxItfDestrKeepInternal),
                               new KyrIPGMTopOperatorImpl(op_, KyrOrxItfDestrKeepInternal)};
  for (KyrOrxVirtualItf* itf : roots) {
    EXPECT_EQ(KyrOrxItfProtectedServices::GetHandledObject<KyrTopOperator>(itf), op_);
    EXPECT_EQ(KyrOrxItfProtectedServices::GetHandledObject<KyrOrxOperator>(itf),
              static_cast<KyrOrxOperator*>(op_));
    EXPECT_EQ(KyrOrxItfProtectedServices::GetHandledObject(itf),
              static_cast<void*>(static_cast<KyrBaseUnknown*>(op_)));
    itf->Release();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << "reaching the object makes no null report";
}

TEST_F(KyrOrxItfProtectedServicesTest, ALinkedObject_GivesTheRootsOperator) {
  auto* root = new KyrIPGMTopOperatorImpl(op_, KyrOrxItfDestrKeepInternal);
  void* answer = nullptr;
  ASSERT_EQ(root->QueryInterface(KyrOrxInterfaceId("KyrIOrxTopOperator"), &answer), KYR_S_OK);
  auto* linked = static_cast<KyrIOrxTopOperator*>(answer);
  ASSERT_NE(linked, nullptr);
  ASSERT_NE(static_cast<KyrOrxVirtualItf*>(linked), static_cast<KyrOrxVirtualItf*>(root));
  EXPECT_EQ(KyrOrxItfProtectedServices::GetHandledObject<KyrTopOperator>(linked), op_);
  linked->Release();
  root->Release();
}

TEST_F(KyrOrxItfProtectedServicesTest, NoObject_NullForNullDetachedAndAnotherClass) {
  EXPECT_EQ(KyrOrxItfProtectedServices::GetHandledObject(nullptr), nullptr);
  EXPECT_EQ(KyrOrxItfProtectedServices::GetHandledObject<KyrTopOperator>(nullptr), nullptr);

  auto* itf = new KyrIPGMTopOperatorImpl(op_, KyrOrxItfDestrKeepInternal);
  EXPECT_EQ(KyrOrxItfProtectedServices::GetHandledObject<OtherTopOperator>(itf), nullptr)
      << "an operator of another class is not handed out as that class";
  EXPECT_EQ(itf->GetInternalData()->Remove(), nullptr);
  EXPECT_EQ(KyrOrxItfProtectedServices::GetHandledObject(itf), nullptr);
  EXPECT_EQ(KyrOrxItfProtectedServices::GetHandledObject<KyrTopOperator>(itf), nullptr);
  itf->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace

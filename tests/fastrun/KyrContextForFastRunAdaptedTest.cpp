// The adapted context, which hands attribute management to an adapter of another library, and
// the black-box context as the operator framework drives it.

#include <gtest/gtest.h>

#include "../operators/KyrTestOperator.h"
#include "KyrContextForFastRunAdapt.h"
#include "KyrContextForFastRunAdaptedExt.h"
#include "KyrContextForFastRunBoxSolutionExtInterface.h"
#include "KyrContextForFastRunFixtures.h"
#include "KyrFastRunAttribute.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"

namespace {

// An adapter of an imaginary operator of another library.
class KyrTestAdapter : public KyrContextForFastRunAdapt {
 public:
  KyrFastRunTestOptions options;
  KyrBody* result = nullptr;
  KyrSoftwareConfiguration* configuration = nullptr;
  int fills = 0;
  int transfers = 0;
  int inputQueries = 0;

  KyrString GetType() override { return "TestAdapter"; }
  unsigned char IsAttributeManagementActive() override { return 1; }
  void FillFastRunBuffer(KyrOrxStream& stream) override {
    ++fills;
    KyrFastRunTestWriteOptions(stream, &options);
  }
  void TransferFastRunAttributeToResult() override {
    ++transfers;
    GetExtensible()->TransferFastRunAttribute(result);
  }
  unsigned char GetAllOperatorInputObjects(KyrListPtrKyrIOrxObject* copyBodies,
                                           KyrListPtrKyrIOrxObject*,
                                           KyrListPtrKyrIOrxObject*) override {
    ++inputQueries;
    if (copyBodies && input) copyBodies->Append(input);
    return 1;
  }
  KyrSoftwareConfiguration* GetSoftwareConfiguration() override { return configuration; }

  KyrBody* input = nullptr;
};

class KyrContextAdaptedFixture : public KyrFastRunContextFixture {
 protected:
  void SetUp() override {
    KyrFastRunContextFixture::SetUp();
    adapter_ = new KyrTestAdapter;
    adapter_->configuration = configuration_;
    auto* extension = new KyrContextForFastRunAdaptedExt;
    extension->SetInterface(adapter_);
    extension->SetDoJournalCompletion(0);
    adapter_->SetExtension(extension);
    extension->Release();
  }
  void TearDown() override {
    adapter_->Release();
    KyrFastRunContextFixture::TearDown();
  }
  KyrContextForFastRunExt* Extension() const { return adapter_->GetExtensible(); }

  KyrTestAdapter* adapter_ = nullptr;
};

TEST_F(KyrContextAdaptedFixture, Queries_AnsweredByTheAdapter) {
  KyrContextForFastRunExt* extension = Extension();
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(adapter_->CastToAdapt(), adapter_);
  EXPECT_EQ(extension->GetInterface(), adapter_);
  EXPECT_EQ(extension->GetType(), KyrString("TestAdapter"));
  EXPECT_EQ(extension->GetFastRunSolution(), KyrFastRunSolutionGeneric);
  EXPECT_EQ(extension->GetSoftwareConfiguration(), configuration_);
  EXPECT_EQ(extension->IsAttributeManagementActive(), 1);
}

// The run of an adapted context: the buffer filled by the adapter, compared with the old
// result's, the inputs asked of the adapter, and the attribute handed over by the adapter.
TEST_F(KyrContextAdaptedFixture, BeforeAndAfterRun_GoThroughTheAdapter) {
  KyrContextForFastRunExt* extension = Extension();
  auto* old = new KyrFastRunAttribute;
  old->CreateBuffer(512);
  old->FillBuffer(&KyrFastRunTestWriteOptions, &adapter_->options);
  First()->GetBoundImplementation()->AddAttribute(old);
  old->Release();
  extension->AddInput(Second(), Second());
  extension->SetOldResult(First(), nullptr, 1);
  adapter_->result = Second();
  adapter_->input = Second();
  extension->BeforeRun_ContextFR();
  EXPECT_EQ(adapter_->fills, 1);
  EXPECT_EQ(adapter_->inputQueries, 1);
  EXPECT_EQ(extension->GetStatus(), KyrFastRunUnset) << extension->GetInfoOnFastRunImpossible();
  extension->AfterRun_ContextFR();
  EXPECT_EQ(adapter_->transfers, 1);
  EXPECT_NE(KyrFastRunAttribute::GetFastRunAttributeOnBody(Second()), nullptr);
}

TEST(KyrContextForFastRunAdaptedTest, WithoutInterfaceOrAdapter_ReportedAndNeutral) {
  auto* extension = new KyrContextForFastRunAdaptedExt;
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(extension->GetType(), KyrString(""));
  EXPECT_EQ(extension->GetSoftwareConfiguration(), nullptr);
  EXPECT_EQ(extension->IsAttributeManagementActive(), 0);
  EXPECT_EQ(extension->GetAllOperatorInputObjects(nullptr, nullptr, nullptr), 0);
  extension->TransferFastRunAttributeToResult();
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 5);
  auto* plain = new KyrTestPlainContext;
  extension->SetInterface(plain);
  EXPECT_EQ(extension->IsAttributeManagementActive(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 6) << "an interface without adapter";
  plain->Release();
  extension->Release();
}

// ---- black-box contexts, as the operator framework asks them ----------------------------------

class KyrTestBlackBox : public KyrContextForFastRunBoxSolutionExtInterface {
 public:
  KyrFastRunStatus answer = KyrFastRunImpossible;
  KyrBody* partial = nullptr;
  bool partialRunNeeded = false;
  bool withJournal = true;

  KyrString GetType() override { return "TestBlackBox"; }
  KyrFastRunStatus CheckContextForFastRun() override { return answer; }
  void ConstructPartialResult(KyrBody*& body, KyrOrxJournalList*& journal) override {
    body = partial;
    journal = withJournal ? new KyrOrxJournalList : nullptr;
  }
  unsigned char PartialRunNeeded() override { return partialRunNeeded ? 1 : 0; }
};

class KyrContextBlackBoxFixture : public KyrFastRunContextFixture {
 protected:
  void SetUp() override {
    KyrFastRunContextFixture::SetUp();
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_),
                              KyrBodyFreezeMode_Off);
  }
  void TearDown() override {
    op_->Release();
    KyrFastRunContextFixture::TearDown();
  }
  template <class Context>
  Context* Attach(Context* context) {
    op_->Ext()->SetContextForFastRun(context);
    context->Release();
    return context;
  }

  KyrOrxJournalList journal_;
  KyrTestOperator* op_ = nullptr;
};

TEST_F(KyrContextBlackBoxFixture, DefaultBlackBox_ImpossibleWithItsReason) {
  KyrTestBlackBox* context = Attach(new KyrTestBlackBox);
  EXPECT_EQ(context->GetFastRunSolution(), KyrFastRunSolutionBlackBox);
  EXPECT_EQ(op_->Ext()->CheckContextForFastRun(), KyrFastRunImpossible);
  EXPECT_EQ(context->GetInfoOnFastRunImpossible(),
            KyrString("Topo Status impossible for black box"));
}

TEST_F(KyrContextBlackBoxFixture, BlackBoxAnsweringPossible_NoReason) {
  KyrTestBlackBox* context = Attach(new KyrTestBlackBox);
  context->answer = KyrFastRunPossible;
  EXPECT_EQ(op_->Ext()->CheckContextForFastRun(), KyrFastRunPossible);
  EXPECT_EQ(context->GetStatus(), KyrFastRunUnset);
}

TEST_F(KyrContextBlackBoxFixture, GenericContextOrNone_NotABlackBox) {
  EXPECT_EQ(op_->Ext()->CheckContextForFastRun(), KyrFastRunImpossible);
  KyrTestPlainContext* context = Attach(new KyrTestPlainContext);
  EXPECT_EQ(op_->Ext()->CheckContextForFastRun(), KyrFastRunImpossible);
  EXPECT_EQ(context->GetInfoOnFastRunImpossible(),
            KyrString("Topo Status impossible for black box"));
  EXPECT_EQ(op_->Ext()->FastRun(), 1);
}

TEST_F(KyrContextBlackBoxFixture, FastRun_PartialResultBecomesTheResultUnlessARunIsNeeded) {
  KyrTestBlackBox* context = Attach(new KyrTestBlackBox);
  context->partial = Second();
  context->partialRunNeeded = true;
  EXPECT_EQ(op_->Ext()->FastRun(), 1);
  EXPECT_EQ(op_->GetResult(), nullptr);
  context->partialRunNeeded = false;
  EXPECT_EQ(op_->Ext()->FastRun(), 0);
  EXPECT_EQ(op_->GetResult(), Second());
  EXPECT_EQ(journal_.GetNumberOfChildren(), 1) << "the partial journal joins the operator's";
}

// Without context nothing is prepared; a context that is no black box runs nothing; a black box
// saying possible has the fast run made.
TEST_F(KyrContextBlackBoxFixture, PrepareOrExecute_WithoutContextUnsetElseTheFastRunsOutcome) {
  EXPECT_EQ(op_->Ext()->PrepareOrExecuteFastRun(), KyrFastRunUnset);
  KyrTestPlainContext* plain = Attach(new KyrTestPlainContext);
  (void)plain;
  EXPECT_EQ(op_->Ext()->PrepareOrExecuteFastRun(), KyrFastRunImpossible);
  EXPECT_EQ(op_->GetResult(), nullptr);
  KyrTestBlackBox* context = Attach(new KyrTestBlackBox);
  EXPECT_EQ(op_->Ext()->PrepareOrExecuteFastRun(), KyrFastRunImpossible);
  context->answer = KyrFastRunPossible;
  context->partial = Second();
  context->partialRunNeeded = true;
  EXPECT_EQ(op_->Ext()->PrepareOrExecuteFastRun(), KyrFastRunImpossible);
  context->partialRunNeeded = false;
  EXPECT_EQ(op_->Ext()->PrepareOrExecuteFastRun(), KyrFastRunPossible);
  EXPECT_EQ(op_->GetResult(), Second());
}

}  // namespace

// The adapted context, which hands attribute management to an adapter of another library, and
// the black-box context as the operator framework drives it.

#include <gtest/gtest.h>

#include "operators/KyrTestOperator.h"
#include "KyrContextForFastRunAdapt.h"
#include "KyrContextForFastRunAdaptedExt.h"
#include "KyrContextForFastRunBoxSolutionExtInterface.h"
#include "KyrContextForFastRunFixtures.h"
#include "KyrFastRunAttribute.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"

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

// A journal that counts its deletions, so that a test sees the fast run delete the journal left
// in its hands.
class KyrCountedJournal : public KyrOrxJournalList {
 public:
  explicit KyrCountedJournal(int* deletions) : deletions_(deletions) {}
  ~KyrCountedJournal() override { ++*deletions_; }

 private:
  int* deletions_;
};

// A black box whose partial result is what the test asks of it: it reports the keeping of
// `kept` into the journal it is given, and may put another body or journal in place of those it
// was given, or leave none.
class KyrTestBlackBox : public KyrContextForFastRunBoxSolutionExtInterface {
 public:
  KyrFastRunStatus answer = KyrFastRunImpossible;
  bool partialRunNeeded = false;
  KyrBody* kept = nullptr;
  KyrBody* replacementBody = nullptr;
  bool dropBody = false;
  bool dropJournal = false;
  /// Non-null: the journal given is deleted and a counted journal takes its place.
  int* journalDeletions = nullptr;

  /// What the last ConstructPartialResult was given.
  int constructs = 0;
  KyrBody* givenBody = nullptr;
  KyrOrxJournalList* givenJournal = nullptr;
  KyrSoftwareConfiguration* givenConfiguration = nullptr;
  int givenChildren = -1;
  /// The journal it left in the fast run's hands.
  KyrOrxJournalList* leftJournal = nullptr;

  KyrString GetType() override { return "TestBlackBox"; }
  KyrFastRunStatus CheckContextForFastRun() override { return answer; }
  void ConstructPartialResult(KyrBody*& body, KyrOrxJournalList*& journal) override {
    ++constructs;
    givenBody = body;
    givenJournal = journal;
    givenConfiguration = journal ? journal->GetConfiguration() : nullptr;
    givenChildren = journal ? journal->GetNumberOfChildren() : -1;
    if (journalDeletions || dropJournal) {
      delete journal;
      journal = dropJournal ? nullptr : new KyrCountedJournal(journalDeletions);
    }
    if (journal && kept) journal->ReportKeeping(kept);
    if (replacementBody) body = replacementBody;
    if (dropBody) body = nullptr;
    leftJournal = journal;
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
  int ObjectsInFactory() { return factory_.GetImplContainer()->Size(); }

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

// The context is given a new body of the factory and a new empty journal on the operator's
// configuration; what it computes into them becomes the result and joins the operator's journal
// as copies of its items, after those the journal already held.
TEST_F(KyrContextBlackBoxFixture, FastRun_NewBodyAndJournalFilledByTheContextBecomeTheResult) {
  KyrTestBlackBox* context = Attach(new KyrTestBlackBox);
  context->kept = First();
  journal_.ReportKeeping(Second());
  ForgetOwedMembersMet();
  EXPECT_EQ(op_->Ext()->FastRun(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(context->constructs, 1);
  ASSERT_NE(context->givenBody, nullptr);
  EXPECT_NE(context->givenBody, First());
  EXPECT_NE(context->givenBody, Second());
  EXPECT_EQ(context->givenBody->GetNbDomains(), 0);
  EXPECT_EQ(context->givenConfiguration, configuration_);
  EXPECT_EQ(context->givenChildren, 0);
  EXPECT_EQ(op_->GetResult(), context->givenBody);
  EXPECT_EQ(op_->Ext()->GetResult(), context->givenBody);
  ASSERT_EQ(journal_.GetNumberOfChildren(), 2);
  KyrOrxJournal* copied = journal_.Next(journal_.Next(nullptr));
  ASSERT_NE(copied->CastToReportItem(), nullptr) << "an item, not a nested journal";
  EXPECT_EQ(copied->GetParent(), &journal_);
  KyrListPtrKyrIOrxObject lasts;
  journal_.FindLasts(First(), lasts, 1);
  ASSERT_EQ(lasts.Size(), 1);
  EXPECT_EQ(lasts[1], First());
  EXPECT_EQ(op_->Ext()->partialRuns, 0);
}

// When the context says the operator must still run, PartialRun gets the body and journal and
// its answer is the fast run's; the result and the operator's journal are left to it. The
// journal in hand is deleted on both roads, and also when the body became the result.
TEST_F(KyrContextBlackBoxFixture, FastRun_PartialRunGetsTheBodyAndJournalWhichIsThenDeleted) {
  struct Row {
    bool partial;
    int partialAnswer;
    int expected;
  };
  for (const Row& row : {Row{true, 1, 1}, Row{true, 0, 0}, Row{false, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << "partial " << row.partial << " answer "
                                    << row.partialAnswer);
    int deletions = 0;
    KyrTestBlackBox* context = Attach(new KyrTestBlackBox);
    context->kept = First();
    context->journalDeletions = &deletions;
    context->partialRunNeeded = row.partial;
    op_->Ext()->partialRunAnswer = row.partialAnswer;
    op_->Ext()->partialRuns = 0;
    op_->SetResult(nullptr);
    journal_.ClearFrom(nullptr);
    EXPECT_EQ(op_->Ext()->FastRun(), row.expected);
    EXPECT_EQ(deletions, 1);
    if (row.partial) {
      EXPECT_EQ(op_->Ext()->partialRuns, 1);
      EXPECT_EQ(op_->Ext()->partialBody, context->givenBody);
      EXPECT_NE(op_->Ext()->partialJournal, nullptr);
      EXPECT_EQ(op_->Ext()->partialJournal, context->leftJournal) << "the context's own";
      EXPECT_EQ(op_->GetResult(), nullptr);
      EXPECT_EQ(journal_.GetNumberOfChildren(), 0);
    } else {
      EXPECT_EQ(op_->Ext()->partialRuns, 0);
      EXPECT_EQ(op_->GetResult(), context->givenBody);
      EXPECT_EQ(journal_.GetNumberOfChildren(), 1) << "copied before the journal went";
    }
  }
}

// A body the context puts in place of the new one becomes the result; the new one is the
// context's to deal with.
TEST_F(KyrContextBlackBoxFixture, FastRun_BodyReplacedByTheContextBecomesTheResult) {
  KyrTestBlackBox* context = Attach(new KyrTestBlackBox);
  context->replacementBody = Second();
  EXPECT_EQ(op_->Ext()->FastRun(), 0);
  EXPECT_EQ(op_->GetResult(), Second());
  EXPECT_EQ(journal_.GetNumberOfChildren(), 0);
}

// A fast run that makes nothing says so: no journal or no body left is a null report and 1 (not
// the 0 of a result made), and the operator keeps no result and no item. The new body, left
// unused in hand, leaves the factory; one the context took out of the fast run's hands is the
// context's. Without factory nothing is made either.
TEST_F(KyrContextBlackBoxFixture, FastRun_NothingMade_ReportedAndNotASuccess) {
  struct Row {
    const char* name;
    bool dropBody;
    bool dropJournal;
    int bodiesLeft;
  };
  for (const Row& row : {Row{"no journal", false, true, 0}, Row{"no body", true, false, 1},
                         Row{"neither", true, true, 1}}) {
    SCOPED_TRACE(row.name);
    KyrTestBlackBox* context = Attach(new KyrTestBlackBox);
    context->kept = First();
    context->dropBody = row.dropBody;
    context->dropJournal = row.dropJournal;
    const int objects = ObjectsInFactory();
    const long nulls = KyrOrxnullHooks::Count();
    EXPECT_EQ(op_->Ext()->FastRun(), 1);
    EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
    EXPECT_EQ(context->constructs, 1);
    EXPECT_EQ(op_->GetResult(), nullptr);
    EXPECT_EQ(journal_.GetNumberOfChildren(), 0);
    EXPECT_EQ(ObjectsInFactory(), objects + row.bodiesLeft);
    EXPECT_EQ(op_->Ext()->partialRuns, 0);
  }
  auto* orphan = new KyrTestOperator(nullptr, KyrTopData(configuration_, &journal_),
                                     KyrBodyFreezeMode_Off);
  auto* context = new KyrTestBlackBox;
  orphan->Ext()->SetContextForFastRun(context);
  context->Release();
  const long nulls = KyrOrxnullHooks::Count();
  EXPECT_EQ(orphan->Ext()->FastRun(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
  EXPECT_EQ(context->constructs, 0);
  orphan->Release();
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
  EXPECT_EQ(context->constructs, 0) << "judged impossible, no fast run";
  context->answer = KyrFastRunPossible;
  context->replacementBody = Second();
  context->partialRunNeeded = true;
  EXPECT_EQ(op_->Ext()->PrepareOrExecuteFastRun(), KyrFastRunImpossible);
  EXPECT_EQ(op_->Ext()->partialRuns, 1);
  op_->Ext()->partialRunAnswer = 0;
  EXPECT_EQ(op_->Ext()->PrepareOrExecuteFastRun(), KyrFastRunPossible) << "finished partially";
  EXPECT_EQ(op_->GetResult(), nullptr);
  context->partialRunNeeded = false;
  EXPECT_EQ(op_->Ext()->PrepareOrExecuteFastRun(), KyrFastRunPossible);
  EXPECT_EQ(op_->GetResult(), Second());
  context->dropJournal = true;
  op_->SetResult(nullptr);
  EXPECT_EQ(op_->Ext()->PrepareOrExecuteFastRun(), KyrFastRunImpossible) << "nothing made";
}

}  // namespace

// Internal contexts of a multi-result operation: result IDs, references, old results.

#include <gtest/gtest.h>

#include "KyrContextForFastRunExt.h"
#include "KyrContextForFastRunFixtures.h"
#include "KyrContextForFastRunInternal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"

namespace {

// The fixture journal holds a single deletion naming First(), so a journal the context copied can
// be told from this one by its address while the child count stays equal.
class KyrContextInternalFixture : public KyrFastRunContextFixture {
 protected:
  void SetUp() override {
    KyrFastRunContextFixture::SetUp();
    // The journal is built on the base fixture's configuration_, so the base SetUp has to run
    // first.
    journal_ = new KyrOrxJournalList(configuration_);
    KyrListPtrKyrIOrxObject deleted;
    deleted.Append(First());
    journal_->ReportDeletion(deleted);
  }
  void TearDown() override {
    // Reverse of SetUp: the journal goes while the base fixture it was built on is still set up.
    delete journal_;
    KyrFastRunContextFixture::TearDown();
  }
  KyrOrxJournalList* journal_ = nullptr;
};

TEST_F(KyrContextInternalFixture, SetNbOldResults_CreatesIDsFromTwoAndResultOneHasNoContext) {
  KyrContextHolder context(new KyrTestPlainContext);
  // Result ID 1 stays reserved for the main context, so position i carries ID i + 1: asking for
  // three old results gives the IDs 2, 3 and 4.
  context->SetNbOldResults(3);
  ASSERT_EQ(context->GetNbInternalContextForFastRun(), 3);
  KyrRawCollint ids;
  context->GetAllResultIDs(ids);
  ASSERT_EQ(ids.Size(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(ids[i], i + 1);
    int id = 0;
    // The two-argument form takes a position and writes the ID found there, while the one-argument
    // form used further down takes a result ID. Both add a reference to the context they hand
    // back, hence the Release at the end of each turn.
    KyrContextForFastRunExt* internal = context->GetInternalContextForFastRunExt(i, id);
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(id, i + 1);
    EXPECT_EQ(internal->GetResultID(), i + 1);
    EXPECT_EQ(internal->GetOwningContext(), context.context);
    EXPECT_EQ(internal->GetType(), KyrString("ContextForFastRunInternal"));
    EXPECT_EQ(internal->GetRefCount(), 2u) << "one for the owner, one for the caller";
    internal->Release();
  }
  EXPECT_EQ(context->GetInternalContextForFastRunExt(1), nullptr);
  EXPECT_EQ(context->GetOldResult(1), nullptr);
  int id = 0;
  // Position 0 stands for the main context. Once internal contexts exist nothing is returned for
  // it, yet the ID is still written as 1.
  EXPECT_EQ(context->GetInternalContextForFastRunExt(0, id), nullptr);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(context->GetInternalContextForFastRunExt(9), nullptr) << "an ID never created";
}

TEST_F(KyrContextInternalFixture, MainContextWithoutInternals_IsItsOwnResultOne) {
  KyrContextHolder context(new KyrTestPlainContext);
  // The context answers with itself and adds a reference: one from creation plus one for the
  // caller makes 2. Without the Release below, the holder's own release would not destroy it.
  KyrContextForFastRunExt* self = context->GetInternalContextForFastRunExt(1);
  EXPECT_EQ(self, context.context);
  EXPECT_EQ(context->GetRefCount(), 2u);
  self->Release();
  int id = 0;
  KyrContextForFastRun* asPublic = context->GetInternalContextForFastRun(0, id);
  EXPECT_EQ(asPublic, context.context);
  EXPECT_EQ(id, 1);
  asPublic->Release();
  EXPECT_EQ(context->GetResultID(), 1);
  EXPECT_EQ(context->GetOwningContext(), nullptr);
}

TEST_F(KyrContextInternalFixture, SetOldResultOne_FillsTheMainContextWithAPrivateJournal) {
  KyrContextHolder context(new KyrTestPlainContext);
  // ID 1 is stored in the main context itself, so no internal context appears.
  context->SetOldResult(Second(), journal_, 1);
  EXPECT_EQ(context->GetNbInternalContextForFastRun(), 0);
  EXPECT_EQ(context->GetOldResult(1), Second());
  EXPECT_EQ(context->GetOldOutput(), Second());
  KyrOrxJournalList* copy = context->GetOldJournal(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, journal_) << "the context keeps a copy of its own";
  EXPECT_EQ(copy->GetNumberOfChildren(), journal_->GetNumberOfChildren());
  EXPECT_EQ(copy->GetConfiguration(), configuration_);
}

TEST_F(KyrContextInternalFixture, SetOldResultOfNewID_CreatesAnInternalContextWithoutReport) {
  KyrContextHolder context(new KyrTestPlainContext);
  const long before = KyrOrxnullHooks::Count();
  // IDs need not be contiguous: 5 is created on its own, without 2 to 4, and sits at position 1.
  context->SetOldResult(Second(), journal_, 5);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before);
  ASSERT_EQ(context->GetNbInternalContextForFastRun(), 1);
  EXPECT_EQ(context->GetOldResult(5), Second());
  EXPECT_NE(context->GetOldJournal(5), nullptr);
  EXPECT_EQ(context->GetOldResult(1), nullptr) << "result 1 has no context any more";
  KyrListPtrKyrBody results;
  context->GetAllOldResult(results);
  ASSERT_EQ(results.Size(), 1);
  EXPECT_EQ(results[1], Second());
}

TEST_F(KyrContextInternalFixture, InternalIDAfterAMainResult_ReportsTheMixAndStillCreates) {
  KyrContextHolder context(new KyrTestPlainContext);
  // A null journal is enough here: the old result alone marks the main context as holding result
  // 1.
  context->SetOldResult(First(), nullptr, 1);
  KyrCapturedOutput captured;
  const long before = KyrOrxnullHooks::Count();
  context->SetOldResult(Second(), nullptr, 5);
  // Exactly one report for the mix. It is a warning in effect, since the internal context for ID 5
  // is created and filled all the same.
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  EXPECT_NE(captured.Text().find("Error in KyrContextForFastRun::SetOldResult: We are creating an "
                                 "internal context\nfor a multi-result case but we have already "
                                 "set _OldOutput or _OldJournal"),
            std::string::npos)
      << captured.Text();
  EXPECT_EQ(context->GetOldResult(5), Second());
}

TEST_F(KyrContextInternalFixture, SetNbOldResultsTwice_OtherCountIsReportedAndNothingMade) {
  KyrContextHolder context(new KyrTestPlainContext);
  // Zero creates nothing and does not fix the count, so the call with 2 that follows is still
  // accepted.
  context->SetNbOldResults(0);
  EXPECT_EQ(context->GetNbInternalContextForFastRun(), 0);
  context->SetNbOldResults(2);
  const long before = KyrOrxnullHooks::Count();
  // Repeating the count already in force is silent; only a different one is reported, and the two
  // existing contexts stay as they are.
  context->SetNbOldResults(2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before);
  context->SetNbOldResults(3);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  EXPECT_EQ(context->GetNbInternalContextForFastRun(), 2);
}

// Every misuse of an internal context is reported and answers nothing.
TEST_F(KyrContextInternalFixture, InternalContextMisuse_ReportedAndNull) {
  KyrContextHolder context(new KyrTestPlainContext);
  context->SetNbOldResults(1);
  KyrContextForFastRunExt* internal = context->GetInternalContextForFastRunExt(2);
  ASSERT_NE(internal, nullptr);
  KyrCapturedOutput captured;
  const long before = KyrOrxnullHooks::Count();
  // Three misuses give the three reports counted below: setting a number of results, asking for
  // position 1, and asking for ID 2 even though that is this context's own ID.
  internal->SetNbOldResults(2);
  int id = 0;
  EXPECT_EQ(internal->GetInternalContextForFastRunExt(1, id), nullptr);
  EXPECT_EQ(internal->GetInternalContextForFastRunExt(2), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 3);
  EXPECT_EQ(internal->GetNbInternalContextForFastRun(), 0);
  // Position 0 is the one position an internal context answers, with itself. The ID written is 1,
  // not its result ID 2, and the added reference has to be released.
  KyrContextForFastRunExt* self = internal->GetInternalContextForFastRunExt(0, id);
  EXPECT_EQ(self, internal);
  EXPECT_EQ(id, 1);
  self->Release();
  internal->Release();
  EXPECT_NE(captured.Text().find("(with i != 0) is forbidden."), std::string::npos);
  EXPECT_NE(captured.Text().find("(with ResultID != 1) is forbidden."), std::string::npos);
}

TEST_F(KyrContextInternalFixture, OutOfRangePosition_ReportedWithItsRank) {
  KyrContextHolder context(new KyrTestPlainContext);
  context->SetNbOldResults(1);
  KyrCapturedOutput captured;
  int id = 0;
  // With one internal context the valid positions are 0 and 1, so 2 and -1 both fall outside and
  // give null.
  EXPECT_EQ(context->GetInternalContextForFastRunExt(2, id), nullptr);
  EXPECT_EQ(context->GetInternalContextForFastRunExt(-1, id), nullptr);
  EXPECT_NE(captured.Text().find("does not extend to 2th entry."), std::string::npos)
      << captured.Text();
}

TEST_F(KyrContextInternalFixture, Destruction_ReleasesEveryInternalContext) {
  // Live counts are compared with the value at the start, so objects left alive elsewhere do not
  // disturb the test.
  const long before = KyrOrxPoolStats::Live("KyrContextForFastRunInternal");
  auto* context = new KyrTestPlainContext;
  context->SetNbOldResults(3);
  // ID 3 already exists among 2, 3 and 4, so it is filled rather than created and the live count
  // stays at three more.
  context->SetOldResult(Second(), journal_, 3);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrContextForFastRunInternal"), before + 3);
  // This drops the only reference, and the destruction it triggers must also let go of the context
  // that holds a result and a journal. A holder would release too late for the check below.
  context->Release();
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrContextForFastRunInternal"), before);
}

TEST_F(KyrContextInternalFixture, AllOldResults_OneNullWithoutInternalsElseOnePerInternal) {
  KyrContextHolder plain(new KyrTestPlainContext);
  KyrListPtrKyrBody results;
  plain->GetAllOldResult(results);
  ASSERT_EQ(results.Size(), 1);
  EXPECT_EQ(results[1], nullptr);
  KyrListPtrKyrOrxJournal journals;
  plain->GetAllOldJournal(journals);
  EXPECT_EQ(journals.Size(), 1);

  KyrContextHolder multi(new KyrTestPlainContext);
  multi->SetNbOldResults(2);
  multi->SetOldResult(First(), journal_, 3);
  // The list still has the null entry from the first context; emptying it makes the size of 2 come
  // from the second context alone.
  results.RemoveAll();
  multi->GetAllOldResult(results);
  ASSERT_EQ(results.Size(), 2);
  // Entries follow the positions of the internal contexts: ID 2 comes first and was never filled,
  // ID 3 comes second. The validity questions below take the result ID instead.
  EXPECT_EQ(results[1], nullptr);
  EXPECT_EQ(results[2], First());
  EXPECT_EQ(multi->IsValidForSmartification(3), 1);
  EXPECT_EQ(multi->IsValidForSmartification(2), 0);
}

}  // namespace

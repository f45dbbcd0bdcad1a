/*
 * Builds operators on a shared fixture and checks what a caller sees of them: the run status, the
 * result body, the declared inputs and the items in the caller's journal. The first tests go
 * through Run; the later ones call the delegation copy, the journal transfer, the older
 * constructor and the input-record copy directly, without running anything. Bodies and the
 * caller's journal live in the fixture, while each operator is created with new and given up with
 * Release inside its test. SetUp and TearDown bracket each test with a check on the owed members
 * met.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalData.h"

namespace {

// Runs of a built operator end to end: none may meet a member that is not built yet.
class KyrTopOperatorRunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record outlives a single test, so it is emptied first; otherwise a member met by an
    // earlier test would fail this one in TearDown.
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Number of items of `journal` (nested lists counted as one).
  static int Items(const KyrOrxJournalList& journal) { return journal.GetNumberOfChildren(); }

  // The factory comes first because both bodies are built from it; members are destroyed in
  // reverse order, so it also outlives them.
  KyrGeoFactory factory_;
  KyrTestBrep input_{factory_};
  KyrTestBrep built_{factory_};
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrTopOperatorRunFixture, Run_BuildsTheBodyAndDeclaresItsInputs) {
  KyrTestOperator* op = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_),
                                            KyrBodyFreezeMode_Off);
  op->declared = {{input_.BodyItf(), KyrTopCheckJournalType_CopyMode}};
  op->Ext()->bodyToBuild = built_.BodyItf();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(op->Ext()->runs, 1);
  EXPECT_EQ(op->GetResult(), built_.BodyItf());
  KyrListPtrKyrBody inputs;
  op->GetInputBodies(inputs);
  ASSERT_EQ(inputs.Size(), 1);
  // Lists are indexed from 1, so this is the first body and, with a size of 1, the last.
  EXPECT_EQ(inputs[1], input_.BodyItf());
  op->Release();
}

TEST_F(KyrTopOperatorRunFixture, Run_WithoutBodyToBuildAnswersFailure) {
  KyrTestOperator* op = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_),
                                            KyrBodyFreezeMode_Off);
  // With bodyToBuild left unset Run answers 1 instead of 0, and GetResult gives null.
  EXPECT_EQ(op->Run(), 1);
  EXPECT_EQ(op->GetResult(), nullptr);
  op->Release();
}

// The delegation copy moves the inner operators' local journal into the caller's journal.
TEST_F(KyrTopOperatorRunFixture, PostRunCopy_MovesTheLocalJournalIntoTheCallers) {
  KyrTestOperator* outer = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
  KyrOrxJournalList* none = nullptr;
  KyrTopData inner = outer->CreateTopDataForInner(none);
  ASSERT_NE(inner.GetJournal(), nullptr);
  ASSERT_NE(inner.GetJournal(), &journal_) << "inner operators report into a journal of their own";
  KyrListPtrKyrIOrxObject deleted;
  deleted.Append(input_.BodyItf());
  inner.GetJournal()->ReportDeletion(deleted);
  EXPECT_EQ(Items(journal_), 0);

  KyrTestOperator* delegate = new KyrTestOperator(&factory_, inner, KyrBodyFreezeMode_Off);
  // The delegate is never run: it is given a result by hand, which the copy then passes on to the
  // outer operator along with the journal.
  delegate->SetResult(built_.BodyItf());
  outer->CopyBaseClassDataPostRunFrom(delegate);
  EXPECT_EQ(Items(journal_), 1) << "the local journal's item reached the caller's journal";
  EXPECT_EQ(outer->GetResult(), built_.BodyItf());
  // The first copy must leave nothing to move, or this second one would bring the count to 2.
  outer->CopyBaseClassDataPostRunFrom(delegate);
  EXPECT_EQ(Items(journal_), 1) << "moved once only";
  delegate->Release();
  outer->Release();
}

TEST_F(KyrTopOperatorRunFixture, CreateTopDataForInner_WithoutCallerJournalGivesNone) {
  KyrTestOperator* outer = new KyrTestOperator(&factory_, KyrTopData(configuration_, nullptr));
  KyrOrxJournalList* none = nullptr;
  KyrTopData inner = outer->CreateTopDataForInner(none);
  EXPECT_EQ(inner.GetJournal(), nullptr);
  EXPECT_EQ(inner.GetSoftwareConfiguration(), configuration_);
  outer->Release();
}

TEST_F(KyrTopOperatorRunFixture, OldFormConstructor_GivesTheResultStatusOfTheFreezeMode) {
  struct OldForm : KyrTopOperator {
    OldForm(KyrGeoFactory* factory, KyrOrxJournalList* journal, KyrBodyFreezeMode mode)
        : KyrTopOperator(factory, journal, mode) {}
  };
  // Completion and freezing are separate flags: Off is completed but unfrozen, On is completed and
  // frozen, NoCompletion is neither completed nor frozen.
  const struct {
    KyrBodyFreezeMode mode;
    bool completed;
    bool unfrozen;
  } rows[] = {{KyrBodyFreezeMode_Off, true, true},
              {KyrBodyFreezeMode_On, true, false},
              {KyrBodyFreezeMode_NoCompletion, false, true}};
  for (const auto& row : rows) {
    OldForm* op = new OldForm(&factory_, &journal_, row.mode);
    EXPECT_EQ(op->IsResultCompleted(), row.completed) << "mode " << row.mode;
    EXPECT_EQ(op->IsResultUnfrozen(), row.unfrozen) << "mode " << row.mode;
    // GetFreezeMode answers On in all three rows, so only the two flags above tell which mode was
    // given.
    EXPECT_EQ(op->GetFreezeMode(), KyrBodyFreezeMode_On) << "the extension keeps its default";
    EXPECT_NE(op->GetSoftwareConfiguration(), nullptr);
    EXPECT_EQ(op->GetJournal(), &journal_);
    op->Release();
  }
}

}  // namespace

namespace {

TEST_F(KyrTopOperatorRunFixture, TransferFromDelegate_InsertsTheGivenJournalAndNullsIt) {
  KyrTestOperator* outer = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
  KyrTestOperator* delegate = new KyrTestOperator(&factory_, KyrTopData(configuration_, nullptr));
  auto* given = new KyrOrxJournalList(configuration_);
  KyrOrxJournalList* handed = given;
  EXPECT_EQ(outer->TransferResultDataFromDelegateAfterRun(delegate, handed), 0);
  // From here the test must not delete the list: it has gone into journal_. The second list, kept,
  // finds no journal to enter and stays the test's to delete.
  EXPECT_EQ(handed, nullptr) << "the caller's pointer is cleared once the journal is inserted";
  EXPECT_EQ(Items(journal_), 1);

  KyrTestOperator* silent = new KyrTestOperator(&factory_, KyrTopData(configuration_, nullptr));
  auto* kept = new KyrOrxJournalList(configuration_);
  KyrOrxJournalList* stays = kept;
  silent->TransferResultDataFromDelegateAfterRun(delegate, stays);
  EXPECT_EQ(stays, kept) << "without a journal of its own the operator leaves the pointer";
  delete kept;
  silent->Release();
  delegate->Release();
  outer->Release();
}

TEST_F(KyrTopOperatorRunFixture, SynchroCheckJournalData_CopiesTheOthersInputs) {
  KyrTestOperator* a = new KyrTestOperator(&factory_, KyrTopData(configuration_, nullptr));
  KyrTestOperator* b = new KyrTestOperator(&factory_, KyrTopData(configuration_, nullptr));
  b->AddInputBody(input_.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
  b->AddInputBody(built_.BodyItf(), KyrTopCheckJournalType_OtherInput);
  a->AddInputBody(built_.BodyItf(), KyrTopCheckJournalType_CopyMode);
  a->Ext()->SynchroKyrTopCheckJournalData(b->Ext());
  KyrTopCheckJournalData* record = a->GetTopCheckJournalData(false);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->copyModeInputBodies.Size(), 0) << "replaced, not merged";
  ASSERT_EQ(record->noCopyModeInputBodies.Size(), 1);
  EXPECT_EQ(record->noCopyModeInputBodies[1], input_.BodyItf());
  EXPECT_EQ(record->otherInputObjects.Size(), 1);
  // A copy that emptied the target before reading the source would leave 0 bodies here, since both
  // are the same record.
  a->Ext()->SynchroKyrTopCheckJournalData(a->Ext());
  EXPECT_EQ(record->noCopyModeInputBodies.Size(), 1) << "itself: nothing";
  a->Release();
  b->Release();
}

}  // namespace

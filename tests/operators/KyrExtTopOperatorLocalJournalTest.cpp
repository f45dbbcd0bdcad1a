/*
 * Exercises how an operator extension keeps the journals and warnings of its inner operators apart
 * from the caller's until they are handed over. The parameterised cases cross two conditions, a
 * caller journal or none and a configuration at or below the local-journal level, and follow
 * reports from the inner topological data to the caller by counting journal children. The
 * remaining tests cover who owns a journal made or received by the extension, and which journal
 * the cell tracker reads. Null reports are counted through process-wide hooks, which have to be
 * reset just before the step being measured.
 */
#include <gtest/gtest.h>

#include <string>

#include "KyrEnvironment.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"

namespace {

// How the extension is given its topological data in a local-journal case.
struct LocalJournalRow {
  const char* name;
  // Whether the extension's topological data refers to the fixture's journal or to none.
  bool callerJournal;
  bool olderLevel;           // a configuration below the local-journal level
  bool expectLocalJournal;   // a local journal of its own for the inner operators
  bool expectCallerJournal;  // inner operators report straight into the caller's journal
};

// Found by GoogleTest through argument-dependent lookup, so that a failing case prints its name
// instead of the raw bytes of the row.
void PrintTo(const LocalJournalRow& row, std::ostream* os) { *os << row.name; }

class KyrExtTopOperatorLocalJournal : public ::testing::TestWithParam<LocalJournalRow> {
 protected:
  void SetUp() override {
    const LocalJournalRow& row = GetParam();
    // One below the threshold is the highest level that still has the old behaviour, so the rows
    // test the exact boundary.
    configuration_ = row.olderLevel
                         ? new KyrSoftwareConfiguration(
                               KyrOrxVersionLevel_TopOperator_UseLocalJournalInMasterJournal - 1)
                         : new KyrSoftwareConfiguration();
    ext_ = new KyrExtTopOperator();
    ext_->GetTopData() = KyrTopData(configuration_, row.callerJournal ? &caller_ : nullptr);
  }
  void TearDown() override {
    ext_->Release();
    configuration_->Release();
  }
  // An inner operator's report: one deletion item.
  static void InnerReport(KyrOrxJournalList* journal) {
    // An empty list is enough: each call adds one child to the journal, and children are all that
    // the tests count.
    KyrListPtrKyrIOrxObject none;
    journal->ReportDeletion(none);
  }

  KyrOrxJournalList caller_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrExtTopOperator* ext_ = nullptr;
};

TEST_P(KyrExtTopOperatorLocalJournal, InnerReports_ReachTheCallerOnlyThroughTheLevelRule) {
  const LocalJournalRow& row = GetParam();
  KyrTopData* inner = ext_->CreateLocalTopData();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(ext_->GetLocalTopData(), inner);
  EXPECT_EQ(inner->GetSoftwareConfiguration(), configuration_);
  // At most one of the two expectations is true in a row. When both are false there is no caller
  // journal, and the inner operators must get none either, whatever the level.
  if (row.expectLocalJournal) {
    ASSERT_NE(ext_->GetLocalJournal(), nullptr);
    EXPECT_EQ(inner->GetJournal(), ext_->GetLocalJournal());
    EXPECT_NE(inner->GetJournal(), &caller_);
  } else if (row.expectCallerJournal) {
    EXPECT_EQ(ext_->GetLocalJournal(), nullptr);
    EXPECT_EQ(inner->GetJournal(), &caller_);
  } else {
    EXPECT_EQ(ext_->GetLocalJournal(), nullptr);
    EXPECT_EQ(inner->GetJournal(), nullptr);
  }
  if (inner->GetJournal()) {
    InnerReport(inner->GetJournal());
    InnerReport(inner->GetJournal());
  }
  const int beforeMove = caller_.GetNumberOfChildren();
  // Two reports were made. Below the level they are already in the caller's journal; at the level
  // they wait in the local one, so the caller still has none.
  EXPECT_EQ(beforeMove, row.expectCallerJournal ? 2 : 0);

  // Reset after the creation, so that the count covers the move alone.
  KyrOrxnullHooks::Reset();
  ext_->InsertLocalJournalInMasterJournal();
  if (row.expectLocalJournal) {
    // Without operator the move is reported, and still made.
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    EXPECT_EQ(caller_.GetNumberOfChildren(), 2);
    EXPECT_EQ(ext_->GetLocalJournal()->GetNumberOfChildren(), 0);
  } else {
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_EQ(caller_.GetNumberOfChildren(), beforeMove);
  }
  // The flag is cleared: a second move moves nothing, even after new inner reports.
  if (ext_->GetLocalJournal()) InnerReport(ext_->GetLocalJournal());
  ext_->InsertLocalJournalInMasterJournal();
  // With a local journal, the two first reports have moved and the third one stays behind, so the
  // caller remains at 2 and not 3.
  EXPECT_EQ(caller_.GetNumberOfChildren(), row.expectLocalJournal ? 2 : beforeMove);
}

// Creating the local data twice is reported as a null but does no harm: the second call answers
// the first data, and the local journal that inner operators may already use is not replaced.
TEST_P(KyrExtTopOperatorLocalJournal, SecondCreation_ReportsANullAndKeepsTheFirst) {
  KyrTopData* first = ext_->CreateLocalTopData();
  KyrOrxJournalList* local = ext_->GetLocalJournal();
  KyrOrxnullHooks::Reset();
  KyrTopData* second = ext_->CreateLocalTopData();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(second, first);
  EXPECT_EQ(ext_->GetLocalJournal(), local);
}

TEST_P(KyrExtTopOperatorLocalJournal, PostRunCopyFromAnInnerOperator_MovesItsReports) {
  const LocalJournalRow& row = GetParam();
  KyrTopData* innerData = ext_->CreateLocalTopData();
  auto* inner = new KyrExtTopOperator();
  // Copying the data makes the inner extension report into whatever journal the outer one chose:
  // local, the caller's, or none.
  inner->GetTopData() = *innerData;
  if (inner->GetTopData().GetJournal()) InnerReport(inner->GetTopData().GetJournal());
  auto* warning = new KyrOrxDiagnosis("TopOpInA_5", "KyrTopologicalOperators");
  inner->AppendWarning(warning);
  warning->Release();
  KyrOrxnullHooks::Reset();
  ext_->CopyTopExtDataPostRunFrom(inner);
  // One report arrives by either route: moved out of the local journal at the level, or written
  // directly below it. Without a caller journal there is nowhere for it to go.
  EXPECT_EQ(caller_.GetNumberOfChildren(), row.callerJournal ? 1 : 0);
  if (ext_->GetLocalJournal()) {
    EXPECT_EQ(ext_->GetLocalJournal()->GetNumberOfChildren(), 0);
  }
  // The inner operator's warnings pass to its owner.
  KyrListPtrKyrOrxDiagnosis innerWarnings;
  inner->GetLocalWarningDiagnosis(innerWarnings);
  EXPECT_EQ(innerWarnings.Size(), 0);
  KyrTopOpInError* gathered = ext_->GetWarning();
  ASSERT_NE(gathered, nullptr);
  EXPECT_EQ(gathered->GetDiagnosisCount(), 1);
  // GetWarning hands the gathered error over to its caller, who has to delete it.
  delete gathered;
  inner->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrExtTopOperatorLocalJournal,
    ::testing::Values(LocalJournalRow{"AtLevelWithCallerJournal", true, false, true, false},
                      LocalJournalRow{"AtLevelWithoutCallerJournal", false, false, false, false},
                      LocalJournalRow{"BelowLevelWithCallerJournal", true, true, false, true},
                      LocalJournalRow{"BelowLevelWithoutCallerJournal", false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrExtTopOperatorJournalLife, OwnJournal_IsMadeOnceAndThenShared) {
  auto* configuration = new KyrSoftwareConfiguration();
  auto* ext = new KyrExtTopOperator();
  KyrOrxJournalList given;
  // The journal is passed by reference and serves both ways: a non-null one is left as it is and
  // self-reporting stays off, while a null one is filled in by the extension.
  KyrOrxJournalList* journal = &given;
  ext->CreateAndManageLifeCycleOfJournal(configuration, journal);
  EXPECT_EQ(journal, &given);
  EXPECT_FALSE(ext->IsSelfReportingActivated());
  journal = nullptr;
  ext->CreateAndManageLifeCycleOfJournal(configuration, journal);
  ASSERT_NE(journal, nullptr);
  EXPECT_TRUE(ext->IsSelfReportingActivated());
  EXPECT_EQ(journal->GetConfiguration(), configuration);
  // Once the journal is in the topological data, a further request with a null pointer answers
  // this same journal rather than making another.
  ext->GetTopData().SetJournal(journal);
  KyrOrxJournalList* again = nullptr;
  ext->CreateAndManageLifeCycleOfJournal(configuration, again);
  EXPECT_EQ(again, journal);
  ext->Release();  // deletes the journal it made
  configuration->Release();
}

TEST(KyrExtTopOperatorJournalLife, CompleteJournal_ASecondOneIsReportedAndReplacesTheFirst) {
  auto* ext = new KyrExtTopOperator();
  auto* first = new KyrOrxJournalList();
  auto* second = new KyrOrxJournalList();
  EXPECT_FALSE(ext->IsJournalComplet());
  KyrOrxnullHooks::Reset();
  ext->SetJournalComplet(first);
  // Setting the same journal again must be harmless: no null is reported, and the journal must not
  // be deleted as if it were being replaced.
  ext->SetJournalComplet(first);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(ext->IsJournalComplet());
  ext->SetJournalComplet(second);  // the first one is deleted
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(ext->IsJournalComplet());
  ext->Release();  // deletes the second one
}

// The cell tracker reads the complete journal when one is set, unless the tracker's setting
// forbids complete journals: then it reads the journal of the topological data.
TEST(KyrExtTopOperatorJournalLife, JournalForCellTracker_CompleteUnlessTheTrackerForbidsIt) {
  auto* ext = new KyrExtTopOperator();
  KyrOrxJournalList own;
  ext->GetTopData().SetJournal(&own);
  EXPECT_EQ(ext->GetJournalForCellTracker(), &own);
  auto* complete = new KyrOrxJournalList();
  ext->SetJournalComplet(complete);
  EXPECT_EQ(ext->GetJournalForCellTracker(), complete);
  setenv("KyrOrxCellTrackerDisableUseCompleteJournal", "1", 1);
  KyrOrxDebugAvailableHooks::Force(1);
  // The setting is read once and remembered, so a changed environment has no effect until the
  // remembered value is forgotten. The same applies on the way back, after the variable is unset.
  KyrReadOnceHooks::ForgetAll();
  EXPECT_FALSE(ext->IsJournalComplet());
  EXPECT_EQ(ext->GetJournalForCellTracker(), &own);
  unsetenv("KyrOrxCellTrackerDisableUseCompleteJournal");
  KyrOrxDebugAvailableHooks::Force(-1);
  KyrReadOnceHooks::ForgetAll();
  // The complete journal was never dropped, only passed over while the setting was active.
  EXPECT_EQ(ext->GetJournalForCellTracker(), complete);
  // `own` is a local object that the test does not hand over, so it is detached before the
  // extension is released.
  ext->GetTopData().SetJournal(nullptr);
  ext->Release();  // deletes the complete journal
}

}  // namespace

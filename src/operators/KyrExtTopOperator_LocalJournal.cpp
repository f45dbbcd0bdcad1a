#include <new>

#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"

void KyrExtTopOperator::CreateAndManageLifeCycleOfJournal(KyrSoftwareConfiguration* configuration,
                                                          KyrOrxJournalList*& journal) {
  if (journal) return;
  if (selfReporting_) {
    journal = topData_.GetJournal();
    return;
  }
  journal = new (std::nothrow) KyrOrxJournalList(configuration);
  if (!journal) KYR_THROW(KyrOrxNoMoreMemory());
  selfReporting_ = true;
}

// Inner operators report into a local journal of their own at or above the level, so that the
// caller's journal receives their items in one move after the run; below it they report straight
// into the caller's journal.
KyrTopData* KyrExtTopOperator::CreateLocalTopData() {
  if (localJournal_ || localTopData_) {
    KyrOrxnull(__FILE__, __LINE__);
    return localTopData_;
  }
  KyrSoftwareConfiguration* configuration = topData_.GetSoftwareConfiguration();
  KyrOrxJournalList* callerJournal = topData_.GetJournal();
  const int level =
      configuration ? configuration->GetOrxLevel("") : KyrSoftwareConfiguration::GetCurrentLevel();
  if (level >= KyrOrxVersionLevel_TopOperator_UseLocalJournalInMasterJournal) {
    if (callerJournal) {
      localJournal_ = new (std::nothrow) KyrOrxJournalList(configuration);
      if (!localJournal_) KYR_THROW(KyrOrxNoMoreMemory());
      insertLocalJournal_ = true;
    }
    localTopData_ = new (std::nothrow) KyrTopData(configuration, localJournal_);
  } else {
    localTopData_ = new (std::nothrow) KyrTopData(configuration, callerJournal);
  }
  if (!localTopData_) KYR_THROW(KyrOrxNoMoreMemory());
  return localTopData_;
}

void KyrExtTopOperator::InsertLocalJournalInMasterJournal() {
  KyrOrxJournalList* callerJournal = topData_.GetJournal();
  if (!insertLocalJournal_ || !localJournal_ || !callerJournal || callerJournal == localJournal_)
    return;
  if (!GetOperator()) {
    KyrOrxnull(__FILE__, __LINE__);
  } else if (cellTrackerForced_ && !localJournal_->IsTassed()) {
    // The cell tracker reads the inner operators' items flattened, after they have moved.
    KyrOrxJournalList* copy = localJournal_->Duplicate();
    if (!copy) KYR_THROW(KyrOrxNoMoreMemory());
    copy->SetConfiguration(localJournal_->GetConfiguration());
    copy->Tass();
    delete flattenedLocalJournal_;
    flattenedLocalJournal_ = copy;
  }
  KyrTopJournalTools::MoveItemJournal(localJournal_, callerJournal);
  insertLocalJournal_ = false;
}

void KyrExtTopOperator::SetJournalComplet(KyrOrxJournalList* journal) {
  if (completeJournal_ == journal) return;
  if (completeJournal_) {
    KyrOrxnull(__FILE__, __LINE__);
    delete completeJournal_;
  }
  completeJournal_ = journal;
}

// The complete journal serves only while the tracker's process-wide setting allows it.
bool KyrExtTopOperator::IsJournalComplet() const {
  return completeJournal_ != nullptr && !KyrOrxCellTrackerImp::DisableUseCompleteJournal();
}

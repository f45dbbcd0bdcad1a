/*
 * Completes a journal by delegation: Run copies this object's settings into a local completion,
 * runs it, and copies the operation type and result journal back. The caller sets the bodies, old
 * output and journal before Run.
 */
#include "KyrVqJournalCompletionForRun.h"

#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrVqJournalCompletion.h"

KyrVqJournalCompletionForRun::KyrVqJournalCompletionForRun(
    KyrSoftwareConfiguration* configuration) {
  SetConfiguration(configuration);
  // The same threshold as in KyrVqJournalCompletion::Create; the two must change together, or the
  // two ways of making a completion would choose different types.
  operationType_ = KyrVqJournalCompletion::DeleteForCreationLevel(configuration) <
                           KyrOrxVersionLevel_JournalCompletion_KeepItem
                       ? kDeletionCompletion
                       : kDeletionAndKeepCompletion;
  journalIsModifiable_ = 1;
}

KyrVqJournalCompletionForRun* KyrVqJournalCompletionForRun::Create(
    KyrSoftwareConfiguration* configuration) {
  if (!configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return new KyrVqJournalCompletionForRun(configuration);
}

void KyrVqJournalCompletionForRun::Run() {
  // A result journal of a former run that nobody took is this completion's own.
  if (!journalIsModifiable_ && !resultTaken_ && resultJournal_ != journal_) delete resultJournal_;
  resultJournal_ = nullptr;
  // Marks the coming result as not taken, so that a later Run can tell whether it still owns it.
  resultTaken_ = 0;
  KyrVqJournalCompletion completion(configuration_);
  completion.SetBodiesList(inputBodies_);
  completion.SetOtherBodiesList(otherBodies_);
  completion.SetOldOutput(oldOutput_);
  completion.SetJournal(journal_);
  completion.SetJournalIsModifiable(journalIsModifiable_);
  completion.SetOperationType(operationType_);
  completion.Run();
  // The written-back type is the starting type of the next Run: a 3 that ran as 1 stays 1.
  operationType_ = completion.GetOperationType();
  resultJournal_ = completion.GetResult();
}

KyrJournalCompletion* KyrCreateJournalCompletionForRun(KyrGeoFactory*,
                                                       KyrSoftwareConfiguration* configuration) {
  return KyrVqJournalCompletionForRun::Create(configuration);
}

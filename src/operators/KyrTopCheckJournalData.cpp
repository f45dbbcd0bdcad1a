/*
 * Frees the journals a record holds, telling an owned working journal from a borrowed one by
 * comparing pointers.
 */
#include "KyrTopCheckJournalData.h"

#include "KyrOrxJournalList.h"

KyrTopCheckJournalData::~KyrTopCheckJournalData() {
  // Has to precede the delete of journalCopy, because the borrowing test calls into that copy.
  DropWorkingJournal();
  delete ignoredOrdersJournal;
  delete journalCopy;
}

void KyrTopCheckJournalData::DropWorkingJournal() {
  const bool borrowed = workingJournal && journalCopy &&
                        (workingJournal == journalCopy ||
                         workingJournal == journalCopy->GetInternalJournal());
  if (!borrowed) delete workingJournal;
  workingJournal = nullptr;
}

/*
 * Records each reported cell in a journal list, with a hash table beside it that filters out cells
 * seen before; Report creates both on demand and InsertInto gives up both, so a later Report
 * starts again with an empty table.
 */
#include "KyrJournalWithNoDuplicata.h"

#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalTools.h"
#include "TopoDebugTools.h"

KyrJournalWithNoDuplicata::~KyrJournalWithNoDuplicata() {
  delete reported_;
  delete journal_;
}

void KyrJournalWithNoDuplicata::Report(const KyrListPtrKyrCell* from, KyrCell* cell) {
  if (!from || from->Size() == 0 || !cell) return;
  if (reported_ && reported_->Locate(cell)) return;
  if (!reported_) reported_ = new KyrAdaptiveHashTable();
  reported_->Insert(cell);
  if (!journal_) {
    if (!configuration_) KyrSubdBlockThrowInternalError(0x2000d);
    journal_ = new KyrOrxJournalList(configuration_);
  }
  KyrListPtrKyrCell made;
  made.Append(cell);
  KyrTopJournalTools::CreateCellJournalOrder(journal_, from, &made);
}

void KyrJournalWithNoDuplicata::InsertInto(KyrOrxJournalList* journal) {
  if (!journal_ || !journal) return;
  journal->InsertJournal(journal_);
  // The receiving journal has taken the list, so the pointer is cleared to keep the destructor
  // from deleting it a second time.
  journal_ = nullptr;
  delete reported_;
  reported_ = nullptr;
}

void KyrJournalWithNoDuplicata::Dump(KyrOrxOutput& output) {
  if (journal_) TopoDebugTools::DuplicateTassAndDumpJournal(journal_, output);
}

// Clean-ups of a journal of cells that do not rebuild it.

#include "KyrNotYetBuilt.h"
#include "KyrTopJournalTools.h"

void KyrTopJournalTools::TrimJournal(unsigned char, unsigned char) {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::TrimJournal");
}

void KyrTopJournalTools::NetJournal(unsigned char) {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::NetJournal");
}

// There is no return statement, so this relies on KYR_NOT_YET_BUILT not handing control back:
// flowing off the end of a function that returns a value is undefined behaviour in C++.
unsigned char KyrTopJournalTools::IsCellModification(KyrCell*) {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::IsCellModification");
}

void KyrTopJournalTools::ForgetOrdersWithCellsNotInInputBodies() {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::ForgetOrdersWithCellsNotInInputBodies");
}

void KyrTopJournalTools::CellsInSeveralBodiesComputation() {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::CellsInSeveralBodiesComputation");
}

#include "CompleteJournalFromReportableCells.h"

#include "KyrVqCompleteJournalUsingBodies.h"

void CompleteJournalFromReportableCells(KyrOrxJournalList& journal, KyrListPtrKyrBody& inputs,
                                        KyrListPtrKyrBody& others, KyrBody* oldOutput) {
  KyrVqCompleteJournalUsingBodies(journal, inputs, others, oldOutput);
}

#include "CompleteJournalFromReportableCells.h"

#include "KyrNotYetBuilt.h"

void CompleteJournalFromReportableCells(KyrOrxJournalList&, KyrListPtrKyrBody&, KyrListPtrKyrBody&,
                                        KyrBody*) {
  KYR_NOT_YET_BUILT("CompleteJournalFromReportableCells");
}

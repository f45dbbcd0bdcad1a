/*
 * The one function here ignores its unnamed arguments and goes straight to KYR_NOT_YET_BUILT with
 * its own name.
 */
#include "CheckJournalOfCellManifolds.h"

#include "KyrNotYetBuilt.h"

int CheckJournalOfCellManifolds(KyrOrxJournalList*, unsigned char, const KyrUnicodeString*,
                                std::ostream*, std::ostream*, KyrBody*, KyrListPtrKyrBody*,
                                KyrListPtrKyrBody*, unsigned char) {
  KYR_NOT_YET_BUILT("CheckJournalOfCellManifolds");
}

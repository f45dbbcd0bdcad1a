// Members of the persistent-cell infrastructure that the making of output persistent bodies and
// the modeler journal of output cells provide; the infrastructure's runs and services call them.

#include "KyrNotYetBuilt.h"
#include "KyrPersistentCellInfra.h"

void KyrDeleteVariationalPatternParameters(KyrVariationalPatternParameters*) {
  KYR_NOT_YET_BUILT("KyrPersistentCellInfra::SetVariationalPatternParameters (deleting the old "
                    "parameters)");
}

KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentBodyFromOperatorResult(
    const KyrListPtrKyrPersistentBody&, const KyrRawCollint&, KyrOrxJournalList*, KyrBody*&,
    KyrOrxCellTracker*, KyrTopJournalSpy*, bool) {
  KYR_NOT_YET_BUILT("KyrPersistentCellInfra::CreatePersistentBodyFromOperatorResult");
}

KyrPersistentBody* KyrPersistentCellInfra::CreatePersistentBodyFromJournal(
    KyrBody*, const KyrListPtrKyrPersistentBody&, const KyrRawCollint&, KyrOrxJournalList*, bool,
    bool, bool) {
  KYR_NOT_YET_BUILT("KyrPersistentCellInfra::CreatePersistentBodyFromJournal");
}

int KyrPersistentCellInfra::FillOrxJournal(KyrPersistentBody*, KyrOrxJournalList&,
                                           KyrListPtrKyrPersistentBody*, const KyrRawCollint*,
                                           unsigned char) {
  KYR_NOT_YET_BUILT("KyrPersistentCellInfra::FillOrxJournal");
}

// The rewriting of the journals of a trimmed build: not written yet.

#include "KyrSubdTrimmedBuildJournal.h"

#include "KyrNotYetBuilt.h"

void InactivateOrdersEnTrop(KyrVqBody*, KyrOrxJournalList*, KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("InactivateOrdersEnTrop");
}
void TreatBitonioCaseKeeps(KyrVqBody*, KyrOrxJournalList*, KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("TreatBitonioCaseKeeps");
}
void BuilBooleanReport(const KyrListPtrKyrBody&, KyrBody*, KyrOrxJournalList*,
                       KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("BuilBooleanReport");
}
void EliminateModificationsInBody(KyrVqBody*, KyrOrxJournalList*, KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("EliminateModificationsInBody");
}

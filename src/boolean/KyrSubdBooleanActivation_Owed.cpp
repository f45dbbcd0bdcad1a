// Members of the activation that journal the duplication; later steps build them.

#include "KyrNotYetBuilt.h"
#include "KyrTopBooleanOperator.h"

// The parameters have no names because the body reads none of them. No return statement follows
// the macro, so control must not come back from it: running off the end of an int function is
// undefined.
int KyrTopBooleanOperator::ActivateBodiesAndJournal(KyrBody*&, KyrBody*, KyrDomain*&, KyrDomain*,
                                                    int) {
  KYR_NOT_YET_BUILT("KyrTopBooleanOperator::ActivateBodiesAndJournal");
}
// The three reporting members below return nothing and leave the journal they are given untouched.
void KyrTopBooleanOperator::ReportCreationOnDuplicatedBody(KyrBody*, KyrOrxJournalList*, int) {
  KYR_NOT_YET_BUILT("KyrTopBooleanOperator::ReportCreationOnDuplicatedBody");
}
void KyrTopBooleanOperator::ReportCreationOnDuplicatedDomain(KyrWire*, KyrOrxJournalList*, int) {
  KYR_NOT_YET_BUILT("KyrTopBooleanOperator::ReportCreationOnDuplicatedDomain");
}
void KyrTopBooleanOperator::LogDuplicatedExtremities(KyrWire*, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrTopBooleanOperator::LogDuplicatedExtremities");
}

/*
 * Passes the journal, both body lists and the result body on in the same order; nothing is checked
 * here, so a null result arrives as null.
 */
#include "KyrSubdPrivateExported.h"
#include "KyrVqCompleteJournalUsingBodies.h"

void KyrSubdPrivateExported::CompleteJournalWithDeleteAndKeepItems(KyrOrxJournalList& journal,
                                                                   KyrListPtrKyrBody& firstBodies,
                                                                   KyrListPtrKyrBody& secondBodies,
                                                                   KyrBody* result) {
  KyrVqCompleteJournalUsingBodies(journal, firstBodies, secondBodies, result);
}

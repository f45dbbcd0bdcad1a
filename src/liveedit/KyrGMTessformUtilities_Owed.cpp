// Members of the live-editing utilities that their callers need and whose work is not written
// yet: they rest on the cell manifolds of live bodies.

#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"

bool KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal(KyrCell*, KyrBody*,
                                                                          KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal");
}

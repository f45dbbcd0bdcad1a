/*
 * Leaves both overrides empty, so calling them changes no state.
 */
#include "KyrVqPassiveJournalCompletion.h"

void KyrVqPassiveJournalCompletion::SetOtherBodiesList(const KyrListPtrKyrBody&) {}

void KyrVqPassiveJournalCompletion::Run() {}

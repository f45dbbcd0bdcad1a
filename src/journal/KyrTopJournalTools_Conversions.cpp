// Conversions of particular kinds of journal items (operand replacement, conversion of outputs,
// of creations into modifications, of modifications of skin faces into creations, imprint of new
// internal edges).

#include "KyrNotYetBuilt.h"
#include "KyrTopJournalTools.h"

void KyrTopJournalTools::ReplaceOperandes() {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::ReplaceOperandes");
}

void KyrTopJournalTools::ConvertOutput() { KYR_NOT_YET_BUILT("KyrTopJournalTools::ConvertOutput"); }

void KyrTopJournalTools::ConvertCreationToModify() {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::ConvertCreationToModify");
}

void KyrTopJournalTools::ImprintNewInternalEdges(KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::ImprintNewInternalEdges");
}

void KyrTopJournalTools::ConvertModifyToCreateForIncreasingDimension() {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::ConvertModifyToCreateForIncreasingDimension");
}

// Replacement of subdivision items by items that tell the pieces apart.

#include "KyrNotYetBuilt.h"
#include "KyrTopJournalTools.h"

void KyrTopJournalTools::ReplaceSubdivideByModifyPlusInfo(int, unsigned char) {
  KYR_NOT_YET_BUILT("KyrTopJournalTools::ReplaceSubdivideByModifyPlusInfo");
}

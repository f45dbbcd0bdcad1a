// The merge of the limits of a wire's projected intervals as they were merged on the shell.

#include "KyrNotYetBuilt.h"
#include "KyrSubdHomogenizationTable.h"

void KyrSubdHomogenizationTable::MergeWireLimits() {
  KYR_NOT_YET_BUILT("KyrSubdHomogenizationTable::MergeWireLimits");
}

// The deletion of the infrastructure's pattern parameters, owed to the pattern subsystem.

#include "KyrNotYetBuilt.h"
#include "KyrPersistentCellInfra.h"

void KyrDeleteVariationalPatternParameters(KyrVariationalPatternParameters*) {
  KYR_NOT_YET_BUILT("KyrPersistentCellInfra::SetVariationalPatternParameters (deleting the old "
                    "parameters)");
}

// The deletion of the infrastructure's pattern parameters, which the infrastructure owns.

#include "KyrPersistentCellInfra.h"
#include "KyrVariationalPatternParameters.h"

void KyrDeleteVariationalPatternParameters(KyrVariationalPatternParameters* parameters) {
  delete parameters;
}

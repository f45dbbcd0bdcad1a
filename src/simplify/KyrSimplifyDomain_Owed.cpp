// Members that the domain simplifier calls and that another step builds: each raises the
// not-yet-built error with its own name.

#include "KyrNotYetBuilt.h"
#include "KyrSimplifyDomainOperator.h"

void KyrSimplifyDomainOperator::MergeGroup(KyrCellTagHashTable*, KyrCellTagHashTable*) {
  KYR_NOT_YET_BUILT("KyrSimplifyDomainOperator::MergeGroup");
}

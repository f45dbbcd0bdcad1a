// The operations that the relimitation of a body by another body drives and that are not built
// yet: the split of a body by skins, the relimitations of skins, isolated vertices and wires by
// a trimming body, and the intersection of shells.

#include "KyrNotYetBuilt.h"
#include "KyrTopologicalOperator.h"

KyrBody* KyrTopologicalOperator::RelimitWires(KyrBody*, KyrBody*, int) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::RelimitWires");
}


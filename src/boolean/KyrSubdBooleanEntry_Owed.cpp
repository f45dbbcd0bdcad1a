// Members the boolean entry points call that later steps build.

#include "KyrNotYetBuilt.h"
#include "KyrTopologicalOperator.h"

KyrBody* KyrTopologicalOperator::CutBodies(KyrListPtrKyrBody&, KyrListPtrKyrBody&,
                                           KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                                           KyrListPtrKyrCell&) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::CutBodies");
}
KyrBody* KyrTopologicalOperator::BuildTrimmedBody(KyrBody*, int) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::BuildTrimmedBody");
}

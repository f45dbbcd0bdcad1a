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
KyrBody* KyrTopologicalOperator::CompatibleUnion(KyrBody*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::CompatibleUnion");
}
KyrBody* KyrTopologicalOperator::CompatibleInter(KyrBody*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::CompatibleInter");
}
KyrBody* KyrTopologicalOperator::CompatibleDiff(KyrBody*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::CompatibleDiff");
}
KyrBody* KyrTopologicalOperator::CompatibleDelta(KyrBody*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::CompatibleDelta");
}

// The lower-dimension booleans, which later steps build.

#include "KyrNotYetBuilt.h"
#include "KyrTopologicalOperator.h"

// The four operations here share one shape, two bodies in and one body out, and each marker
// carries the qualified name of its own method, which tells the operations apart.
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

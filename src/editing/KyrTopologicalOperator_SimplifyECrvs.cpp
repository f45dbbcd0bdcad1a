// The replacement of edge curves by simplified ones, edge by edge, after a compatible fusion.

#include "KyrNotYetBuilt.h"
#include "KyrTopologicalOperator.h"

int KyrTopologicalOperator::SimplifyECrvs(KyrListPtrKyrCell*, KyrBody*, int) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::SimplifyECrvs");
}

// The toolbox's pairwise compatible fusion of two bodies: it runs on the road of the bodies
// without volume domain, which the subdivision engine's compatible treatment still owes.

#include "KyrNotYetBuilt.h"
#include "KyrTopBooleanOperator.h"

KyrBody* KyrTopBooleanOperator::Compatible(KyrBody*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrTopBooleanOperator::Compatible");
}

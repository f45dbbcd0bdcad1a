// The toolbox's pairwise compatible fusion and intersection of two bodies: they run on the road
// of the bodies without volume domain, which the subdivision engine's compatible treatment still
// owes.

#include "KyrNotYetBuilt.h"
#include "KyrTopBooleanOperator.h"

KyrBody* KyrTopBooleanOperator::Compatible(KyrBody*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrTopBooleanOperator::Compatible");
}

KyrBody* KyrTopBooleanOperator::IntersectBodies(KyrBody*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrTopBooleanOperator::IntersectBodies");
}

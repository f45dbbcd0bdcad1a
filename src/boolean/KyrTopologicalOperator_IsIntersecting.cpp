// Intersection tests of the toolbox: whether two bodies, or two shells, meet.

#include "KyrNotYetBuilt.h"
#include "KyrTopologicalOperator.h"

int KyrTopologicalOperator::IsIntersecting(KyrBody* first, KyrBody* second) {
  return IsClashing(first, second, 0);
}

int KyrTopologicalOperator::IsIntersecting(KyrShell*, KyrShell*, KyrBody*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::IsIntersecting");
  return 0;
}

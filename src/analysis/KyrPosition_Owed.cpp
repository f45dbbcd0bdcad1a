// Members that the positioning and the pair cache call and that later work provides.

#include "KyrNotYetBuilt.h"
#include "KyrProjectionPairCache.h"

void KyrProjectionResultListReset(KyrProjectionResultList*& /*list*/) {
  KYR_NOT_YET_BUILT("KyrProjectionResultListReset");
}

void KyrProjectionResultScan(KyrProjectionResultList*, KyrGeoFactory*, KyrSubdBoundingFace*,
                             KyrSubdBoundingEdge*, const KyrMathDirection*, KyrSubdArrayOccurenceP*,
                             KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrProjectionResultScan");
}

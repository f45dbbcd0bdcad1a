// The engine stages of a multi-volume that the boolean engine drives: isolation, checks,
// disconnection, positioning, separation, smartification and the cleaning of the results.

#include "KyrNotYetBuilt.h"
#include "KyrSubdMultiVolume.h"

void KyrSubdMultiVolume::PropagateManifolds(KyrVqDomain*, KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::PropagateManifolds");
}

void KyrSubdMultiVolume::IsSmartifiedByMultiVolume(KyrSubdMultiVolume*, KyrSubdOccurence*&,
                                                   KyrSubdOccurence*&) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::IsSmartifiedByMultiVolume");
}

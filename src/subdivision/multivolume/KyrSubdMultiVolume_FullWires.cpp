// The full wires of the compatible operation: free wires that cross a volume of the other
// operand, and inside wires of volumes that the disconnection replaced.

#include "HashTableAssocList.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdMultiVolume.h"

void KyrSubdMultiVolume::MakeRelevantFreeWiresAsFull(const KyrSubdArrayVolumeP&, KyrVqBody*,
                                                     KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::MakeRelevantFreeWiresAsFull (free wires of one operand)");
}

void KyrSubdMultiVolume::MakeRelevantFreeWiresAsFull(KyrSubdMultiVolume*, KyrSubdMultiVolume*,
                                                     const KyrSubdArrayVolumeP&,
                                                     const KyrSubdArrayVolumeP&, HashTableAssocList*,
                                                     KyrVqBody*, KyrSoftwareConfiguration*,
                                                     unsigned char) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::MakeRelevantFreeWiresAsFull (candidates of both operands)");
}

void KyrSubdMultiVolume::MoveFullWiresToResultVols(const KyrSubdArrayVolumeP&, KyrVqBody*,
                                                   KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::MoveFullWiresToResultVols (to the result volumes)");
}

void KyrSubdMultiVolume::MoveFullWiresToResultVols(KyrSubdMultiVolume*, KyrSubdMultiVolume*,
                                                   HashTableAssocList*, KyrVqBody*,
                                                   KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::MoveFullWiresToResultVols (to twins and split volumes)");
}

// Members of the engine volume that its callers need and whose work is not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdVolume.h"

void KyrSubdVolume::GetAdjacentVolumes(KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdVolume::GetAdjacentVolumes");
}

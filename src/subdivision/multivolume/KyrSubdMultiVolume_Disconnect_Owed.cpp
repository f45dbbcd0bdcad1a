// Members the disconnection, positioning and retrieval of skins call that other steps build.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"

void KyrSubdMultiVolume::SelectShells(KyrSubdMultiVolume*, KyrSubdArrayIntersectionSkinP*,
                                      unsigned char) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::SelectShells");
}

void KyrSubdMultiVolume::SelectShell(KyrVqShell*, KyrSubdArrayIntersectionSkinP*, unsigned char) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::SelectShell");
}

KyrSubdBoolean KyrSubdIntersectionSkin::IsConfusedWith(KyrSubdIntersectionSkin*, KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::IsConfusedWith");
}

KyrTopOpInError* KyrSubdIntersectionSkin::MissedConfusionError() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::MissedConfusionError");
}

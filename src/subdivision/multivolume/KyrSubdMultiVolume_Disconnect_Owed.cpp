// Members the disconnection, positioning and retrieval of skins call that other steps build.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"

KyrSubdBoolean KyrSubdIntersectionSkin::IsConfusedWith(KyrSubdIntersectionSkin*, KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::IsConfusedWith");
}

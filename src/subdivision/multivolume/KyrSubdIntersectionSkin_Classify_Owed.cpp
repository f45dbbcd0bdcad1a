// Members the classification and positioning of skins call that other steps build.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionSkin.h"

void KyrSubdIntersectionSkin::ScanSharedFaceData(KyrSubdBoolean*, KyrSubdBoolean*,
                                                 KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::ScanSharedFaceData");
}

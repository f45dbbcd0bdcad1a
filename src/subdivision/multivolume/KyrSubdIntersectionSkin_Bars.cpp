// The skin's 3D connectors along its scar, for the three-dimensional decomposition.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionSkin.h"

void KyrSubdIntersectionSkin::BuildScarConnectors(KyrSubdArray3DConnectorP*,
                                                  KyrSubdCompositeShell*, KyrSubd3DPath*, int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::BuildScarConnectors");
}

void KyrSubdIntersectionSkin::BuildVolumeGraphBar(KyrSubdArray3DConnectorP*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::BuildVolumeGraphBar");
}

// Members that the 3D bar's teardown calls and that a later step builds.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionSkin.h"

void KyrSubdIntersectionSkin::RemoveAfterHealing() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::RemoveAfterHealing");
}

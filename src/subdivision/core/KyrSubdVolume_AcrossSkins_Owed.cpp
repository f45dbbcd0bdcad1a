// A member of the intersection skin that the recomposition of volumes calls and whose work is not
// written yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionSkin.h"

KyrSubdCompositeVolume* KyrSubdIntersectionSkin::MergeAcross() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::MergeAcross");
}

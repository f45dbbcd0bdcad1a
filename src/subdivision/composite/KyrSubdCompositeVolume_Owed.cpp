// Members of the composite volume that its callers need and whose work is not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdCompositeVolume.h"

KyrSubdBoolean KyrSubdCompositeVolume::GetSelection() {
  KYR_NOT_YET_BUILT("KyrSubdCompositeVolume::GetSelection");
}

void KyrSubdCompositeVolume::SetSelection(KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdCompositeVolume::SetSelection");
}

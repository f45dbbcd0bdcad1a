#include "KyrSubdComponentShell.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInternalError.h"
#include "KyrVqShell.h"

KYR_SUBD_DEFINE_POOL(KyrSubdComponentShell)

KyrSubdComponentShell::~KyrSubdComponentShell() {
  owner_ = nullptr;
  skin_ = nullptr;
}

// The skin's position and its list of uses are read here; they belong to the intersection skin.
KyrSubdUpperDimContainer* KyrSubdComponentShell::ComputeOrientation(KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdComponentShell::ComputeOrientation");
}

// The orientation of the skin as the federator of the result shell sees it: through the bound
// shell's orientation against its federator, else through the owner's orientation in its
// composite volume.
KyrSubdBoolean KyrSubdComponentShell::GetOriVsFederator() const {
  if (!owner_) KyrSubdBlockThrowInternalError(0x2000c);
  const KyrSubdBoolean own = orientation_;
  if (KyrVqShell* shell = owner_->GetShell()) {
    if (!shell->GetFederator()) return own;
    const int federator = shell->GetOriVsFederator();
    if (own == KyrSubdBooleanUnset || federator == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
    return static_cast<KyrSubdBoolean>(own * federator);
  }
  if (!owner_->GetVolume()) return own;
  const KyrSubdBoolean inVolume = owner_->GetOriVsVolume();
  if (own == KyrSubdBooleanUnset || inVolume == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(own * inVolume);
}

#include "KyrSubdComponentShell.h"

#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqShell.h"

KYR_SUBD_DEFINE_POOL(KyrSubdComponentShell)

KyrSubdComponentShell::~KyrSubdComponentShell() {
  owner_ = nullptr;
  skin_ = nullptr;
}

// The other uses of the skin whose orientation is this one's times `side` lie on that side; the
// volume of the model shell bound to their composite shell is the federator there. A skin whose
// positions could not be made compatible gives no federator once such skins are treated.
KyrSubdUpperDimContainer* KyrSubdComponentShell::ComputeOrientation(KyrSubdBoolean side) {
  if ((orientation_ != KyrSubdBooleanTrue && orientation_ != KyrSubdBooleanFalse) ||
      side == KyrSubdBooleanUnset)
    KyrSubdBlockThrowInternalError(0x20006);
  if (!KyrSubdOccurence::IsLive(skin_)) KyrSubdBlockThrowInternalError(0x2000d);
  if (skin_->RetrievePositionVs3DDisconnector() == KyrSubdPositionIncompatible &&
      KyrSubdGraphGeneralLevel() >= KyrOrxVersionLevel_SplitVolume_TreatIncompatibleSkins)
    return nullptr;
  const int wanted = orientation_ * side;
  KyrSubdUpperDimContainer* found = nullptr;
  KyrSubdArrayComponentShellP& sharings = skin_->GetSharings();
  for (int i = 0; i < sharings.GetCount(); ++i) {
    KyrSubdComponentShell* other = sharings[i];
    if (!other) KyrSubdBlockThrowInternalError(0x2000d);
    if (other == this || other->orientation_ != wanted) continue;
    KyrSubdCompositeShell* owner = other->owner_;
    KyrVqShell* shell = owner ? owner->GetShell() : nullptr;
    KyrSubdUpperDimContainer* federator = shell ? shell->GetFederator() : nullptr;
    if (!federator) continue;
    if (found && found != federator) KyrSubdBlockThrowInternalError(0x2000c);
    found = federator;
  }
  return found;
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

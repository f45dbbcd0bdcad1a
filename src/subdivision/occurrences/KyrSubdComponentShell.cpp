#include "KyrSubdComponentShell.h"

#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdUpperDimContainer.h"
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
  if (!KyrSubdOccurence::IsLive(skin_)) KyrSubdBlockThrowInternalError(0x2000d);
  // An incompatible skin answers before its orientation is looked at.
  if (skin_->RetrievePositionVs3DDisconnector() == KyrSubdPositionIncompatible &&
      KyrSubdGraphGeneralLevel() >= KyrOrxVersionLevel_SplitVolume_TreatIncompatibleSkins)
    return nullptr;
  // The orientation wanted of the other uses: a factor unset, or a product other than 1 and -1
  // (a side of 0), leaves no side to look on.
  const int wanted = orientation_ * side;
  if (orientation_ == KyrSubdBooleanUnset || side == KyrSubdBooleanUnset ||
      (wanted != 1 && wanted != -1))
    KyrSubdBlockThrowInternalError(0x20006);
  KyrSubdUpperDimContainer* found = nullptr;
  KyrSubdArrayComponentShellP& sharings = skin_->GetSharings();
  const int count = sharings.GetCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdComponentShell* other = sharings[i];
    if (!other) KyrSubdBlockThrowInternalError(0x2000d);
    if (other == this || other->orientation_ != wanted) continue;
    KyrSubdCompositeShell* owner = other->owner_;
    if (!owner) KyrSubdBlockThrowInternalError(0x2000c);
    KyrVqShell* shell = owner->GetShell();
    if (!shell) continue;
    // At most one use on one side has a live federator.
    if (found && KyrSubdOccurence::IsLive(found)) KyrSubdBlockThrowInternalError(0x2000c);
    found = shell->GetFederator();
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

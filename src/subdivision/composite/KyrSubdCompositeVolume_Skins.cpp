// The skins a composite volume is bounded by, and the volume that federates it.

#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdUpperDimContainer.h"

namespace {

// Skins found before a failing component stay in the array, since the error is raised partway
// through the walk.
void AppendSkinsOf(KyrSubdCompositeShell* shell, KyrSubdArrayIntersectionSkinP& skins) {
  if (!shell) KyrSubdBlockThrowInternalError();
  KyrSubdArrayComponentShellP& components = shell->GetComponents();
  for (int i = 0; i < components.GetCount(); ++i) {
    KyrSubdComponentShell* component = components[i];
    // A null component gives a null skin, so both cases are left to the liveness test below.
    KyrSubdIntersectionSkin* skin = component ? component->GetSkin() : nullptr;
    if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
    // A skin bounding several components, or met again in another shell, is meant to be listed
    // once.
    skins.FindOrAdd(skin);
  }
}

}  // namespace

// The array is not emptied first: skins are added to what the caller passes, outer shell before
// inner ones.
void KyrSubdCompositeVolume::RetrieveSkins(KyrSubdArrayIntersectionSkinP& skins) {
  AppendSkinsOf(RequiredOuter(), skins);
  for (int i = 0; i < _InnerShells.GetCount(); ++i) AppendSkinsOf(InnerAt(i), skins);
}

void KyrSubdCompositeVolume::CreateFederatorVolume() {
  CreateVolume();
  // The federator is read only after CreateVolume has run, and a dead one raises an internal
  // error.
  KyrSubdUpperDimContainer* federator = GetFederator();
  if (!KyrSubdOccurence::IsLive(federator)) KyrSubdBlockThrowInternalError();
}

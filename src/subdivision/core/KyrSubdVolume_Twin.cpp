// The twin of a volume made by a disconnection: the one volume that lies on the far side of
// every skin of its shells.

#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdVolume.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

KyrSubdVolume* KyrSubdVolume::SearchTwinVolume() {
  if (IsLive(confusedVolume_)) KyrSubdBlockThrowInternalError(0x2000d);
  if (domains_.Size() <= 0) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdUpperDimContainer* found = nullptr;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = domains_[i];
    KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
    if (!shell) continue;
    KyrSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) KyrSubdBlockThrowInternalError(0x2000d);
    bool decided = false;
    KyrSubdArrayComponentShellP& components = composite->GetComponents();
    for (int k = 0; k < components.GetCount(); ++k) {
      KyrSubdComponentShell* component = components[k];
      if (!component) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdIntersectionSkin* skin = component->GetSkin();
      if (!IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
      if (skin->GetFlattened() != KyrSubdBooleanFalse) continue;
      KyrSubdUpperDimContainer* other = component->ComputeOrientation(KyrSubdBooleanTrue);
      if (!other || other->IsVolume() != KyrSubdBooleanTrue) return nullptr;
      if (!found) found = other;
      if (other != found) return nullptr;
      decided = true;
    }
    // A shell whose components name no volume leaves the twin unknown.
    if (!decided) return nullptr;
  }
  auto* twin = static_cast<KyrSubdVolume*>(found);
  if (twin->GetNbComponentShells() != GetNbComponentShells()) return nullptr;
  return twin;
}

// The volume's skins and composite shells as the recomposition of volumes reads them, and the
// volume positions that still wait on their face services.

#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdVolume.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

namespace {

KyrVqShell* ShellAt(const KyrVqLocatedDomains& domains, int index) {
  KyrVqDomain* domain = domains[index];
  return domain ? domain->CastToShell() : nullptr;
}

void AddOnce(KyrSubdArrayOccurenceP* array, KyrSubdOccurence* occurrence) {
  if (array && array->Find(occurrence) < 0) array->Add(occurrence);
}

}  // namespace

KyrSubdPosition KyrSubdVolume::CalculatePositionOfFaceBySamples(KyrSubdOccurence*, int&, int) {
  KYR_NOT_YET_BUILT("KyrSubdVolume::CalculatePositionOfFaceBySamples");
}

KyrSubdPosition KyrSubdVolume::CalculateFacesPosition(KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdVolume::CalculateFacesPosition");
}

KyrSubdPosition KyrSubdVolume::CalculateContainerPosition(KyrSubdOccurence*) {
  KYR_NOT_YET_BUILT("KyrSubdVolume::CalculateContainerPosition");
}

KyrSubdPosition KyrSubdVolume::CalculateComponentsPosition(KyrSubdCompositeShell*) {
  KYR_NOT_YET_BUILT("KyrSubdVolume::CalculateComponentsPosition");
}

void KyrSubdVolume::PositionPointOnFirstFace(KyrMathPoint&) {
  KYR_NOT_YET_BUILT("KyrSubdVolume::PositionPointOnFirstFace");
}

KyrSubdBoolean KyrSubdVolume::CheckShellsInclusion(KyrOrxHashTable*, KyrListPtrKyrDomain*, int) {
  KYR_NOT_YET_BUILT("KyrSubdVolume::CheckShellsInclusion");
}

// The first shell holds the outer composite shell, each further shell the next inner one.
KyrSubdCompositeVolume* KyrSubdVolume::UnbindCompositeShells() {
  KyrSubdCompositeVolume* volume = RetrieveCompositeVolume();
  if (!volume) KyrSubdBlockThrowInternalError();
  int others = 0;
  bool first = true;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqShell* shell = ShellAt(domains_, i);
    if (!shell) continue;
    KyrSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) KyrSubdBlockThrowInternalError();
    KyrSubdCompositeShell* expected = nullptr;
    if (first) {
      expected = volume->GetOuterShell();
    } else {
      if (others >= volume->GetInnerShells().GetCount()) KyrSubdBlockThrowInternalError();
      expected = volume->GetInnerShells()[others++];
    }
    if (composite != expected) KyrSubdBlockThrowInternalError();
    composite->UnsetShell(shell);
    first = false;
  }
  if (others != volume->GetInnerShells().GetCount()) KyrSubdBlockThrowInternalError();
  return volume;
}

void KyrSubdVolume::RetrieveAllSkins(KyrSubdArrayOccurenceP* all, KyrSubdArrayOccurenceP* ofShells,
                                     KyrSubdArrayOccurenceP* contents) {
  if (!all && !ofShells && !contents) return;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqShell* shell = ShellAt(domains_, i);
    KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
    if (!composite) continue;
    for (int k = 0; k < composite->GetNbComponentShells(); ++k) {
      KyrSubdComponentShell* component = composite->GetComponents()[k];
      if (!component) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionSkin* skin = component->GetSkin();
      if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
      AddOnce(all, skin);
      AddOnce(ofShells, skin);
    }
  }
  KyrSubdArrayOccurenceP* held = GetLowerDimContents();
  for (int i = 0; held && i < held->GetCount(); ++i) {
    KyrSubdOccurence* content = (*held)[i];
    if (!IsLive(content)) KyrSubdBlockThrowInternalError();
    AddOnce(all, content);
    AddOnce(contents, content);
  }
}

// Every unflattened skin of the shells must see one and the same volume on side 1 of its
// component; that volume is the confused one when it counts as many component shells.
KyrSubdVolume* KyrSubdVolume::FindConfusedVolume() {
  if (IsLive(confusedVolume_) || domains_.Size() <= 0) KyrSubdBlockThrowInternalError();
  KyrSubdUpperDimContainer* found = nullptr;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqShell* shell = ShellAt(domains_, i);
    if (!shell) continue;
    KyrSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) KyrSubdBlockThrowInternalError();
    for (int k = 0; k < composite->GetNbComponentShells(); ++k) {
      KyrSubdComponentShell* component = composite->GetComponents()[k];
      if (!component) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionSkin* skin = component->GetSkin();
      if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
      if (skin->GetFlattened() != KyrSubdBooleanFalse) continue;
      KyrSubdUpperDimContainer* other = component->ComputeOrientation(KyrSubdBooleanTrue);
      if (!other || other->IsVolume() != KyrSubdBooleanTrue) return nullptr;
      if (found && other != found) return nullptr;
      found = other;
    }
    if (!found) return nullptr;
  }
  KyrSubdVolume* volume = found ? found->CastToVolume() : nullptr;
  if (!volume || volume->GetNbComponentShells() != GetNbComponentShells()) return nullptr;
  return volume;
}

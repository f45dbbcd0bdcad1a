/*
 * Turns a group into a shell and volume of the result body, and answers whether one group lies
 * inside another. The shell is made once, with its faces oriented for the operation, and later
 * calls reuse it and change only its location. A volume is wrapped around it on demand, often just
 * for a containment test, and is dropped when the shell is wanted as an inner one.
 * InitContainmentTables has to run on both groups before IsInside compares them.
 */
#include "KyrGeoFactory.h"
#include "KyrOrxHashTable.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdGroups_Owed.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSkinGroup.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

// Operations 0 and 1 pass the component's orientation on unchanged. A skin must have exactly one
// sharing, since that single component supplies the orientation.
void KyrSubdSkinGroup::LinkFacesToShell(int operation, KyrVqShell* shell) {
  if (!shell) KyrSubdBlockThrowInternalError();
  for (KyrSubdInterSkin* record : interSkins_) {
    if (!record) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionSkin* skin = record->GetSkin();
    if (!skin || skin->GetSharings().GetCount() != 1) KyrSubdBlockThrowInternalError();
    KyrSubdComponentShell* component = skin->GetSharings()[0];
    if (!component) KyrSubdBlockThrowInternalError();
    int32_t orientation = component->GetOrientation();
    if (operation == 2) {
      // The value 2 wins over any sign, because multiplying it would give results such as -2 or 4.
      // Otherwise the side acts as a sign: orientation 1 with side -1 gives -1.
      if (orientation == 2 || record->GetSide() == 2)
        orientation = 2;
      else
        orientation *= record->GetSide();
    } else if (operation == 3) {
      switch (skin->GetPosition()) {
        case KyrSubdPositionIn:
        case KyrSubdPositionBoundary:
          // Delta reverses skins at these two positions, so 1 becomes -1, and leaves 2 alone.
          // Undecided positions raise the error below, and the remaining ones keep their
          // orientation.
          if (orientation != 2) orientation = -orientation;
          break;
        case KyrSubdPositionUnknown:
        case KyrSubdPositionUnset:
        case KyrSubdPositionKeep:
        case KyrSubdPositionKeepBoundary:
          KyrSubdBlockThrowInternalError();
        default:
          break;
      }
    }
    skin->LinkFacesToShell(shell, static_cast<KyrSubdBoolean>(orientation));
  }
  // Set last, so the group adopts the shell only when every inter-skin has been linked.
  shell_ = shell;
}

void KyrSubdSkinGroup::DropTestVolume(KyrGeoFactory* factory) {
  if (!volume_) return;
  KyrVqVolume* volume = volume_;
  // Cleared first, so the group no longer points at the volume even if a later step raises an
  // error.
  volume_ = nullptr;
  // The shell is the group's: take it out of the volume before the volume goes, so that the
  // removal of the volume cannot release or unlink the shell the group still builds on.
  if (shell_) volume->RemoveDomainImpl(shell_, 0);
  if (!factory) KyrSubdBlockThrowInternalError();
  factory->Remove(volume);
}

KyrVqShell* KyrSubdSkinGroup::GetOrCreateShell(int operation, KyrGeoFactory* factory,
                                               KyrVqBody* body, short location) {
  if (shell_) {
    // A volume made by GetOrCreateVolume holds this shell as its outer one, which cannot stand
    // once the shell becomes inner.
    if (location == -1 && volume_) DropTestVolume(factory);
    if (shell_->GetLocation(nullptr) != location) shell_->SetLocation(location);
    return shell_;
  }
  if (!body) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = body->CreateShellInContainer(location);
  if (!shell) KyrSubdBlockThrowInternalError();
  shell->SetOriVsFederator(1);
  // This call also stores the shell in shell_, which is what makes the next request reuse it.
  LinkFacesToShell(operation, shell);
  return shell;
}

KyrVqVolume* KyrSubdSkinGroup::GetOrCreateVolume(int operation, KyrGeoFactory* factory,
                                                 KyrVqBody* body) {
  if (volume_) return volume_;
  if (!body) KyrSubdBlockThrowInternalError();
  KyrVqVolume* volume = body->CreateVolumeInContainer();
  if (!volume) KyrSubdBlockThrowInternalError();
  // Location 1 marks the shell as outer and never triggers DropTestVolume. volume_ is set only
  // after the shell has been added.
  KyrVqShell* shell = GetOrCreateShell(operation, factory, body, 1);
  volume->AddDomainImpl(shell, 1);
  volume_ = volume;
  return volume;
}

KyrVqVolume* KyrSubdSkinGroup::BuildVolumeWithInnerShells(int operation, KyrGeoFactory* factory,
                                                          KyrVqBody* body) {
  KyrVqVolume* volume = GetOrCreateVolume(operation, factory, body);
  for (KyrSubdSkinGroup* inner : innerGroups_) {
    if (!inner) KyrSubdBlockThrowInternalError();
    // Asking for -1 makes the inner group give up its own test volume before its shell joins this
    // one.
    KyrVqShell* shell = inner->GetOrCreateShell(operation, factory, body, -1);
    volume->AddDomainImpl(shell, -1);
  }
  return volume;
}

void KyrSubdSkinGroup::InitContainmentTables(int size) {
  // May run only once per group, as a second call would lose the cached answers.
  if (knownContainers_ || knownNonContainers_) KyrSubdBlockThrowInternalError();
  knownContainers_ = new KyrOrxHashTable(size);
  knownNonContainers_ = new KyrOrxHashTable(size);
}

bool KyrSubdSkinGroup::IsInside(int operation, KyrGeoFactory* factory, KyrVqBody* body,
                                KyrSubdSkinGroup* other) {
  if (!knownContainers_ || !knownNonContainers_ || !other) KyrSubdBlockThrowInternalError();
  if (knownContainers_->Locate(other)) return true;
  if (knownNonContainers_->Locate(other)) return false;
  // The volume stays cached in the other group, so later tests against it reuse the same one.
  KyrVqVolume* volume = other->GetOrCreateVolume(operation, factory, body);
  if (interSkins_.Size() < 1 || !interSkins_[1]) KyrSubdBlockThrowInternalError();
  KyrSubdVolume* subdVolume = volume ? volume->GetSubdVolume() : nullptr;
  if (!subdVolume) KyrSubdBlockThrowInternalError();
  // The first inter-skin stands for the whole group; the others are not tested.
  const KyrSubdPosition position =
      KyrSubdGroupsCalculateContainerPosition(subdVolume, interSkins_[1]->GetSkin());
  if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) {
    knownContainers_->Insert(other);
    if (!other->knownNonContainers_) KyrSubdBlockThrowInternalError();
    // If A lies inside B, then B cannot lie inside A, so the reverse answer is stored too. A
    // negative answer says nothing about the reverse and is kept only on this side.
    other->knownNonContainers_->Insert(this);
    return true;
  }
  knownNonContainers_->Insert(other);
  return false;
}

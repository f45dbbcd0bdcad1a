// The sewing of a skin onto a body: the touch-down of the skin's free edges on the body, the
// selection of the skins that the sewing keeps, the transfer to the result of what the sewing did
// not rebuild, the analysis of the sewn shells and the destruction of what is not kept.

#include <exception>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdSession.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLump.h"
#include "KyrVqVolume.h"
#include "KyrVqVertex.h"
#include "KyrVq_NOrx.h"

using KyrSubdMultiVolumeWalk::ThrowIfNull;

namespace {

// Raised in two cases: a skin without a scar in CheckScarsOfSkins, and a frozen shell that would
// have to be inverted in SelectSewing.
constexpr const char* kNoScar = "TopOpInSewSkinBoundaryNoLaid_ERR_6451";
constexpr const char* kOperatorsCatalog = "KyrTopologicalOperators";

// The component of a sewing composite shell: it must hold exactly one, whose skin is alive.
KyrSubdComponentShell* SoleComponent(KyrSubdCompositeShell* composite) {
  ThrowIfNull(composite);
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  if (components.GetCount() != 1) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdComponentShell* component = components[0];
  ThrowIfNull(component);
  if (!KyrSubdOccurence::IsLive(component->GetSkin())) KyrSubdBlockThrowInternalError(0x2000d);
  return component;
}

// Whether the sewing left the skin of `shell` undecided: its composite shell holds exactly one
// component, whose skin is alive and neither kept nor removed.
bool HoldsOneUndecidedSkin(KyrVqShell* shell) {
  // A missing composite, another number of components or a dead skin answers false here, where
  // SoleComponent throws, because the callers scan all shells of the body.
  KyrSubdCompositeShell* composite = shell->GetComposite();
  if (!composite) return false;
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  if (components.GetCount() != 1) return false;
  ThrowIfNull(components[0]);
  KyrSubdIntersectionSkin* skin = components[0]->GetSkin();
  if (!KyrSubdOccurence::IsLive(skin)) return false;
  return skin->GetAction() != KyrSubdPositionKeep && skin->GetAction() != KyrSubdPositionRemove;
}

// Whether the scar of `skin` closes: every vertex ends an even number of its edges.
bool ScarIsClosed(KyrSubdIntersectionSkin* skin) {
  // Holds the vertices met an odd number of times so far. For edges AB, BC, CA it goes {A, B}, {A,
  // C}, {} and the scar is closed; without CA it ends as {A, C}. An edge that starts and ends at
  // the same vertex toggles it twice and changes nothing.
  std::unordered_set<KyrVqVertex*> open;
  auto toggle = [&](KyrVqVertex* vertex) {
    if (!open.erase(vertex)) open.insert(vertex);
  };
  KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
  for (int i = 0; i < scar.GetCount(); ++i) {
    ThrowIfNull(scar[i]);
    KyrVqEdge* model = scar[i]->GetVqEdge();
    ThrowIfNull(model);
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    model->GetVerticesImpl(&start, &end);
    toggle(start);
    toggle(end);
  }
  // A scar without edges also counts as closed, so CheckScarsOfSkins tests for an empty scar
  // first.
  return open.empty();
}

// The scars of the skins of `skins` must be there and closed.
void CheckScarsOfSkins(KyrSubdArrayIntersectionSkinP& skins) {
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skins[i];
    ThrowIfNull(skin);
    if (skin->GetScar().GetCount() == 0) KYR_THROW(KyrTopOpInError(kNoScar, kOperatorsCatalog));
    if (ScarIsClosed(skin)) continue;
    KyrListPtrKyrBody saved;
    // With this debug name on, the diagnosis also receives a body made of the skin's faces.
    if (KyrVq_NOrx::GetDebug("BadIntersectionSkin")) saved.Append(KyrSubdBodyOfSkinFaces(skin));
    // An open scar stops the sewing only when the diagnosis returns an error; on null the loop
    // goes on to the next skin.
    if (KyrTopOpInError* error = skin->DiagnoseBadSignature(&saved)) {
      // The error is copied so that the heap object can be deleted before the copy is thrown by
      // value.
      KyrTopOpInError thrown(*error);
      delete error;
      throw thrown;
    }
  }
}

// Puts `volume` into a new lump of `result`.
void TransferVolume(KyrVqBody* result, KyrSubdVolume* volume) {
  ThrowIfNull(volume);
  KyrVqVolume* model = volume->GetVqVolume();
  ThrowIfNull(model);
  KyrVqLump* lump = result->CreateLumpInContainer();
  ThrowIfNull(lump);
  lump->AddCellImpl(model, 1);
  result->AddDomainImpl(lump, 3);
}

}  // namespace

// Prepares both operands for SelectSewing: cuts them where the skin's edges touch down, makes them
// active in the result body, then disconnects their boundaries, the skin's first. A nonzero
// checkScars adds healing and checking of the skin's scars in between.
void KyrSubdMultiVolume::CompatibleSewing(KyrSubdMultiVolume* skin, KyrSubdBoolean side,
                                          double tolerance, KyrSubdArrayEdgeP* edges,
                                          unsigned char checkScars) {
  if (!IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ThrowIfNull(parameters);
  KyrSubdArrayOccurenceP created(4);
  TouchDownTopology(skin, KyrSubdBooleanFalse, side, created, tolerance, edges);
  // The touch-down only cuts: both operands stay themselves through the duplication.
  KyrVqBody* body = parameters->_ContainerBody;
  if (skin->SmartDuplicate(body, nullptr) != skin || !IsLive(skin))
    KyrSubdBlockThrowInternalError(0x2000d);
  if (SmartDuplicate(body, nullptr) != this || !IsLive(this))
    KyrSubdBlockThrowInternalError(0x2000d);
  // The flag is the inverse of checkScars, while this body's own boundary is disconnected with
  // false in both cases.
  skin->DisconnectBoundary(checkScars ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
  if (checkScars) {
    KyrSubdArrayIntersectionSkinP skins;
    skin->RetrieveAllSkins(&skins, nullptr, nullptr);
    // Healing comes before the check, so the scars are judged as healed and a gap it closes is not
    // reported.
    HealScarForEdgeInIntersectionSkin(skins);
    CheckScarsOfSkins(skins);
  }
  DisconnectBoundary(KyrSubdBooleanFalse);
}

// Works in two passes: first the skin of each shell is sewn, then volumes are built from the
// composites that survived. The second pass waits for all shells, because a later Sew can still
// merge a shell into another composite.
void KyrSubdMultiVolume::SelectSewing(KyrSubdBoolean side) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ThrowIfNull(parameters);
  std::vector<KyrSubdCompositeShell*> kept;
  // The index advances only past a shell that stays.
  for (int i = 0; i < _Shells.GetCount();) {
    KyrVqShell* shell = _Shells[i];
    ThrowIfNull(shell);
    KyrSubdCompositeShell* composite = shell->GetComposite();
    KyrSubdComponentShell* component = SoleComponent(composite);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (side == KyrSubdBooleanFalse) {
      // Tested before Invert, so a frozen shell is refused without having been changed.
      if (shell->IsFrozen()) KYR_THROW(KyrTopOpInError(kNoScar, kOperatorsCatalog));
      shell->Invert();
      // The faces of the skin are turned together with the shell, and both before Sew is given the
      // component's orientation.
      skin->InvertFacesOrientation();
    }
    // Set for the duration of Sew. It is cleared before a merged shell is isolated and removed, so
    // that the session does not point to a shell that is gone.
    parameters->_CurrentShell = shell;
    const int answer = skin->Sew(this, composite, component->GetOrientation());
    if (answer == 1) {
      // Merged into another composite shell: this one and its shell go.
      composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, -1);
      delete composite;
      parameters->_CurrentShell = nullptr;
      shell->Isolate();
      // The next shell moves into the freed place: with A, B, C and B merged at index 1, the list
      // becomes A, C and index 1 is now C.
      _Shells.RemoveByIndex(i);
      if (KyrOrxContainer* container = shell->GetContainer()) container->Remove(shell);
    } else if (answer == -1) {
      kept.push_back(composite);
      ++i;
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
  parameters->_CurrentShell = nullptr;
  for (KyrSubdCompositeShell* composite : kept) {
    KyrSubdArrayOccurenceP volumes;
    KyrSubdArrayVqShellP outers, inners, frees;
    composite->CollectAdjacentShells(&volumes, &outers, &inners, &frees);
    // With no inner shell and no volume, the shell is transferred as it is, whatever the free
    // shells. With no inner shell but some volumes, a volume is built if nothing is free. With
    // inner shells there must also be exactly one volume: one inner shell with two volumes, or
    // with none, is an error.
    if (inners.GetCount() == 0 && volumes.GetCount() == 0) {
      composite->TransferAndAddToBody();
    } else if (inners.GetCount() == 0 ? frees.GetCount() == 0
                                      : volumes.GetCount() == 1 && frees.GetCount() == 0) {
      composite->BuildVolume(&volumes, &outers, &inners);
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
}

// Lists the volumes and shells on which the sewing took no decision. TransferNonTouched can then
// put them into the result, and DestroyForSew spares them when given the same lists. Either list
// may be null and is then not filled.
void KyrSubdMultiVolume::RetriveTouchedNonSewn(KyrSubdArrayVolumeP* volumes,
                                               KyrSubdArrayVqShellP* shells) {
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    ThrowIfNull(volume);
    if (volume->IsModifiable() != KyrSubdBooleanTrue) continue;
    int undecided = 0;
    int domains = 0;
    KyrSubdMultiVolumeWalk::EachDomainOf(volume, [&](KyrVqDomain* domain) {
      // Counts domains that are not shells too, so a volume holding one of those does not qualify.
      ++domains;
      if (KyrVqShell* shell = domain->CastToShell())
        if (HoldsOneUndecidedSkin(shell)) ++undecided;
    });
    // Every domain must be undecided: two out of three is not enough. The test for more than zero
    // excludes a volume without domains, for which both counts are 0.
    if (undecided > 0 && undecided == domains && volumes) volumes->Add(volume);
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    KyrVqShell* shell = _Shells[i];
    ThrowIfNull(shell);
    if (!shell->IsFrozen() && HoldsOneUndecidedSkin(shell) && shells) shells->Add(shell);
  }
}

// Frozen volumes are transferred at every version level; the two lists are used only from the
// touched-non-sewn level on. Without a configuration the level is 0.
void KyrSubdMultiVolume::TransferNonTouched(KyrVqBody* result, KyrSubdArrayVolumeP* volumes,
                                            KyrSubdArrayVqShellP* shells) {
  ThrowIfNull(result);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ThrowIfNull(parameters);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel("Orx_Versionning") : 0;
  const bool touchedNonSewn = level >= KyrOrxVersionLevel_MultiVolume_TouchedNonSew;
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    ThrowIfNull(volume);
    KyrVqVolume* model = volume->GetVqVolume();
    // A volume without a model is skipped here, whereas TransferVolume throws for one that comes
    // from the list.
    if (model && model->IsFrozen()) TransferVolume(result, volume);
  }
  if (volumes && touchedNonSewn)
    for (int i = 0; i < volumes->GetCount(); ++i) TransferVolume(result, (*volumes)[i]);
  for (int i = 0; i < _Shells.GetCount(); ++i) ThrowIfNull(_Shells[i]);
  if (shells && touchedNonSewn) {
    for (int i = 0; i < shells->GetCount(); ++i) {
      KyrVqShell* shell = (*shells)[i];
      ThrowIfNull(shell);
      // Unlike a volume, whose model is added directly, a shell enters the result as whatever its
      // duplication returns, so the returned object must be the one added.
      KyrVqTopology* copy = shell->SmartDuplicate(result, nullptr);
      KyrVqDomain* domain = copy ? copy->CastToDomain() : nullptr;
      ThrowIfNull(domain);
      result->AddDomainImpl(domain, 3);
    }
  }
}

// Returns true when there is no shell, or when at least one shell has no free edges. Shells with 0
// and 2 chains give true; shells with 1 and 2 give false.
KyrSubdBoolean KyrSubdMultiVolume::AnalyseSewingResult(KyrSoftwareConfiguration* configuration,
                                                       KyrSubdBoolean journal) {
  if (_Shells.GetCount() == 0) return KyrSubdBooleanTrue;
  KyrSubdBoolean closed = KyrSubdBooleanFalse;
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    KyrVqShell* shell = _Shells[i];
    ThrowIfNull(shell);
    KyrSubdCompositeShell* composite = shell->GetComposite();
    ThrowIfNull(composite);
    KyrSubdArrayArrayEdgePP chains;
    // The chains are owned here, so an exception is held back until they have been deleted and is
    // rethrown afterwards.
    std::exception_ptr failure;
    try {
      shell->RetrieveFreeEdges(configuration, &chains, 0);
      if (chains.GetCount() == 0) closed = KyrSubdBooleanTrue;
      if (journal == KyrSubdBooleanTrue) composite->JournalUndecidedSkins(&chains);
    } catch (...) {
      failure = std::current_exception();
    }
    bool nullChain = false;
    for (int k = 0; k < chains.GetCount(); ++k) {
      // A null chain is only noted, so that the loop still frees the remaining ones before the
      // error is thrown.
      if (!chains[k]) nullChain = true;
      delete chains[k];
    }
    // Comes first, so an original failure is not hidden by the null-chain error.
    if (failure) std::rethrow_exception(failure);
    if (nullChain) KyrSubdBlockThrowInternalError(0x2000d);
  }
  return closed;
}

// Gives up what is not listed. A null or empty list protects nothing. Volumes that are not
// modifiable and frozen shells are left alone, and neither _Volumes nor _Shells is shortened.
void KyrSubdMultiVolume::DestroyForSew(KyrSubdArrayVolumeP* volumes, KyrSubdArrayVqShellP* shells) {
  const bool keepVolumes = volumes && volumes->GetCount() > 0;
  const bool keepShells = shells && shells->GetCount() > 0;
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    ThrowIfNull(volume);
    if (volume->IsModifiable() != KyrSubdBooleanTrue) continue;
    if (keepVolumes && volumes->Find(volume) >= 0) continue;
    KyrSubdOccurence* gone = volume;
    gone->Isolate();
    AddInGlobalGarbageCollectorOrDelete(gone);
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    KyrVqShell* shell = _Shells[i];
    ThrowIfNull(shell);
    if (keepShells && shells->Find(shell) >= 0) continue;
    // Shells are only isolated, while volumes also go to the garbage collector.
    if (!shell->IsFrozen()) shell->Isolate();
  }
}

// Links each skin as lower-dimensional content to the volume it is connected to. A skin connected
// to several volumes joins them: the first in list order absorbs the others. Later skins then see
// the shortened _Volumes.
void KyrSubdMultiVolume::AssignToVolumes(KyrSubdArrayIntersectionSkinP& skins) {
  for (int k = 0; k < skins.GetCount(); ++k) {
    KyrSubdIntersectionSkin* skin = skins[k];
    ThrowIfNull(skin);
    KyrSubdVolume* first = nullptr;
    // The volumes to absorb are collected first, so that _Volumes does not change while it is
    // being walked.
    std::vector<KyrSubdVolume*> further;
    for (int i = 0; i < _Volumes.GetCount(); ++i) {
      KyrSubdVolume* volume = _Volumes[i];
      ThrowIfNull(volume);
      if (skin->IsConnectedToVolume(volume, 0) != KyrSubdBooleanTrue) continue;
      if (first)
        further.push_back(volume);
      else
        first = volume;
    }
    // `first` is still null if no volume was connected, so this check has to precede its use
    // below.
    if (!IsLive(first)) KyrSubdBlockThrowInternalError(0x2000d);
    for (KyrSubdVolume* merged : further) {
      if (first->IsModifiable() != KyrSubdBooleanTrue ||
          merged->IsModifiable() != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError(0x2000d);
      // Shells are copied out before being moved, since RemoveShell changes the volume that the
      // walk goes through.
      std::vector<KyrVqShell*> shells;
      KyrSubdMultiVolumeWalk::EachShellOf(merged, [&](KyrVqShell* shell) { shells.push_back(shell); });
      for (KyrVqShell* shell : shells) {
        // Read before the removal, because it is relative to the volume that the shell is about to
        // leave.
        const int orientation = shell->GetOriVsFederator();
        merged->RemoveShell(shell);
        first->AddInnerShell(shell, static_cast<short>(orientation));
      }
      if (KyrSubdArrayOccurenceP* contents = merged->GetLowerDimContents()) {
        // Backwards, because unlinking takes entries out of the list being walked.
        for (int c = contents->GetCount() - 1; c >= 0; --c) {
          KyrSubdOccurence* content = (*contents)[c];
          ThrowIfNull(content);
          merged->UnlinkLowerDimContent(content, 0);
          first->LinkLowerDimContent(content, 0);
        }
      }
      // Looked up afresh for each volume, as earlier merges shift the indexes: with V0, V1, V2,
      // removing V1 moves V2 from 2 to 1.
      const int at = _Volumes.Find(merged);
      if (at < 0) KyrSubdBlockThrowInternalError(0x2000d);
      _Volumes.RemoveByIndex(at);
      KyrSubdOccurence* gone = merged;
      gone->Isolate();
      AddInGlobalGarbageCollectorOrDelete(gone);
    }
    // Done after the merges, when one volume is left for the skin to belong to.
    first->LinkLowerDimContent(skin, 0);
  }
}

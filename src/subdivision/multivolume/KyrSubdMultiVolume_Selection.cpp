// The selection of the pieces of a skin body relimited by another body: the skin body is
// intersected and relimited against the relimiting one, then the pieces on one side are kept
// (relimitation of a skin) or turned into sewing skins (sewing of a skin).

#include <exception>
#include <vector>

#include "KyrError.h"
#include "KyrFatEdgeFixed.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

namespace {

constexpr unsigned int kOrientationOrSide = 0x20006;
constexpr unsigned int kUnexpectedAnswer = 0x20004;

// Throws instead of returning null, so the callers below use the parameters without a check of
// their own.
KyrSubdParameters* RequiredParameters() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  return parameters;
}

// `occurrence` made active in the session's result body: it must stay itself and alive.
void DuplicateInResult(KyrSubdOccurence* occurrence, KyrVqBody* result) {
  // The returned pointer is compared because the callers go on using the one they passed in.
  if (occurrence->SmartDuplicate(result, nullptr) != occurrence ||
      !KyrSubdOccurence::IsLive(occurrence))
    KyrSubdBlockThrowInternalError();
}

// The collector gets a local copy of the pointer, so the caller's variable keeps its value and has
// to be cleared by the caller, as SelectMulti does for *other.
void ToGarbage(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* held = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(held);
}

}  // namespace

// Intersects this body with `other`, relimits and disconnects the shells of `other`, then appends
// those shells to outShells. They also stay listed in other->GetShells(), where SelectMulti looks
// up a shell that it keeps whole. outOccurrences is working storage: it is empty again when the
// method returns normally.
void KyrSubdMultiVolume::SubdivideMulti(KyrSubdMultiVolume* other,
                                        KyrSubdArrayOccurenceP* occurrences,
                                        KyrSubdArrayOccurenceP* outOccurrences,
                                        KyrSubdArrayVqShellP* outShells, int keepThisOperand,
                                        int last) {
  if (!IsLive(other) || !outOccurrences || !outShells) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = RequiredParameters();
  const KyrSubdBoolean touched = IntersectTopologyMulti(other, occurrences, nullptr);
  // Operands go to the result body only when the intersection touched them, and this one only when
  // keepThisOperand is 0. An answer that is neither true nor false is an error.
  if (touched == KyrSubdBooleanTrue) {
    DuplicateInResult(other, parameters->_ContainerBody);
    if (keepThisOperand == 0) DuplicateInResult(this, parameters->_ContainerBody);
  } else if (touched != KyrSubdBooleanFalse) {
    KyrSubdBlockThrowInternalError(kOrientationOrSide);
  }

  // The session holds the caller's array only while the relimitation and disconnection run. Both
  // the normal exit and the catch block reset it, so that no pointer to the array outlives this
  // call.
  parameters->_CurrentOccurences = occurrences;
  try {
    KyrSubdArrayIntersectionSkinP reported;
    RelimitShells(other, &reported);
    // Skins reported by the relimitation are accepted on earlier passes; with last equal to 1 a
    // single one is an error.
    if (reported.GetCount() > 0 && last == 1) KyrSubdBlockThrowInternalError();
    other->Disconnect(outOccurrences);
    if (outOccurrences->GetCount() != 1 || !IsLive((*outOccurrences)[0]))
      KyrSubdBlockThrowInternalError();
    // The piece is only the carrier of the disconnection; the skin body itself stays.
    if ((*outOccurrences)[0] != other) ToGarbage((*outOccurrences)[0]);
    // Emptied so that the caller does not receive a pointer just handed to the garbage collector.
    outOccurrences->Reset();
    KyrSubdArrayVqShellP& shells = other->GetShells();
    for (int i = 0; i < shells.GetCount(); ++i) outShells->Add(shells[i]);
  } catch (...) {
    parameters->_CurrentOccurences = nullptr;
    throw;
  }
  parameters->_CurrentOccurences = nullptr;
}

// Replaces the contents of `shells` with the pieces kept on `side` and consumes *other. The checks
// ahead of the try block throw with *other untouched; after them, both success and a KyrError hand
// it to the garbage collector and null the caller's pointer.
void KyrSubdMultiVolume::SelectMulti(KyrSubdMultiVolume** other,
                                     KyrSubdArrayOccurenceP* multiVolumes,
                                     KyrSubdArrayVqShellP* shells, int side,
                                     int relimitComponentSkins) {
  if (!other || !*other || !multiVolumes || !shells) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = RequiredParameters();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!configuration) KyrSubdBlockThrowInternalError();
  if (side != 1 && side != -1) KyrSubdBlockThrowInternalError(kOrientationOrSide);
  const bool fatEdgeFixed = KyrFatEdgeFixed(configuration, 1);
  const KyrSubdBoolean keptSide = side == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;

  KyrSubdArrayVqShellP local;
  // The composite shell of each local shell while it is still to be released on error (the
  // side keeping unbinds it from its shell).
  std::vector<KyrSubdCompositeShell*> composites;
  auto consumeOther = [&] {
    ToGarbage(*other);
    *other = nullptr;
  };
  try {
    // The volumes on the other side of the relimiting body go.
    for (int m = 0; m < multiVolumes->GetCount(); ++m) {
      KyrSubdOccurence* occurrence = (*multiVolumes)[m];
      if (!occurrence || occurrence->IsMV() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      KyrSubdArrayVolumeP& volumes = static_cast<KyrSubdMultiVolume*>(occurrence)->GetVolumes();
      // Walks backwards because RemoveByIndex shifts the volumes behind the removed one.
      for (int v = volumes.GetCount() - 1; v >= 0; --v) {
        KyrSubdVolume* volume = volumes[v];
        if (!volume) KyrSubdBlockThrowInternalError();
        const KyrSubdPosition position = volume->RetrievePositionVs3DDisconnector();
        // With side 1, a volume at position -1 is removed, one at 1 or Unknown stays, and another
        // position is an error. With side -1 the first two swap roles.
        if (position == -side) {
          volumes.RemoveByIndex(v);
          KyrSubdBooleanOperators::RemoveOccIfModifiableForSelection(volume);
        } else if (position != side && position != KyrSubdPositionUnknown) {
          KyrSubdBlockThrowInternalError();
        }
      }
    }

    for (int i = 0; i < shells->GetCount(); ++i) local.Add((*shells)[i]);
    shells->Reset();
    // Composites are gathered for all shells before one is processed, so the handler can also
    // release those never reached. A null is pushed for a missing one to keep the indexes equal to
    // those of `local`.
    for (int i = 0; i < local.GetCount(); ++i) {
      KyrVqShell* shell = local[i];
      composites.push_back(shell ? shell->GetComposite() : nullptr);
    }

    for (int i = local.GetCount() - 1; i >= 0; --i) {
      KyrVqShell* shell = local[i];
      KyrSubdCompositeShell* composite = composites[static_cast<size_t>(i)];
      if (!shell || !composite) KyrSubdBlockThrowInternalError();
      if (relimitComponentSkins != 0) composite->UntouchSkins();
      KyrSubdArrayVqShellP selected;
      const int answer = composite->RelimitSkins(keptSide);
      if (answer == 1) {
        // Answer 1 keeps the shell whole. It leaves the list of *other first, because *other
        // itself is given up at the end.
        KyrSubdArrayVqShellP& owned = (*other)->GetShells();
        const int at = owned.Find(shell);
        if (at < 0) KyrSubdBlockThrowInternalError();
        owned.RemoveByIndex(at);
        KyrVqShell* kept = shell;
        // A frozen shell is not handed out itself: its duplicate in the result body takes its
        // place. A failure anywhere in the cast chain ends in a null `kept` and throws.
        if (shell->IsFrozen()) {
          KyrVqTopology* copy = shell->SmartDuplicate(parameters->_ContainerBody, nullptr);
          KyrVqDomain* domain = copy ? copy->CastToDomain() : nullptr;
          kept = domain ? domain->CastToShell() : nullptr;
          if (!kept) KyrSubdBlockThrowInternalError();
        }
        selected.Add(kept);
      } else if (answer == 2) {
        // Answer 2 means the kept part may be in pieces, and each connected shell becomes an entry
        // of `selected`.
        composite->SplitIntoConnectedShells(selected);
      } else {
        KyrSubdBlockThrowInternalError(kUnexpectedAnswer);
      }

      // Cleared before the composite is deleted, otherwise the handler would delete it a second
      // time if a later step threw.
      composites[static_cast<size_t>(i)] = nullptr;
      if (!fatEdgeFixed) {
        composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, -1);
        delete composite;
      } else {
        composite->Isolate();
        // A shell never keeps a composite shell that is gone.
        composite->ClearShellBinding();
        delete composite;
        std::vector<KyrSubdCompositeShell*> rebuilt;
        // With the fat-edge setting on, the old composite is gone by now, so each selected shell
        // gets a temporary one. Positions are propagated on all of them before the first is
        // dissolved in the next loop.
        for (int k = 0; k < selected.GetCount(); ++k) {
          KyrSubdCompositeShell* fresh = selected[k]->CreateEmptyComposite();
          if (!fresh) KyrSubdBlockThrowInternalError();
          rebuilt.push_back(fresh);
          selected[k]->PropagatePositionVs3DDisconnector(KyrSubdBooleanTrue, KyrSubdBooleanFalse);
        }
        for (KyrSubdCompositeShell* fresh : rebuilt) {
          fresh->DissolveOnSide(KyrSubdBooleanTrue, nullptr, nullptr, nullptr, -1);
          delete fresh;
        }
      }
      // Since the shells are taken from last to first, the output is in that order too: for input
      // A, B the pieces of B come before those of A.
      for (int k = 0; k < selected.GetCount(); ++k) shells->Add(selected[k]);
    }
  } catch (KyrError&) {
    // Entries still set belong to shells not yet relimited or whose relimitation failed.
    // Components are released and the shell unbound before the delete, so that the shell does not
    // point to a deleted composite.
    for (KyrSubdCompositeShell* composite : composites) {
      if (!composite) continue;
      composite->ReleaseComponents();
      composite->ClearShellBinding();
      delete composite;
    }
    consumeOther();
    throw;
  }
  consumeOther();
}

// Appends the merged skins to `skins` and deletes the composite shell of each shell. The array
// `shells` itself keeps its entries, whose composites must no longer be used.
void KyrSubdMultiVolume::SelectMultiForSewing(KyrSubdArrayVqShellP* shells,
                                              KyrSubdArrayIntersectionSkinP* skins) {
  if (!shells || !skins) KyrSubdBlockThrowInternalError();
  for (int i = shells->GetCount() - 1; i >= 0; --i) {
    KyrVqShell* shell = (*shells)[i];
    KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
    if (!composite) KyrSubdBlockThrowInternalError();
    composite->RelimitSkinsForSewing();
    // Has to run before the dissolution, while the composite still holds the relimited skins.
    composite->MergeSkinsOfConnectedSets(*skins);
    composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, -1);
    delete composite;
  }
}

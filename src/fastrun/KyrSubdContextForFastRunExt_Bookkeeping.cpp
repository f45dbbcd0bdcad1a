// The records that face and border substitution leave on the context for later steps: the
// edges taken out of loops, the volumes that one old result face joins, and the links of the
// faces rebuilt from filtered confusions to old result faces and edges.

#include <algorithm>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVolume.h"
#include "KyrVolume.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "RecoverableConfusionForFastRun.h"

namespace {

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// The public shell of a Vq shell, null for null.
KyrShell* PublicShellOf(KyrVqShell* shell) {
  // The cast also yields null when the interface is not a KyrShell. GetShellVolume accepts that
  // null, so the result can be passed straight to it.
  return shell ? dynamic_cast<KyrShell*>(shell->GetInterface()) : nullptr;
}

}  // namespace

// Replaced edges.

KyrSubdArrayVqEdgeP* KyrSubdContextForFastRunExt::GetOrCreateReplacedEdges(int capacity) {
  // The capacity matters only to the call that creates the array; later calls return the existing
  // one whatever they ask for. A negative capacity becomes 0.
  if (!replacedEdges_) replacedEdges_ = new KyrSubdArrayVqEdgeP(capacity > 0 ? capacity : 0);
  return replacedEdges_;
}

// Does nothing when no array exists. Clearing the pointer lets the next GetOrCreateReplacedEdges
// start a new array; pointers it returned earlier are no longer valid after this.
void KyrSubdContextForFastRunExt::DestroyReplacedEdges() {
  if (!replacedEdges_) return;
  replacedEdges_->Reset();
  delete replacedEdges_;
  replacedEdges_ = nullptr;
}

// Volumes joined by one old result face.

KyrVolume* KyrSubdContextForFastRunExt::GetShellVolume(KyrShell* shell) {
  // Goes from the shell to its engine shell, then to the federator and the volume. A null shell, a
  // federator that is not live or one that is not a volume all end in null, so callers read null
  // as "no volume" and not as an error.
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  KyrSubdUpperDimContainer* federator = vqShell ? vqShell->GetFederator() : nullptr;
  if (!KyrSubdOccurence::IsLive(federator)) return nullptr;
  KyrSubdVolume* volume = federator->CastToVolume();
  return volume ? dynamic_cast<KyrVolume*>(volume->GetClassItf()) : nullptr;
}

// Must run once before any association is added or read, and a second call is an internal error.
// Duplicates are allowed because one volume can be joined to several others. A count of 5 sizes
// the table at 7.
void KyrSubdContextForFastRunExt::CreateConfusedVolumesAssociations(int count) {
  if (confusedVolumes_) InternalError();
  confusedVolumes_ = new HashTableAssocList((3 * count) / 2);
  confusedVolumes_->SetDuplicataAutorized(1);
}

void KyrSubdContextForFastRunExt::AddConfusedVolumesAssociations(KyrListPtrKyrShell& shells) {
  if (!confusedVolumes_) InternalError();
  std::vector<KyrVolume*> volumes;
  for (KyrShell* shell : shells)
    if (KyrVolume* volume = shell ? GetShellVolume(shell) : nullptr) volumes.push_back(volume);
  // Counts shells that have a volume, not distinct volumes. Two shells of the same volume pass
  // this test, but the comparison in the loop below then keeps the volume from being linked to
  // itself.
  if (volumes.size() < 2) return;
  for (KyrVolume* first : volumes)
    for (KyrVolume* second : volumes) {
      if (first == second) continue;
      // Links go both ways, so a lookup from either volume finds the other.
      confusedVolumes_->AddAssoc(first, second);
      confusedVolumes_->AddAssoc(second, first);
    }
}

// Appends to `volumes` without clearing it, and leaves it alone when the volume has no
// association. Unlike the getters for reconstructed faces below, it treats a missing table as an
// internal error.
void KyrSubdContextForFastRunExt::GetConfusedVolumesAssociations(
    KyrVqVolume* volume, KyrListPtrOf<KyrVqVolume>& volumes) {
  KyrVolume* publicVolume = volume ? dynamic_cast<KyrVolume*>(volume->GetInterface()) : nullptr;
  if (!confusedVolumes_ || !publicVolume) InternalError();
  KyrListPtrOrxVoid* associated = confusedVolumes_->LocateAssoc(publicVolume);
  if (!associated) return;
  for (void* cell : *associated) {
    auto* other = static_cast<KyrCell*>(cell);
    // A null entry is kept as a null in the output, so the caller has to test each element.
    volumes.Append(other ? KyrOrxTopologyImpl::GetImplementVqVolume(other) : nullptr);
  }
}

// Counts the distinct volumes on both sides of the faces used as keys in the table. An entry whose
// associated value is null is left out, and a null table gives 0.
int KyrSubdContextForFastRunExt::GetNbVolumesOfOperandFaces(KyrOrxHashTableWithAssoc* table) {
  if (!table) return 0;
  std::vector<KyrVolume*> distinct;
  // Faces of one shell come in runs: the volume of the shell met last is kept.
  KyrVqShell* lastSide = nullptr;
  KyrVolume* lastVolume = nullptr;
  for (int i = 0; i < table->Size(); ++i) {
    auto* cell = static_cast<KyrCell*>(table->GetKey(i));
    if (!table->GetAssoc(i) || !cell) continue;
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
    KyrSubdBoundingFace* subdFace = face ? face->GetSubdFace() : nullptr;
    if (!subdFace) continue;
    for (KyrVqShell* side : {subdFace->GetLeftShell(), subdFace->GetRightShell()}) {
      if (!side) continue;
      // A null volume is remembered too, so a shell without one is not looked up again at once.
      // The memory only saves lookups; the search in `distinct` is what keeps a volume from being
      // counted twice.
      if (side != lastSide) {
        lastSide = side;
        lastVolume = GetShellVolume(PublicShellOf(side));
      }
      KyrVolume* volume = lastVolume;
      if (volume && std::find(distinct.begin(), distinct.end(), volume) == distinct.end())
        distinct.push_back(volume);
    }
  }
  return static_cast<int>(distinct.size());
}

// Links of reconstructed faces.

void KyrSubdContextForFastRunExt::CreateLinkReconstructedFaceToOldResultFace(int count) {
  // Only the forward table must be absent. A reverse table left from before is deleted and
  // replaced, so both start empty together; deleting a null pointer does nothing.
  if (reconstructedToOldResult_) InternalError();
  reconstructedToOldResult_ = new KyrOrxHashTableWithAssoc((3 * count) / 2);
  delete oldResultToReconstructed_;
  oldResultToReconstructed_ = new KyrOrxHashTableWithAssoc((3 * count) / 2);
}

// Each table keeps one partner per key, and the latest link wins. If R1 and then R2 are linked to
// the same old face O, the forward table holds both R1 to O and R2 to O, but O leads back to R2
// only.
void KyrSubdContextForFastRunExt::AddLinkReconstructedFaceToOldResultFace(KyrFace* reconstructed,
                                                                          KyrFace* oldResult) {
  if (!reconstructedToOldResult_ || !oldResultToReconstructed_) InternalError();
  if (!reconstructedToOldResult_->ReplaceAssoc(reconstructed, oldResult))
    reconstructedToOldResult_->Insert(reconstructed, oldResult);
  if (!oldResultToReconstructed_->ReplaceAssoc(oldResult, reconstructed))
    oldResultToReconstructed_->Insert(oldResult, reconstructed);
}

KyrFace* KyrSubdContextForFastRunExt::GetLinkReconstructedFaceToOldResultFace(
    KyrFace* reconstructed) const {
  // Null stands both for a table not yet created and for a face without a link, so this can be
  // asked before any link exists.
  return reconstructedToOldResult_
             ? static_cast<KyrFace*>(reconstructedToOldResult_->LocateAssoc(reconstructed))
             : nullptr;
}

KyrFace* KyrSubdContextForFastRunExt::GetLinkOldResultFaceToReconstructedFace(
    KyrFace* oldResult) const {
  return oldResultToReconstructed_
             ? static_cast<KyrFace*>(oldResultToReconstructed_->LocateAssoc(oldResult))
             : nullptr;
}

void KyrSubdContextForFastRunExt::AddLinkEdgeToReconstructedFace(KyrVqEdge* edge, KyrVqFace* face) {
  if (!edgeToReconstructed_) {
    // The filtered confusions are needed only for the first link, where they set the size: 4 of
    // them give 24. Duplicates are allowed so that one edge can lead to several reconstructed
    // faces.
    if (!filteredConfusions_) InternalError();
    edgeToReconstructed_ = new HashTableAssocList(6 * filteredConfusions_->Size());
    edgeToReconstructed_->SetDuplicataAutorized(1);
  }
  edgeToReconstructed_->AddAssoc(edge, face);
}

void KyrSubdContextForFastRunExt::GetLinkEdgeToReconstructedFace(
    KyrVqEdge* edge, KyrListPtrOf<KyrVqFace>& faces) const {
  KyrListPtrOrxVoid* linked =
      edgeToReconstructed_ ? edgeToReconstructed_->LocateAssoc(edge) : nullptr;
  // No table and no link for the edge both leave `faces` unchanged; otherwise the linked faces are
  // added to what the caller already had in it.
  if (!linked) return;
  for (void* face : *linked)
    if (face) faces.Append(static_cast<KyrVqFace*>(face));
}

// Alternated faces.

KyrShell* KyrSubdContextForFastRunExt::CreateAlternatedFaces(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSurface* surface,
    KyrListPtrKyrEdge& edges, KyrBody* body, KyrListPtrKyrCell& faces) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!body || !parameters) InternalError();
  // The build is neither journalled nor seen by a fast-run context; both come back after it,
  // failure included.
  struct Detached {
    KyrSubdParameters* parameters;
    KyrOrxJournalList* journal;
    KyrSubdContextForFastRunExt* context;
    ~Detached() {
      parameters->_Journal = journal;
      parameters->_ContextForFastRun = context;
    }
  } detached{parameters, parameters->_Journal, parameters->_ContextForFastRun};
  parameters->_Journal = nullptr;
  parameters->_ContextForFastRun = nullptr;
  KyrShell* shell =
      KyrSubdBooleanOperators::CreateShellOnSurface(factory, configuration, surface, edges, body);
  if (!shell) InternalError();
  // The first class is not kept.
  KyrListPtrKyrCell discarded;
  // The faces are split into two alternate classes, and the caller receives the second one through
  // `faces`, along with the shell that was split.
  KyrSubdBooleanOperators::SplitFacesInAlternateClasses(shell, discarded, faces);
  return shell;
}

// The face surface's part in the duplication engine: whether the engine touched the face, and
// the occurrence that stands for the face in a target body. A face of a completed model is
// copied (a new model face with a new face surface that takes the loops, duplicated when
// touched); a face that may be modified keeps its occurrence, whose touched loops are replaced
// by their duplicates.

#include <vector>

#include "KyrError.h"
#include "KyrLocation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSurface.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqduplicateManager.h"

namespace {

constexpr unsigned kBrokenInvariant = 0x2000d;
constexpr unsigned kUnexpectedLocation = 0x20007;

// One located domain of a face, as it stood before the duplication changed the list.
struct LocatedDomain {
  KyrVqDomain* domain;
  short location;
};

std::vector<LocatedDomain> SnapshotOf(const KyrVqLocatedDomains& domains) {
  std::vector<LocatedDomain> snapshot;
  for (int i = 0; i < domains.Size(); ++i) {
    LocatedDomain entry{nullptr, KyrLocationUnknown};
    domains.Access(i, entry.domain, entry.location);
    snapshot.push_back(entry);
  }
  return snapshot;
}

// The orientation with which `loop` enters a face at `location`: none for a full loop, else its
// sense in the face it lies in now.
short OrientationOf(KyrVqLoop* loop, short location) {
  if (location == KyrLocationFull) return 0;
  return loop->GetSense() == -1 ? -1 : 1;
}

// `loop` itself when untouched, else its duplicate, which must be a loop (null after a null
// report otherwise).
KyrVqLoop* LoopFor(KyrVqLoop* loop, KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                   KyrVqduplicateManager* manager) {
  if (!loop->IsTouched()) return loop;
  KyrVqTopology* made = loop->duplicate(target, smart, manager);
  KyrVqLoop* copy = made ? made->CastToLoop() : nullptr;
  if (!copy) KyrOrxnull(__FILE__, __LINE__);
  return copy;
}

// Whether `location` is one a loop may have in a face.
bool IsLoopLocation(short location) {
  return location == KyrLocationOuter || location == KyrLocationInner ||
         location == KyrLocationFull;
}

// Puts `loop` into `face` at `location` (1, -1 or 2) with `orientation`.
void PutLoop(KyrSubdFace* face, KyrVqLoop* loop, short location, short orientation) {
  if (location == KyrLocationOuter)
    face->AddExternalLoop(loop, orientation);
  else if (location == KyrLocationInner)
    face->AddInternalLoop(loop, orientation);
  else
    face->AddFullLoop(loop);
}

}  // namespace

KyrSubdBoolean KyrSubdFaceSurface::IsTouched() {
  // Asked of every face by several stages of each boolean (about a million times on the
  // sequential slab): the face's own marks and lists are read in place, and only the contents
  // a derived occurrence may keep elsewhere are asked through their accessors.
  if (_HasCuttings == KyrSubdBooleanTrue) return KyrSubdBooleanTrue;
  if ((_Lower2DimContents && _Lower2DimContents->GetCount() > 0) ||
      GetLowerDimContentsCount() > 0 || GetIsoDimContentsCount() > 0)
    return KyrSubdBooleanTrue;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    if (domain && domain->IsTouched()) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

KyrSubdOccurence* KyrSubdFaceSurface::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                                KyrVqduplicateManager* manager) {
  KyrVqFace* face = GetVqFace();
  if (!target || !manager || !face) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (IsLive(GetContainer()) || _FaceDomains.Size() <= 0)
    KyrSubdBlockThrowInternalError(kBrokenInvariant);
  const std::vector<LocatedDomain> domains = SnapshotOf(_FaceDomains);

  if (!face->IsFrozen()) {
    // The face may be changed in place: each loop leaves the occurrence and comes back, as its
    // duplicate when touched. The keep-active mark keeps the face in its context while a loop
    // is out.
    const bool hadContext = target->GetUpwardLinksBody() != nullptr;
    const bool keptActive = face->IsKeepActiveOnLastRemoveFrom();
    face->KeepActiveOnLastRemoveFrom(true);
    try {
      for (const LocatedDomain& entry : domains) {
        KyrVqLoop* loop = entry.domain ? entry.domain->CastToLoop() : nullptr;
        if (!loop) continue;
        if (!IsLoopLocation(entry.location)) KyrSubdBlockThrowInternalError(kUnexpectedLocation);
        const short orientation = OrientationOf(loop, entry.location);
        RemoveLoop(loop);
        KyrVqLoop* result = LoopFor(loop, target, smart, manager);
        if (!result) {
          PutLoop(this, loop, entry.location, orientation);
          face->KeepActiveOnLastRemoveFrom(keptActive);
          return nullptr;
        }
        PutLoop(this, result, entry.location, orientation);
        if (result != loop) loop->NoUpwardLinksDepthInactivate(1);
      }
      for (const LocatedDomain& entry : domains) {
        KyrVqVertexInFace* vif = entry.domain ? entry.domain->CastToVertexInFace() : nullptr;
        if (!vif) continue;
        _FaceDomains.Remove(vif, 0);
        _FaceDomains.Add(vif, KyrLocationFull, 0);
      }
    } catch (KyrError&) {
      face->KeepActiveOnLastRemoveFrom(keptActive);
      throw;
    }
    face->KeepActiveOnLastRemoveFrom(keptActive);
    if (hadContext && target->GetUpwardLinksBody() != target)
      target->EnsureInverseCache(target, "duplicate", 1);
    if (!IsLive(this)) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    return this;
  }

  // A frozen face: the copy comes with a face surface of its own, which this one replaces. The
  // support is set once the class is the copy, so that the copy holds it.
  KyrVqTopology* made = face->duplicate(target, smart, manager);
  KyrVqFace* copyFace = made ? made->CastToFace() : nullptr;
  if (!copyFace) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Inside a session the parameters must be there. They would name the attributes that follow
  // a face onto its copy (the operands' option attribute, the engine's face attribute); the
  // record carries none of them yet, so nothing moves.
  if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue && !KyrSubdSession::GetParameters()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* copy = new KyrSubdFaceSurface();
  copy->SetOriVsClass(GetOriVsClass());
  copy->_Flattened = _Flattened;
  _Flattened = 0;
  copyFace->LinkOccurence(copy);
  copy->SetSupportSurface(GetSupportSurface());
  // What the engine placed in this face (intersection edges and vertices, occurrences of the
  // same dimension) now lies in the copy.
  if (GetLowerDimContentsCount() > 0) copy->NewContainerOfLowerDimContents(this);
  if (GetLower2DimContentsCount() > 0) copy->NewContainerOfLower2DimContents(this);
  if (GetIsoDimContentsCount() > 0) copy->NewContainerOfIsoDimContents(this);
  if (copyFace != face) face->Inactivate(1);

  for (const LocatedDomain& entry : domains) {
    KyrVqLoop* loop = entry.domain ? entry.domain->CastToLoop() : nullptr;
    if (!loop) continue;
    if (!IsLoopLocation(entry.location)) KyrSubdBlockThrowInternalError(kUnexpectedLocation);
    const short orientation = OrientationOf(loop, entry.location);
    KyrVqLoop* result = LoopFor(loop, target, smart, manager);
    if (!result) return nullptr;
    PutLoop(copy, result, entry.location, orientation);
  }
  for (const LocatedDomain& entry : domains) {
    KyrVqVertexInFace* vif = entry.domain ? entry.domain->CastToVertexInFace() : nullptr;
    if (!vif) continue;
    // A domain whose vertex has no engine occurrence in the face holds nothing the engine
    // made; a dead occurrence is a broken invariant.
    KyrSubdVertexInFace* occurrence = vif->RetrieveSubdVIF();
    if (occurrence && !IsLive(occurrence)) KyrSubdBlockThrowInternalError(kBrokenInvariant);
    if (occurrence && occurrence->GetIsoDimContentsCount() > 0) {
      // The intersection vertices placed at the vertex move into the copy, which holds them
      // from now on; the domain itself does not come along.
      KyrSubdArrayOccurenceP& contents = *occurrence->GetIsoDimContents();
      while (contents.GetCount() > 0) {
        KyrSubdOccurence* content = contents[0];
        if (!content) KyrSubdBlockThrowInternalError(kBrokenInvariant);
        if (content->IsIV() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
        occurrence->UnlinkIsoDimContent(content, 0);
        copy->LinkLower2DimContent(content, 0);
      }
      vif->SetTouched(false);
      continue;
    }
    KyrVqDomain* result = vif;
    if (vif->IsTouched()) {
      KyrVqTopology* duplicated = vif->duplicate(target, smart, manager);
      result = duplicated ? duplicated->CastToVertexInFace() : nullptr;
      if (!result) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
    }
    copy->_FaceDomains.Add(result, KyrLocationFull, 0);
  }
  // The copy takes this face's place in its skin; this face keeps its orientation there only
  // when the skin and its duplicate name each other.
  if (KyrSubdIntersectionSkin* skin = _Shared) {
    const KyrSubdBoolean orientation = GetOriVsShared();
    skin->GetSharedFaces().Remove(this);
    skin->AddBoundingFace(copy, orientation);
    KyrSubdIntersectionSkin* twin = skin->GetDuplicate();
    if (!twin || twin->GetDuplicate() != skin) SetOriVsShared(KyrSubdBooleanUnset);
    SetShared(nullptr);
  }
  SetIntersected(KyrSubdBooleanFalse);
  manager->AddSubdAssociation(this, copy);
  return copy;
}

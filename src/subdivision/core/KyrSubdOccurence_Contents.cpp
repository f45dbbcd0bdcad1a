// Contents of the same dimension of an occurrence (an intersection vertex placed at a bounding
// vertex, a confused edge lying on an edge curve...), the moves of contents between containers,
// and the searches of model cells among contents.
//
// A content is, relative to a container, detached (no container link, flag bit 0 clear),
// contained (container link with difference 0, in the container's array, bit 0 set, lying-on
// FALSE) or lying on (container link kept, not in the array, bit 0 clear, lying-on TRUE).
// Every inconsistency raises the generic engine internal error 0x2000d; nothing is undone.

#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVolume.h"
#include "KyrTopology.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

// Size argument of a new contents array.
constexpr int kContentsArraySize = 5;

void RequireLive(const KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
}

}  // namespace

// The contents word ----------------------------------------------------------------------------

KyrSubdArrayOccurenceP* KyrSubdOccurence::GetIsoDimContents() const {
  return reinterpret_cast<KyrSubdArrayOccurenceP*>(contentsWord_ & ~kContentsFlagMask);
}

int KyrSubdOccurence::GetIsoDimContentsCount() const {
  const KyrSubdArrayOccurenceP* contents = GetIsoDimContents();
  return contents ? contents->GetCount() : 0;
}

KyrSubdArrayOccurenceP& KyrSubdOccurence::EnsureIsoDimContents() {
  if (KyrSubdArrayOccurenceP* contents = GetIsoDimContents()) return *contents;
  KyrSubdArrayOccurenceP* contents = new KyrSubdArrayOccurenceP(kContentsArraySize);
  if (!contents) KyrSubdBlockThrowInternalError();
  const uintptr_t address = reinterpret_cast<uintptr_t>(contents);
  if (address & kContentsFlagMask) {
    // The flags live in the low bits of the address: an array that leaves them no room cannot
    // be kept.
    delete contents;
    KyrSubdBlockThrowInternalError();
  }
  contentsWord_ = address | (contentsWord_ & kContentsFlagMask);
  return *contents;
}

void KyrSubdOccurence::FreeIsoDimContents() {
  delete GetIsoDimContents();
  contentsWord_ &= kContentsFlagMask;
}

void KyrSubdOccurence::CompactIsoDimContents() {
  const KyrSubdArrayOccurenceP* contents = GetIsoDimContents();
  if (contents && contents->GetCount() == 0) FreeIsoDimContents();
}

// The callers (the derived classes' container members) make sure the array exists. Without one
// the content has nowhere to go, which is a broken invariant.
void KyrSubdOccurence::AddIsoContents(KyrSubdOccurence* content) {
  RequireLive(content);
  KyrSubdArrayOccurenceP* contents = GetIsoDimContents();
  if (!contents) KyrSubdBlockThrowInternalError();
  contents->Add(content);
}

void KyrSubdOccurence::RemoveIsoContents(KyrSubdOccurence* content) {
  RequireLive(content);
  KyrSubdArrayOccurenceP* contents = GetIsoDimContents();
  if (!contents || contents->Remove(content) < 0) KyrSubdBlockThrowInternalError();
}

// Linking and unlinking ------------------------------------------------------------------------

void KyrSubdOccurence::LinkIsoDimContent(KyrSubdOccurence* content, int linkOnly) {
  RequireLive(content);

  if (content->IsContainedInSomeDimContents()) {
    KyrSubdOccurence* former = content->GetContainer();
    if (linkOnly != 0 || !IsLive(former)) KyrSubdBlockThrowInternalError();
    if (former == this) return;
    KyrSubdArrayOccurenceP* formerContents = former->GetIsoDimContents();
    if (!formerContents || formerContents->Remove(content) < 0) KyrSubdBlockThrowInternalError();
    content->UnSetContainedInSomeDimContents();
    content->SetContainerAndDimension(nullptr, -1);
  }

  KyrSubdArrayOccurenceP& contents = EnsureIsoDimContents();

  if (linkOnly == 0) {
    content->SetContainerAndDimension(this, 0);
  } else if (content->GetContainer() != this || content->GetContainerDimension() != 0) {
    KyrSubdBlockThrowInternalError();
  }

  content->SetContainedInSomeDimContents();
  contents.Add(content);

  if (linkOnly != 0) content->SetLyingOn(KyrSubdBooleanFalse);
}

int KyrSubdOccurence::UnlinkIsoDimContent(KyrSubdOccurence* content, int keepLink) {
  RequireLive(content);
  const bool wasContained = content->IsContainedInSomeDimContents() != 0;

  int index = -1;
  if (KyrSubdArrayOccurenceP* contents = GetIsoDimContents()) {
    index = contents->Remove(content);
    if (index >= 0) content->UnSetContainedInSomeDimContents();
  }

  if (keepLink == 0) content->SetContainerAndDimension(nullptr, -1);

  if (wasContained) {
    if (index < 0) KyrSubdBlockThrowInternalError();
    if (keepLink != 0) content->SetLyingOn(KyrSubdBooleanTrue);
  } else if (content->IsLyingOn() == KyrSubdBooleanFalse) {
    KyrSubdBlockThrowInternalError();
  }
  return index;
}

void KyrSubdOccurence::NewContainerOfIsoDimContents(KyrSubdOccurence* other) {
  RequireLive(other);
  if (GetIsoDimContents() || GetDimension() != other->GetDimension())
    KyrSubdBlockThrowInternalError();

  KyrSubdArrayOccurenceP* contents = other->GetIsoDimContents();
  if (!contents) return;
  other->contentsWord_ &= kContentsFlagMask;
  contentsWord_ = reinterpret_cast<uintptr_t>(contents) | (contentsWord_ & kContentsFlagMask);

  for (int i = 0; i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    content->ChangeContainerOfContent(other, this, 0);
  }
}

// Moves an intersection vertex between edge curves and bounding vertices, or a confused edge
// between the occurrences it lies on.
void KyrSubdOccurence::LinkNewContainer(KyrSubdOccurence* content, KyrSubdOccurence* oldContainer,
                                        KyrSubdOccurence* newContainer) {
  RequireLive(content);
  RequireLive(oldContainer);
  RequireLive(newContainer);
  if (oldContainer == newContainer) KyrSubdBlockThrowInternalError();

  if (content->IsIV() == KyrSubdBooleanTrue) {
    if (oldContainer->IsEC() == KyrSubdBooleanTrue)
      oldContainer->UnlinkLowerDimContent(content, 1);
    else if (oldContainer->IsBV() == KyrSubdBooleanTrue)
      oldContainer->UnlinkIsoDimContent(content, 0);
    else
      KyrSubdBlockThrowInternalError();

    if (newContainer->IsEC() == KyrSubdBooleanTrue) {
      content->SetContainer(newContainer);
      // The vertex's container difference becomes 1 (on an edge) without the checks of
      // SetContainerDimension, then the edge curve takes it among its lower contents.
      KyrSubdVertexSetStateCode(content->CastToIntersectionVertex(), 1);
      newContainer->LinkLowerDimContent(content, 1);
    } else if (newContainer->IsBV() == KyrSubdBooleanTrue) {
      newContainer->LinkIsoDimContent(content, 0);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  } else if (content->IsCE() == KyrSubdBooleanTrue) {
    oldContainer->UnlinkIsoDimContent(content, 1);
    content->SetContainer(newContainer);
    newContainer->LinkIsoDimContent(content, 1);
  } else {
    KyrSubdBlockThrowInternalError();
  }

  KyrVqCell* oldClass = oldContainer->GetClass();
  KyrVqCell* newClass = newContainer->GetClass();
  if (!oldClass || !newClass) KyrSubdBlockThrowInternalError();
  if (oldClass != newClass) {
    oldClass->SetTouched(false);
    if (oldClass->IsATypeOf(KyrOrxTopologyImpl::kEdgeCode)) {
      // The model edge's report-done state becomes FALSE.
      KyrVqEdge* edge = oldClass->CastToEdge();
      if (!edge) KyrSubdBlockThrowInternalError();
      edge->SetReportDone(KyrSubdBooleanFalse);
    }
  }
}

// Searches -------------------------------------------------------------------------------------

int KyrSubdOccurence::GetClassInLowerDimContents(KyrVqCell* cell, KyrSubdOccurence** found) {
  if (const KyrSubdArrayOccurenceP* lower = GetLowerDimContents()) {
    for (int i = 0; i < lower->GetCount(); ++i) {
      KyrSubdOccurence* content = (*lower)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      if (content->GetClass() == cell) {
        if (found) *found = content;
        return i;
      }
    }
  }

  KyrSubdArrayOccurenceP boundaries(2);
  GetBoundaries(boundaries, -1, KyrSubdBooleanFalse);
  for (int b = 0; b < boundaries.GetCount(); ++b) {
    KyrSubdOccurence* boundary = boundaries[b];
    if (!boundary) KyrSubdBlockThrowInternalError();
    const int index = boundary->GetClassInLowerDimContents(cell, found);
    if (index != -1) return index;
    const KyrSubdArrayOccurenceP* iso = boundary->GetIsoDimContents();
    if (!iso) continue;
    for (int i = 0; i < iso->GetCount(); ++i) {
      KyrSubdOccurence* content = (*iso)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      if (content->GetClass() == cell) {
        if (found) *found = content;
        return i;
      }
    }
  }
  return -1;
}

// Each domain of GetDomains is located against the class cell's interface: 1 is the domain
// answered (only one may be), -1 goes to the first list, 2 to the second.
KyrVqDomain* KyrSubdOccurence::SortLocatedDomains(KyrVqLocatedDomains& first,
                                                  KyrVqLocatedDomains& second) {
  KyrVqCell* cell = GetClass();
  if (!cell) KyrSubdBlockThrowInternalError();
  auto* context = static_cast<KyrTopology*>(cell->GetInterface());
  KyrVqDomain* answered = nullptr;
  KyrVqLocatedDomains* domains = GetDomains();
  const int count = domains ? domains->Size() : 0;
  for (int i = 0; i < count; ++i) {
    KyrVqDomain* domain = nullptr;
    domains->Access(i, domain);
    if (!domain) KyrSubdBlockThrowInternalError();
    switch (domain->GetLocation(context)) {
      case 1:
        if (answered) KyrSubdBlockThrowInternalError();
        answered = domain;
        break;
      case -1:
        first.Add(domain, -1, 0);
        break;
      case 2:
        second.Add(domain, 2, 0);
        break;
      default:
        KyrSubdBlockThrowInternalError();
    }
  }
  return answered;
}

void KyrSubdOccurence::GetAllContainerFaces(short mode, KyrOrxHashTable& faces,
                                            unsigned char flag) {
  KyrOrxHashTable visited;
  _GetAllContainerFaces(mode, faces, visited, flag);
}

KyrSubdOccurence* GetOccurence(KyrVqCell* cell) {
  if (!cell) return nullptr;
  switch (cell->GetDimension()) {
    case 0: {
      KyrVqVertex* vertex = cell->CastToVertex();
      if (!vertex) KyrSubdBlockThrowInternalError();
      KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
      return occurrences.GetCount() > 0 ? occurrences[0] : nullptr;
    }
    case 1: {
      KyrVqEdge* edge = cell->CastToEdge();
      if (!edge) KyrSubdBlockThrowInternalError();
      KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
      return occurrences.GetCount() > 0 ? occurrences[0] : nullptr;
    }
    case 2: {
      KyrVqFace* face = cell->CastToFace();
      return face ? face->GetSubdFace() : nullptr;
    }
    case 3: {
      KyrVqVolume* volume = cell->CastToVolume();
      return volume ? volume->GetSubdVolume() : nullptr;
    }
    default:
      return nullptr;
  }
}

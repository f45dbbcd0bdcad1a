#include "KyrOrxnull.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVertexInFace.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"

namespace {
bool IsLive(const KyrSubdOccurence* occurrence) {
  return occurrence && occurrence->GetCollectorMark() == KyrSubdOccurence::kLiveMark;
}

// The engine vertex behind `occurrence`, null when it is none. Bounding and intersection
// vertices, nearly all that a model vertex meets, answer their own casts with themselves; the
// run-time type test is left for the other kinds.
KyrSubdVertex* AsSubdVertex(KyrSubdOccurence* occurrence) {
  if (!occurrence) return nullptr;
  if (KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex()) return bounding;
  if (KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex()) return iv;
  return dynamic_cast<KyrSubdVertex*>(occurrence);
}
}  // namespace

void KyrVqVertex::LinkOccurence(KyrSubdOccurence* occurrence) {
  KyrSubdVertex* vertex = AsSubdVertex(occurrence);
  if (!IsLive(vertex)) {
    KyrOrxnull();
    return;
  }
  // The greatest identifier is taken before the vertex moves, so that a newly kept intersection
  // vertex is numbered past every one the vertex held.
  KyrSubdIntersectionVertex* iv =
      vertex->IsIV() == KyrSubdBooleanTrue ? vertex->CastToIntersectionVertex() : nullptr;
  const int16_t greatest = iv ? GetMaxIVLyingOnId() : int16_t{0};
  if (vertex->GetVqVertex() != this) {
    if (KyrVqVertex* old = vertex->GetVqVertex()) {
      // The end of an edge use belongs to the use's edge domain: a frozen domain keeps it.
      KyrSubdBoundingVertex* bounding = vertex->CastToBoundingVertex();
      KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
      KyrVqEdgeDomain* domain = edge && edge->IsInsertedInDomain() ? edge->RetrieveEdgeDomain()
                                                                   : nullptr;
      if (domain && domain->IsFrozen()) KyrVq_FREEZE::Error(domain, "LinkOccurence");
      old->RemoveOccurence(vertex, 0);
    }
    if (vertex->GetVqVertex() != this) vertex->SetClass(this);
  }
  if (!vertex->IsContainedInClassOccurences()) {
    subdVertices_.Add(vertex);
    if (!(state_ & kFlagHiddenOccurrence) && vertex->IsHiddenOccurence() == KyrSubdBooleanTrue)
      state_ |= kFlagHiddenOccurrence;
    vertex->SetContainedInClassOccurences();
    state_ &= ~kFlagTwinCleaned;
    if (iv && iv->GetLyingOnId() <= greatest) iv->SetLyingOnId(static_cast<int16_t>(greatest + 1));
  }
}

KyrSubdStatus KyrVqVertex::RemoveOccurence(KyrSubdOccurence* occurrence, int check) {
  KyrSubdVertex* vertex = AsSubdVertex(occurrence);
  if (!IsLive(vertex)) {
    KyrOrxnull();
    return KyrSubdStatusKept;
  }
  AddRef();
  struct Release {
    KyrVqVertex* self;
    ~Release() { self->Release(); }
  } release{this};
  if (vertex->GetVqVertex() != this) InvalidUpwardModelisation();
  vertex->SetClass(nullptr);
  if (subdVertices_.Remove(vertex) >= 0) {
    if (!vertex->IsContainedInClassOccurences()) KyrSubdBlockThrowInternalError();
    vertex->UnSetContainedInClassOccurences();
    if (vertex->IsVIF() == KyrSubdBooleanTrue)
      static_cast<KyrSubdVertexInFace*>(vertex)->UnlinkVqVertexInFace(this);
  } else if (check) {
    KyrSubdBlockThrowInternalError();
  }
  return (subdVertices_.GetCount() == 0 && !IsFrozen()) ? KyrSubdStatusReplaced : KyrSubdStatusKept;
}

void KyrVqVertex::RemoveUpwardLink(KyrSubdOccurence* occurrence) {
  KyrSubdVertex* vertex = AsSubdVertex(occurrence);
  if (!IsLive(vertex)) {
    KyrOrxnull();
    return;
  }
  if (subdVertices_.Remove(vertex) < 0) return;
  if (!vertex->IsContainedInClassOccurences()) KyrSubdBlockThrowInternalError(0x2000d);
  vertex->UnSetContainedInClassOccurences();
  if (vertex->IsVIF() == KyrSubdBooleanTrue)
    static_cast<KyrSubdVertexInFace*>(vertex)->UnlinkVqVertexInFace(this);
}

// Two intersection vertices of the vertex carried by one occurrence stand for the same point of
// it after a merge: the later one gives its corner limits to the earlier one and goes. The walk
// goes on with the occurrence that takes the place of the one that went.
void KyrVqVertex::EliminateRedondancies() {
  KyrSoftwareConfiguration* configuration = nullptr;
  if (!KyrSubdSession::IsOutsideAnySubdSession())
    if (KyrSubdParameters* parameters = KyrSubdSession::GetParameters())
      configuration = parameters->_SoftwareConfiguration;
  auto intersection = [](KyrSubdVertex* occurrence) -> KyrSubdIntersectionVertex* {
    if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError(0x2000d);
    return occurrence->IsIV() == KyrSubdBooleanTrue ? occurrence->CastToIntersectionVertex()
                                                    : nullptr;
  };
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* kept = intersection(subdVertices_[i]);
    if (!kept) continue;
    for (int j = i + 1; j < subdVertices_.GetCount();) {
      KyrSubdIntersectionVertex* redundant = intersection(subdVertices_[j]);
      if (!redundant || redundant->GetContainer() != kept->GetContainer()) {
        ++j;
        continue;
      }
      if (kept->EliminateRedundancy(configuration, redundant) != 2)
        KyrSubdBlockThrowInternalError(0x2000d);
      // The isolation takes the occurrence out of the list: one that stays would be met again.
      redundant->Isolate();
      if (redundant->IsContainedInClassOccurences()) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdOccurence* collected = redundant;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
}

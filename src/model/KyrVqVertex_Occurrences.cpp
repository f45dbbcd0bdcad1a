#include "KyrOrxnull.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVertexInFace.h"
#include "KyrVqVertex.h"

namespace {
bool IsLive(const KyrSubdOccurence* occurrence) {
  return occurrence && occurrence->GetCollectorMark() == KyrSubdOccurence::kLiveMark;
}
}  // namespace

void KyrVqVertex::LinkOccurence(KyrSubdOccurence* occurrence) {
  auto* vertex = dynamic_cast<KyrSubdVertex*>(occurrence);
  if (!IsLive(vertex)) {
    KyrOrxnull();
    return;
  }
  // The greatest identifier is taken before the vertex moves, so that a newly kept intersection
  // vertex is numbered past every one the vertex held.
  auto* iv = vertex->IsIV() == KyrSubdBooleanTrue ? dynamic_cast<KyrSubdIntersectionVertex*>(vertex)
                                                  : nullptr;
  const int16_t greatest = iv ? GetMaxIVLyingOnId() : int16_t{0};
  if (vertex->GetVqVertex() != this) {
    if (KyrVqVertex* old = vertex->GetVqVertex()) old->RemoveOccurence(vertex, 0);
    if (vertex->GetVqVertex() != this) vertex->SetClass(this);
  }
  if (!vertex->IsContainedInClassOccurences()) {
    subdVertices_.Add(vertex);
    if (!(state_ & kFlagHiddenOccurrence) && vertex->IsHiddenOccurence() == KyrSubdBooleanTrue)
      state_ |= kFlagHiddenOccurrence;
    vertex->SetContainedInClassOccurences();
    state_ &= ~kFlagTwinCleaned;
    if (iv && iv->GetLyingOnId() <= greatest)
      iv->SetLyingOnId(static_cast<int16_t>(greatest + 1));
  }
}

KyrSubdStatus KyrVqVertex::RemoveOccurence(KyrSubdOccurence* occurrence, int check) {
  auto* vertex = dynamic_cast<KyrSubdVertex*>(occurrence);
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
  auto* vertex = dynamic_cast<KyrSubdVertex*>(occurrence);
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

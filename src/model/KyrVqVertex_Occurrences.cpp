#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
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
  if (vertex->IsIV() == KyrSubdBooleanTrue) KYR_NOT_YET_BUILT("KyrVqVertex::GetMaxIVLyingOnId");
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

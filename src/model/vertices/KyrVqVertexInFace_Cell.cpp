// The vertex in face's only cell, its point on the face's surface and its engine occurrence.

#include "KyrIOrxObject.h"
#include "KyrOrxContainer.h"
#include "KyrOrxnull.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertexInFace.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInDomainSteps.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInFaceBrdrIter.h"

namespace {
[[noreturn]] void PositionError(const char* member) {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kPositionOutOfRange, member,
                                   "KyrVqVertexInFace"));
}
}  // namespace

void KyrVqVertexInFace::SetPointOnSurface(KyrPointOnSurface* point) {
  // Without this return, setting the present point again would detach it as a support and then
  // attach it again.
  if (point == pointOnSurface_) return;
  if (pointOnSurface_) {
    DetachSupport(pointOnSurface_);
    pointOnSurface_ = nullptr;
  }
  if (point) {
    AttachSupport(point);
    pointOnSurface_ = point;
  }
}

// Scans the vertex's occurrences for the one whose back pointer is this domain. The same vertex
// may have occurrences of other kinds or for other domains, so the kind alone does not decide.
KyrSubdVertexInFace* KyrVqVertexInFace::RetrieveSubdVIF() {
  if (!vertex_) PositionError("RetrieveSubdVIF");
  KyrSubdArrayMemVertexP& occurrences = vertex_->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    // The kind must be tested before the static_cast below, which checks nothing itself.
    if (occurrence->IsVIF() != KyrSubdBooleanTrue) continue;
    auto* vif = static_cast<KyrSubdVertexInFace*>(occurrence);
    if (vif->GetVqVertexInFace() == this) return vif;
  }
  return nullptr;
}

void KyrVqVertexInFace::AddCellImpl(KyrVqCell* cell, short) {
  // A cell of the wrong kind ends as null here and is reported before the test for a held vertex,
  // so it never throws, even on a full domain.
  KyrVqVertex* vertex = cell && cell->GetDimension() == 0 ? cell->CastToVertex() : nullptr;
  if (!vertex) {
    KyrOrxnull();
    return;
  }
  if (vertex_) PositionError("AddCellImpl");
  vertex_ = vertex;
  vertex->AddedInto(this, KyrVqLinkType::Plain());
}

void KyrVqVertexInFace::RemoveCellImpl(KyrVqCell* cell, unsigned char removeFromFactory) {
  if (!cell) {
    KyrOrxnull();
    return;
  }
  if (!vertex_ || cell != vertex_) PositionError("RemoveCellImpl");
  // This must come before vertex_ is cleared: RetrieveSubdVIF searches through vertex_ and throws
  // when it is null.
  if (KyrSubdVertexInFace* occurrence = RetrieveSubdVIF())
    occurrence->UnlinkVqVertexInFace(vertex_);
  vertex_ = nullptr;
  // The vertex is passed as cell because vertex_ is already null; the helper reads the use count
  // before it removes the link.
  KyrVqVertexInUnlinkVertex(this, cell, removeFromFactory);
}

KyrVqCell* KyrVqVertexInFace::GetCellImpl(int index, short* orientation) {
  if (index != 1 || !vertex_ || !vertex_->GetInterface()) PositionError("GetCellImpl");
  if (orientation) *orientation = 2;
  return vertex_;
}

int KyrVqVertexInFace::GetNbCellUses() { return vertex_ && vertex_->GetInterface() ? 1 : 0; }

void KyrVqVertexInFace::Clear() {
  // With 0 the vertex stays in its factory even when this domain was its last user.
  if (vertex_) RemoveCellImpl(vertex_, 0);
  SetPointOnSurface(nullptr);
  KyrVqDomain::Clear();
}

KyrVqDomainBrdrIter* KyrVqVertexInFace::CreateBrdrIter() {
  return new KyrVqVertexInFaceBrdrIter(this, vertex_);
}

void KyrVqVertexInFace::Isolate() {
  // RetrieveSubdVIF throws on an empty domain, so an empty one skips straight to forgetting the
  // face.
  if (vertex_) {
    if (KyrSubdOccurence* occurrence = RetrieveSubdVIF()) {
      occurrence->Isolate();
      // The occurrence may be deleted by this call, so it must not be used afterwards.
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
  owningFace_ = nullptr;
}

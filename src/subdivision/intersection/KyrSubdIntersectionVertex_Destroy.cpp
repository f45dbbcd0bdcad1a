// Destruction of an intersection vertex with what it alone holds, and the take-over of the
// bounding links of another vertex.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdTwinVertexData.h"

namespace {
bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

KyrSubdTwinVertexData* TwinDataOf(KyrSubdVertex* vertex) {
  KyrSubdBoundingVertex* bounding = vertex ? vertex->CastToBoundingVertex() : nullptr;
  return bounding ? bounding->GetTwinData() : nullptr;
}
}  // namespace

// The partner dies with the vertex; bounding vertices that belong to no edge too.
void KyrSubdIntersectionVertex::Destroy(KyrSubdArrayOccurenceP*) {
  if (KyrSubdVertex* partner = interLink_) {
    if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
    SetInterLink(nullptr);
    if (KyrSubdIntersectionVertex* iv = partner->CastToIntersectionVertex())
      iv->SetInterLink(nullptr);
    else
      partner->SetTwin(nullptr);
    partner->Destroy(nullptr);
    Collect(partner);
  }
  for (int side : {1, -1}) {
    KyrSubdVertex* link = GetBoundingLink(side);
    if (!link) continue;
    if (!IsLive(link) || link->IsModifiable() == KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError();
    ClearBoundingLink(side);
    if (KyrSubdTwinVertexData* data = TwinDataOf(link))
      if (data->GetInter() == this) data->SetInter(nullptr);
    KyrSubdBoundingVertex* bounding = link->CastToBoundingVertex();
    if (bounding && !bounding->GetEdge()) {
      link->Destroy(nullptr);
      Collect(link);
    }
  }
  if (projectionData_) DestroyProjectionData();
  RemoveAssociatedGeometry();
  Isolate();
}

void KyrSubdIntersectionVertex::DestroyProjectionData() {
  if (!projectionData_) return;
  for (int i = 0; i < projectionData_->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*projectionData_)[i];
    if (!record) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* confused = record->GetConfusedEdge();
    if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
    confused->Destroy(nullptr);
    Collect(confused);
    delete record;
  }
  projectionData_->RemoveAllFrom(0);
}

void KyrSubdIntersectionVertex::TakeOverLinks(KyrSubdIntersectionVertex* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (startBounding_ && endBounding_) return;
  bool moved = false;
  auto take = [&](KyrSubdVertex*& into, int from) {
    KyrSubdVertex* link = other->GetBoundingLink(from);
    if (!link) return false;
    into = link;
    other->ClearBoundingLink(from);
    if (KyrSubdTwinVertexData* data = TwinDataOf(link)) data->SetInter(this);
    moved = true;
    return true;
  };
  if (startBounding_) {
    if (!take(endBounding_, 1)) take(endBounding_, -1);
  } else if (endBounding_) {
    if (!take(startBounding_, 1)) take(startBounding_, -1);
  } else {
    take(startBounding_, 1);
    take(endBounding_, -1);
  }
  if (!moved || !interLink_) return;
  KyrSubdVertex* partner = interLink_;
  if (KyrSubdIntersectionVertex* iv = partner->CastToIntersectionVertex()) {
    iv->CreatePointOnFace(this);
    iv->SetInterLink(nullptr);
  } else {
    partner->SetTwin(nullptr);
  }
  interLink_ = nullptr;
}

KyrSubdBoundingVertex* KyrSubdIntersectionVertex::FindCommonExtremity(
    KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* w) {
  if (!v || !w || !IsLive(v->GetCarrier()) || !IsLive(w->GetCarrier()))
    KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::FindCommonExtremity");
}

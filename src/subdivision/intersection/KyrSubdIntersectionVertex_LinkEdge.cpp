// Linking an intersection vertex to the bounding vertex of an edge that ends at its point.

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"

void KyrSubdIntersectionVertex::LinkEdge(KyrSubdOccurence* occurrence) {
  if (!IsLive(this) || !IsLive(occurrence)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
  if (!bounding) KyrSubdBlockThrowInternalError(0x2000d);
  // Everything is checked before anything changes: a bounding vertex that another vertex holds
  // already, or no free link left, is a broken invariant.
  KyrSubdTwinVertexData* data = bounding->GetTwinData();
  if (data && data->GetInter() && data->GetInter() != this)
    KyrSubdBlockThrowInternalError(0x2000d);
  const bool linked = startBounding_ == bounding || endBounding_ == bounding;
  if (!linked && startBounding_ && endBounding_) KyrSubdBlockThrowInternalError(0x2000d);
  if (!linked) {
    if (!startBounding_)
      startBounding_ = bounding;
    else
      endBounding_ = bounding;
  }
  if (!data) {
    bounding->CreateTwinData();
    data = bounding->GetTwinData();
    if (!data) KyrSubdBlockThrowInternalError(0x2000d);
  }
  data->SetInter(this);
}

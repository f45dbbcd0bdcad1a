/*
 * Iterates over the boundary of a vertex, which is empty, so Next reports the end at once whatever
 * SetCell stored.
 */
#include "KyrVqVertexBrdrIter.h"

#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqTopology.h"

KyrBoundaryIterator* KyrVqVertexBrdrIter::Clone() const { return new KyrVqVertexBrdrIter(*this); }

KyrCell* KyrVqVertexBrdrIter::GetCell() const { return vertex_; }

void KyrVqVertexBrdrIter::SetCell(KyrTopology* cell) {
  KyrVqTopology* vq = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
  // On this path the vertex set earlier is kept.
  if (!vq) {
    KyrOrxnull();
    return;
  }
  // This test has to precede the static_cast, which checks nothing at run time.
  if (vq->GetDimension() != 0 || vq->IsDomain()) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  vertex_ = static_cast<KyrVertex*>(cell);
}

KyrCell* KyrVqVertexBrdrIter::Next(short* side, KyrDomain** domain, int* newDomain) {
  // Side 2 is neither 1 nor -1, so it can't pass for an edge end.
  if (side) *side = 2;
  if (domain) *domain = nullptr;
  if (newDomain) *newDomain = 0;
  return nullptr;
}

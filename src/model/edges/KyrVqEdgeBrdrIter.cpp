/*
 * Steps through an edge's end vertices, start first with side 1, then end with side -1. The
 * position lives in state_, which goes from -1 to 2 to 3, while the vertices are read from the
 * edge again on each Next call.
 */
#include "KyrVqEdgeBrdrIter.h"

#include <new>

#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopology.h"
#include "KyrVqEdge.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

namespace {
KyrCell* CellItf(const KyrVqTopology* cell) {
  return cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}
}  // namespace

KyrBoundaryIterator* KyrVqEdgeBrdrIter::Clone() const {
  KyrVqEdgeBrdrIter* copy = new (std::nothrow) KyrVqEdgeBrdrIter(edge_);
  // The copy resumes at the same position; after a failed allocation the caller gets null.
  if (copy) copy->state_ = state_;
  return copy;
}

KyrCell* KyrVqEdgeBrdrIter::GetCell() const { return CellItf(edge_); }

void KyrVqEdgeBrdrIter::SetCell(KyrTopology* cell) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
  // Checked before edge_ is assigned, so a rejected cell leaves the current edge and position
  // untouched.
  if (!edge) KYR_VQ_THROW_MODEL_ERROR(0x20002);
  edge_ = edge;
  Reset();
}

KyrCell* KyrVqEdgeBrdrIter::Next(short* side, KyrDomain** domain, int* newDomain) {
  if (!edge_) KYR_VQ_THROW_MODEL_ERROR(0x20012);
  if (domain) *domain = nullptr;
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge_->GetVerticesImpl(&start, &end);
  KyrVqVertex* vertex = nullptr;
  short vertexSide = 2;
  if (state_ == -1) {
    vertex = start;
    vertexSide = 1;
    state_ = 2;
  } else if (state_ == 2) {
    vertex = end;
    vertexSide = -1;
    state_ = 3;
  }
  // Reached in state 3, or when the edge lacks that vertex; side 2 marks no result.
  if (!vertex) {
    if (side) *side = 2;
    if (newDomain) *newDomain = 0;
    return nullptr;
  }
  if (side) *side = vertexSide;
  if (newDomain) *newDomain = 1;
  return CellItf(vertex);
}

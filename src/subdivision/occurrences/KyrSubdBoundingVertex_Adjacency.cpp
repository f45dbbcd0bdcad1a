// Adjacency of the bounding vertices that meet at one junction of an edge domain.
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"

void KyrSubdBoundingVertex::SetAdjacentVertex(KyrSubdBoundingVertex* vertex) {
  if (vertex && vertex->GetClass() != GetClass()) KyrSubdBlockThrowInternalError();
  if (adjacentVertex_ && adjacentVertex_->adjacentVertex_ == this)
    adjacentVertex_->adjacentVertex_ = nullptr;
  if (vertex && vertex->adjacentVertex_ && vertex->adjacentVertex_->adjacentVertex_ == vertex)
    vertex->adjacentVertex_->adjacentVertex_ = nullptr;
  adjacentVertex_ = vertex;
  if (vertex) vertex->adjacentVertex_ = this;
}

#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

// Copies of the occurrence lists: the callers walk them while the cell's own list changes.

void KyrVqEdge::GetCopySubdEdges(KyrSubdArrayMemEdgeP& edges) const {
  edges.Reset();
  for (int i = 0; i < subdEdges_.GetCount(); ++i) edges.Add(subdEdges_[i]);
}

void KyrVqVertex::GetCopySubdVertices(KyrSubdArrayMemVertexP& vertices) const {
  vertices.Reset();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) vertices.Add(subdVertices_[i]);
}

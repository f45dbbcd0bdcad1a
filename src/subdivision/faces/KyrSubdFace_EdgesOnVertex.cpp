// The bounding edges two faces hold around the vertices they share.

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrVqVertex.h"

namespace {

KyrVqVertex* ModelVertexOfLimit(KyrSubdBoundingVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* cell = limit->RetrieveClass();
  KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  return vertex;
}

// The edge that starts where the edge of `end` stops, in its loop.
KyrSubdEdge* NextEdgeAt(KyrSubdBoundingVertex* end) {
  KyrSubdBoundingVertex* adjacent = end->GetAdjacentVertex();
  return KyrSubdOccurence::IsLive(adjacent) ? adjacent->GetEdge() : nullptr;
}

}  // namespace

// Each model vertex that ends a bounding edge of both faces gives, in the two arrays at the same
// indexes, the edge of each face that ends there and, when both faces have one, the edge that
// starts there. Only end limits are walked: on a closed loop every vertex ends one edge.
void KyrSubdFace::RetrieveEdgesOnVertex(KyrSubdOccurence* other, KyrSubdArrayEdgeP& edges,
                                        KyrSubdArrayEdgeP& otherEdges) {
  KyrSubdFace* face = IsLive(other) ? dynamic_cast<KyrSubdFace*>(other) : nullptr;
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
    KyrVqVertex* vertex = ModelVertexOfLimit(end);
    KyrSubdBoundingVertex* touching = nullptr;
    if (face->RetrieveBoundingEdgeAtVertex(vertex, touching) != KyrSubdBooleanTrue) return false;
    if (!IsLive(touching) || !touching->GetEdge()) KyrSubdBlockThrowInternalError(0x2000d);
    edges.Add(edge);
    otherEdges.Add(touching->GetEdge());
    KyrSubdEdge* next = NextEdgeAt(end);
    KyrSubdEdge* otherNext = NextEdgeAt(touching);
    if (next && otherNext) {
      edges.Add(next);
      otherEdges.Add(otherNext);
    }
    return false;
  });
}

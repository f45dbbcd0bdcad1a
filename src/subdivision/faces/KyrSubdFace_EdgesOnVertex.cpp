// The bounding edges two faces hold around the vertices they share.

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

KyrVqVertex* ModelVertexOfLimit(KyrSubdBoundingVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* cell = limit->RetrieveClass();
  KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  return vertex;
}

// The edge that follows `edge` in its loop, which starts where `edge` stops; null when the loop
// holds `edge` alone.
KyrSubdEdge* NextEdgeInLoop(KyrSubdEdge* edge) {
  auto* bounding = dynamic_cast<KyrSubdBoundingEdge*>(edge);
  KyrVqLoop* loop = bounding ? bounding->ReturnLoop() : nullptr;
  if (!loop) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(bounding);
  return next != bounding ? next : nullptr;
}

// The bounding edge of the face of `domains` that ends at `vertex` in the direction of its loop, or null.
KyrSubdBoundingEdge* EdgeEndingAt(const KyrVqLocatedDomains& domains, KyrVqVertex* vertex) {
  KyrSubdBoundingEdge* found = nullptr;
  KyrSubdFaceWalk::ForEachBoundaryEdge(domains, [&](KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    if (ModelVertexOfLimit(end) != vertex) return false;
    found = edge;
    return true;
  });
  return found;
}

}  // namespace

// Each model vertex that ends a bounding edge of both faces gives, in the two arrays at the same
// indexes, the edge of each face that ends there and, when both faces have one, the edge that
// follows it. Ends are taken in the direction of the loops: on a closed loop every vertex ends
// one edge.
void KyrSubdFace::RetrieveEdgesOnVertex(KyrSubdOccurence* other, KyrSubdArrayEdgeP& edges,
                                        KyrSubdArrayEdgeP& otherEdges) {
  KyrSubdFace* face = IsLive(other) ? dynamic_cast<KyrSubdFace*>(other) : nullptr;
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    KyrSubdBoundingEdge* touching = EdgeEndingAt(face->_FaceDomains, ModelVertexOfLimit(end));
    if (!touching) return false;
    edges.Add(edge);
    otherEdges.Add(touching);
    KyrSubdEdge* next = NextEdgeInLoop(edge);
    KyrSubdEdge* otherNext = NextEdgeInLoop(touching);
    if (next && otherNext) {
      edges.Add(next);
      otherEdges.Add(otherNext);
    }
    return false;
  });
}

// The bounding edges two faces hold around the vertices they share.

#include <unordered_map>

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

// The bounding edges of a face looked up by the model vertex they end at, in the direction of
// their loops. The walk of the face's boundary advances only as far as a query needs: each query
// answers the first edge of the walk ending at the vertex, and the limits of an edge are read at
// the same point of the walk, in the same order, as a scan from the start for each query would
// read them (a loop is expanded, and a bad limit raises, when such a scan would first reach it).
class EdgesByEndVertex {
 public:
  explicit EdgesByEndVertex(const KyrVqLocatedDomains& domains) : domains_(domains) {}

  /// The first bounding edge of the walk that ends at `vertex`, or null.
  KyrSubdBoundingEdge* EdgeEndingAt(KyrVqVertex* vertex) {
    const auto seen = firstByEnd_.find(vertex);
    if (seen != firstByEnd_.end()) return seen->second;
    while (KyrSubdBoundingEdge* edge = Advance()) {
      KyrSubdBoundingVertex* start = nullptr;
      KyrSubdBoundingVertex* end = nullptr;
      edge->RetrieveLimitsVsEdgeDomain(start, end);
      KyrVqVertex* endVertex = ModelVertexOfLimit(end);
      firstByEnd_.emplace(endVertex, edge);
      if (endVertex == vertex) return edge;
    }
    return nullptr;
  }

 private:
  // The next bounding edge of the walk (loops in domain order, edges in edge-domain order), or
  // null once the walk is over.
  KyrSubdBoundingEdge* Advance() {
    if (edge_) {
      edge_ = loop_->GetNextEdgeInDomain(edge_);
      if (edge_ == first_) edge_ = nullptr;
      if (edge_) return edge_;
    }
    while (nextDomain_ < domains_.Size()) {
      KyrVqDomain* domain = domains_[nextDomain_++];
      loop_ = domain ? domain->CastToLoop() : nullptr;
      if (!loop_) continue;
      loop_->ExpandDefinition();
      first_ = loop_->GetFirstEdge();
      edge_ = first_;
      if (edge_) return edge_;
    }
    return nullptr;
  }

  const KyrVqLocatedDomains& domains_;
  int nextDomain_ = 0;
  KyrVqLoop* loop_ = nullptr;
  KyrSubdBoundingEdge* first_ = nullptr;
  KyrSubdBoundingEdge* edge_ = nullptr;
  std::unordered_map<KyrVqVertex*, KyrSubdBoundingEdge*> firstByEnd_;
};

}  // namespace

// Each model vertex that ends a bounding edge of both faces gives, in the two arrays at the same
// indexes, the edge of each face that ends there and, when both faces have one, the edge that
// follows it. Ends are taken in the direction of the loops: on a closed loop every vertex ends
// one edge.
void KyrSubdFace::RetrieveEdgesOnVertex(KyrSubdOccurence* other, KyrSubdArrayEdgeP& edges,
                                        KyrSubdArrayEdgeP& otherEdges) {
  KyrSubdFace* face = IsLive(other) ? dynamic_cast<KyrSubdFace*>(other) : nullptr;
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  EdgesByEndVertex otherByEnd(face->_FaceDomains);
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    KyrSubdBoundingEdge* touching = otherByEnd.EdgeEndingAt(ModelVertexOfLimit(end));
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

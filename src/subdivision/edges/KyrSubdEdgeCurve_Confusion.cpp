// The confusion of an edge curve with another edge grown from a limit: the other edge computes
// it, with this edge curve as its partner.

#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdVirtualEdge.h"

namespace {

// The twin of an intersection vertex is its InterLink; anything else has none here.
KyrSubdIntersectionVertex* TwinOf(KyrSubdVertex* vertex) {
  KyrSubdIntersectionVertex* inter = vertex ? vertex->CastToIntersectionVertex() : nullptr;
  KyrSubdVertex* link = inter ? inter->GetInterLink() : nullptr;
  return link ? link->CastToIntersectionVertex() : nullptr;
}

bool Live(KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

}  // namespace

// The points come as (p1, q1) on `self` and (p2, q2) on `edge`; `edge` takes the roles
// exchanged: its own points first, the limit's twin (which lies on it) and the limit type with
// its two sides swapped. The points it hands back come exchanged, and the vertex it finds lies on
// its side, so `self`'s vertex is that vertex's twin.
KyrSubdBoolean KyrSubdConfusionByOtherEdge(KyrSubdEdge* self, KyrSubdEdge* edge,
                                           KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1,
                                           KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* q2,
                                           KyrSubdVertex* vertex, int corner,
                                           KyrSubdVertex*& oVertex, KyrPointOnEdgeCurve*& oPoint1,
                                           KyrPointOnEdgeCurve*& oPoint2,
                                           KyrSubdBoolean& oStatus) {
  if (!Live(edge) || !Live(vertex)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* partner = TwinOf(vertex);
  if (!Live(partner)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* found = nullptr;
  const KyrSubdBoolean answer = edge->ConfusionIsCalculatedOnEdge(
      self, p2, q2, p1, q1, partner, KyrSubdLimitSideSwap(corner), found, oPoint2, oPoint1,
      oStatus);
  if (found) oVertex = TwinOf(found);
  return answer;
}

KyrSubdBoolean KyrSubdEdgeCurve::CalculateConfusion(
    KyrSubdEdge* edge, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
    KyrPointOnEdgeCurve* q2, KyrSubdVertex* vertex, int corner, KyrSubdVertex*& oVertex,
    KyrPointOnEdgeCurve*& oPoint1, KyrPointOnEdgeCurve*& oPoint2, KyrSubdBoolean& oStatus) {
  return KyrSubdConfusionByOtherEdge(this, edge, p1, q1, p2, q2, vertex, corner, oVertex, oPoint1,
                                     oPoint2, oStatus);
}

// An intersection edge computes its confusions as an edge curve does.
KyrSubdBoolean KyrSubdIntersectionEdge::CalculateConfusion(
    KyrSubdEdge* edge, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
    KyrPointOnEdgeCurve* q2, KyrSubdVertex* vertex, int corner, KyrSubdVertex*& oVertex,
    KyrPointOnEdgeCurve*& oPoint1, KyrPointOnEdgeCurve*& oPoint2, KyrSubdBoolean& oStatus) {
  return KyrSubdConfusionByOtherEdge(this, edge, p1, q1, p2, q2, vertex, corner, oVertex, oPoint1,
                                     oPoint2, oStatus);
}

// The same for a gap: the other edge grows the confusion against this virtual edge with the
// roles exchanged.
KyrSubdBoolean KyrSubdVirtualEdge::CalculateConfusion(
    KyrSubdEdge* edge, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
    KyrPointOnEdgeCurve* q2, KyrSubdVertex* vertex, int corner, KyrSubdVertex*& oVertex,
    KyrPointOnEdgeCurve*& oPoint1, KyrPointOnEdgeCurve*& oPoint2, KyrSubdBoolean& oStatus) {
  if (!Live(vertex) || !Live(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* partner = TwinOf(vertex);
  if (!Live(partner)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* found = nullptr;
  const KyrSubdBoolean answer = edge->ConfusionIsCalculatedOnVirtualEdge(
      this, p2, q2, p1, q1, partner, KyrSubdLimitSideSwap(corner), found, oPoint2, oPoint1,
      oStatus);
  if (found) oVertex = TwinOf(found);
  return answer;
}

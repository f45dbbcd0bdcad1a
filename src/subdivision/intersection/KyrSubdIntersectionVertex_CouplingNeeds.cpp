// The report onto an edge's curve, for callers that hold the pair's edges as engine edges.

#include "KyrSubdIntersectionVertex_CouplingNeeds.h"

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"

KyrSubdIntersectionVertex* KyrSubdCouplingReportOnEdgeCurve(
    KyrSubdEdge* edge, KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* otherEnd,
    KyrSubdEdge* otherEdge, KyrSubdBoolean& status, KyrSubdArrayIntersectionVertexP* vertices) {
  KyrSubdBoundingEdge* target = edge ? edge->CastToBoundingEdge() : nullptr;
  KyrSubdBoundingEdge* other = otherEdge ? otherEdge->CastToBoundingEdge() : nullptr;
  if (!target || (otherEdge && !other)) KyrSubdBlockThrowInternalError();
  return target->ReportOnEdgeCurve(v, otherEnd, other, vertices, status);
}

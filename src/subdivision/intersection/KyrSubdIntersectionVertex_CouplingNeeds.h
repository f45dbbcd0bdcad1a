#pragma once

// The coupling and its reports hold the edges of a pair as engine edges; the report onto an
// edge's curve is the bounding edge's member.

#include "KyrSubdTypes.h"

class KyrSubdArrayIntersectionVertexP;
class KyrSubdEdge;
class KyrSubdIntersectionVertex;

/// `v` reported onto the curve of `edge` (KyrSubdBoundingEdge::ReportOnEdgeCurve) with
/// `otherEnd` as candidate (may be null), `otherEdge` the edge v is cut on and `vertices` the
/// vertices kept for the corner treatment (may be null); `status` TRUE when the report was made
/// by this call. Either edge not being a bounding edge is an internal error.
KyrSubdIntersectionVertex* KyrSubdCouplingReportOnEdgeCurve(
    KyrSubdEdge* edge, KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* otherEnd,
    KyrSubdEdge* otherEdge, KyrSubdBoolean& status,
    KyrSubdArrayIntersectionVertexP* vertices = nullptr);

#pragma once

// The member of the bounding edge that the coupling and the reports call and that is not provided
// yet: it stands here under a name of its own and meets the member's not-yet-built marker. Once
// the member exists, the callers call it and this stand-in goes.

#include "KyrSubdTypes.h"

class KyrSubdEdge;
class KyrSubdIntersectionVertex;

/// KyrSubdBoundingEdge::ReportOnEdgeCurve: `v` reported onto `edge` with `otherEnd` (may be null)
/// and the other edge of the pair; `status` TRUE when the report was made for the call.
KyrSubdIntersectionVertex* KyrSubdCouplingReportOnEdgeCurve(KyrSubdEdge* edge,
                                                            KyrSubdIntersectionVertex* v,
                                                            KyrSubdIntersectionVertex* otherEnd,
                                                            KyrSubdEdge* otherEdge,
                                                            KyrSubdBoolean& status);

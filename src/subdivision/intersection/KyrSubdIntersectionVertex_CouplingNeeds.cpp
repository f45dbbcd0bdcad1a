// Stand-in of the member the coupling code calls before it is provided (see the header).

#include "KyrSubdIntersectionVertex_CouplingNeeds.h"

#include "KyrNotYetBuilt.h"

KyrSubdIntersectionVertex* KyrSubdCouplingReportOnEdgeCurve(KyrSubdEdge*,
                                                            KyrSubdIntersectionVertex*,
                                                            KyrSubdIntersectionVertex*,
                                                            KyrSubdEdge*, KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingEdge::ReportOnEdgeCurve");
}

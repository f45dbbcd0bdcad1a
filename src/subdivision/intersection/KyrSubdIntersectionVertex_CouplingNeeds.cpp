// Stand-ins of the members the coupling code calls before they are provided (see the header).

#include "KyrSubdIntersectionVertex_CouplingNeeds.h"

#include "KyrNotYetBuilt.h"

KyrSubdBoolean KyrSubdCouplingAreConfused(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*,
                                          int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::AreConfused");
}

KyrSubdBoolean KyrSubdCouplingCompareBoundingOrientations(KyrSubdIntersectionVertex*,
                                                          KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CompareBoundingOrientations");
}

int KyrSubdCouplingEliminateRedundancy(KyrSubdIntersectionVertex*, KyrSoftwareConfiguration*,
                                       KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::EliminateRedundancy");
}

KyrSubdBoolean KyrSubdCouplingIsWireContactInBoolean(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::IsWireContactInBoolean");
}

KyrSubdIntersectionVertex* KyrSubdCouplingReportOnEdge(KyrSubdIntersectionVertex*, KyrSubdEdge*,
                                                       KyrSubdEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ReportOnEdge");
}

void KyrSubdCouplingReportMissing(KyrSubdIntersectionVertex*, KyrVqShell*, KyrListPtrKyrFace*,
                                  int&, int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ReportMissing");
}

void KyrSubdCouplingCollectProjectionSourceVertices(KyrSubdIntersectionVertex*,
                                                    KyrSubdArrayIntersectionVertexP*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CollectProjectionSourceVertices");
}

void KyrSubdCouplingMergeReports(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MergeReports");
}

KyrSubdIntersectionVertex* KyrSubdCouplingReportOnEdgeCurve(KyrSubdEdge*,
                                                            KyrSubdIntersectionVertex*,
                                                            KyrSubdIntersectionVertex*,
                                                            KyrSubdEdge*, KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingEdge::ReportOnEdgeCurve");
}

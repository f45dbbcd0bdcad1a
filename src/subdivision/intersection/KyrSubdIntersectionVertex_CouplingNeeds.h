#pragma once

// Members of the intersection vertex and of the bounding edge that the coupling, the reports and
// the homogenisation table call, and that are not provided yet: each stands here under a name of
// its own and meets the member's not-yet-built marker. Once the member exists, its stand-in here
// forwards to it.

#include "KyrSubdTypes.h"

#include "KyrListTypes.h"

class KyrSoftwareConfiguration;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdEdge;
class KyrSubdIntersectionVertex;
class KyrVqShell;

/// KyrSubdIntersectionVertex::AreConfused (a, b, mode): 1 when the two stand for one place.
KyrSubdBoolean KyrSubdCouplingAreConfused(KyrSubdIntersectionVertex* a,
                                          KyrSubdIntersectionVertex* b, int mode);
/// KyrSubdIntersectionVertex::CompareBoundingOrientations (a, b).
KyrSubdBoolean KyrSubdCouplingCompareBoundingOrientations(KyrSubdIntersectionVertex* a,
                                                          KyrSubdIntersectionVertex* b);
/// KyrSubdIntersectionVertex::EliminateRedundancy (kept, configuration, absorbed): 1 or 2.
int KyrSubdCouplingEliminateRedundancy(KyrSubdIntersectionVertex* kept,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrSubdIntersectionVertex* absorbed);
/// KyrSubdIntersectionVertex::IsWireContactInBoolean (v).
KyrSubdBoolean KyrSubdCouplingIsWireContactInBoolean(KyrSubdIntersectionVertex* v);
/// KyrSubdIntersectionVertex::ReportOnEdge (v, e1, e2): the reported vertex or null.
KyrSubdIntersectionVertex* KyrSubdCouplingReportOnEdge(KyrSubdIntersectionVertex* v,
                                                       KyrSubdEdge* e1, KyrSubdEdge* e2);
/// KyrSubdIntersectionVertex::ReportMissing (v, shell, faces, status, mode).
void KyrSubdCouplingReportMissing(KyrSubdIntersectionVertex* v, KyrVqShell* shell,
                                  KyrListPtrKyrFace* faces, int& status, int mode);
/// KyrSubdIntersectionVertex::CollectProjectionSourceVertices (v, vertices).
void KyrSubdCouplingCollectProjectionSourceVertices(KyrSubdIntersectionVertex* v,
                                                    KyrSubdArrayIntersectionVertexP* vertices);
/// KyrSubdIntersectionVertex::MergeReports (a, b): rings joined, model vertices merged, one point.
void KyrSubdCouplingMergeReports(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b);
/// KyrSubdBoundingEdge::ReportOnEdgeCurve: `v` reported onto `edge` with `otherEnd` (may be null)
/// and the other edge of the pair; `status` TRUE when the report was made for the call.
KyrSubdIntersectionVertex* KyrSubdCouplingReportOnEdgeCurve(KyrSubdEdge* edge,
                                                            KyrSubdIntersectionVertex* v,
                                                            KyrSubdIntersectionVertex* otherEnd,
                                                            KyrSubdEdge* otherEdge,
                                                            KyrSubdBoolean& status);

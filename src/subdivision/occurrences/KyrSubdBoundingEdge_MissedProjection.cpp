// The missing pieces between consecutive projections of a bounding edge touched down on a
// shell: the target edge on which a gap lies, and the edge curve that fills it.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"

KyrSubdBoolean KyrSubdBoundingEdge::PropagateMissedProjection(
    KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*, KyrSubdBoundingVertex*, double,
    KyrSubdArrayOccurenceP*, double&, int*, KyrSubdIntersectionVertex*& created) {
  created = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdBoundingEdge::PropagateMissedProjection");
}

KyrSubdEdge* KyrSubdBoundingEdge::FindEdgeForMissedProjection(
    KyrSubdArrayEdgeP*, KyrSubdEdge*, KyrSubdEdge*, KyrVqVertex*, KyrVqVertex*, KyrVqVertex*,
    double, int, KyrSubdIntersectionVertex*&, KyrSubdIntersectionVertex*&,
    KyrSubdIntersectionVertex*&, KyrSubdIntersectionVertex*&, int&, int&,
    KyrSubdIntersectionVertex*&) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingEdge::FindEdgeForMissedProjection");
}

// Queries and services of the boundary.

#include "KyrNotYetBuilt.h"
#include "KyrSubdFace.h"

void KyrSubdFace::CollectTouchedBoundaryCells(KyrSubdArrayVqCellP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CollectTouchedBoundaryCells");
}

bool KyrSubdFace::HasSeveralBoundaryEdges() {
  KYR_NOT_YET_BUILT("KyrSubdFace::HasSeveralBoundaryEdges");
}

void KyrSubdFace::PairBoundaryEdgesWith(KyrSubdFace*, KyrSubdArrayBoundingEdgeP&,
                                        KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::PairBoundaryEdgesWith");
}

void KyrSubdFace::RetrieveAdjacentFacesInShell(KyrVqShell*, KyrSubdArrayFaceP*,
                                               KyrSubdArrayBoundingEdgeP*,
                                               KyrSubdArrayBoundingEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::RetrieveAdjacentFacesInShell");
}

KyrSubdBoolean KyrSubdFace::IsNeighbourEdgeOnShell(KyrSubdEdge*, KyrSubdFace*, KyrSubdEdge*,
                                                   KyrSubdBoundingEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::IsNeighbourEdgeOnShell");
}

int KyrSubdFace::IsFlattenedWith(KyrSubdFace*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::IsFlattenedWith");
}

void KyrSubdFace::RemoveBackAndForthEdges(KyrSubdArrayVqEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::RemoveBackAndForthEdges");
}

void KyrSubdFace::DepositVertexOnEdges(KyrSubdVertex*, double, KyrSubdArrayEdgeP*,
                                       KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::DepositVertexOnEdges");
}

double KyrSubdFace::ComputeMaxBoundaryGap(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrMathBox*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::ComputeMaxBoundaryGap");
}

void KyrSubdFace::Report(KyrSubdArrayIntersectionVertexP*, KyrSubdArrayOccurenceP*,
                         KyrSubdArrayEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::Report");
}

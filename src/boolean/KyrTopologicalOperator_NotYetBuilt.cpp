// Members of the topological toolbox whose work is not built yet: each stops with the
// not-yet-built error under its own name.

#include "KyrNotYetBuilt.h"
#include "KyrTopologicalOperator.h"

void KyrTopologicalOperator::DestroyEdge(KyrEdge*, int, KyrFace*, unsigned char, unsigned char) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::DestroyEdge");
}

void KyrTopologicalOperator::DestroyVertex(KyrVertex*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::DestroyVertex");
}

void KyrTopologicalOperator::DisconnectShell(KyrShell*, int, KyrBody*, KyrBody*, int) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::DisconnectShell");
}

KyrBody* KyrTopologicalOperator::FluidRegionExtract(KyrBody*, KyrBody*, unsigned char,
                                                    unsigned char) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::FluidRegionExtract");
}

void KyrTopologicalOperator::IntersectCuttingEdges(KyrFace*, KyrEdge*, KyrEdge*, int&, KyrVertex***,
                                                   int, int, int*, KyrEdge***) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::IntersectCuttingEdges");
}

void KyrTopologicalOperator::CleanMultipleIntersections(KyrEdge*, KyrShell*, KyrShell*,
                                                        unsigned char, unsigned char) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::CleanMultipleIntersections");
}

// Members of the confused edge whose work is not written yet: the homogenisation and absorption
// of confusions and the reduction of degenerate ones. Each raises the model's "operation not
// provided" error naming itself.

#include "KyrNotYetBuilt.h"
#include "KyrSubdConfusedEdge.h"

KyrSubdBoolean KyrSubdConfusedEdge::TransferRingVertexLinks(KyrSubdConfusedEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedEdge::TransferRingVertexLinks");
}

void KyrSubdConfusedEdge::DestroyUselessIntersectionVertices() {
  KYR_NOT_YET_BUILT("KyrSubdConfusedEdge::DestroyUselessIntersectionVertices");
}

void KyrSubdConfusedEdge::ReduceDegenerateConfusion(KyrSubdHomogenizationTable*,
                                                    KyrSubdIntersectionVertex*,
                                                    KyrSubdIntersectionVertex*, KyrSubdEdge*,
                                                    void*) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedEdge::ReduceDegenerateConfusion");
}

KyrSubdIntersectionVertex* KyrSubdConfusedEdge::ReduceToOnePoint(KyrSubdEdge*, void*) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedEdge::ReduceToOnePoint");
}


// The cut of a scar that the scar closing on free edges closed on an intersection edge: where
// the closed scar must be cut, and how several cuts are treated, are not built yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionEdge.h"

int KyrSubdIntersectionEdge::FindClosedScarCuts(KyrSubdArrayIntersectionVertexP*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::FindClosedScarCuts");
}

void KyrSubdIntersectionEdge::TreatClosedScarCuts(KyrSubdArrayIntersectionVertexP*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::TreatClosedScarCuts");
}

// The enumeration of a wire's projection solutions and the edits of projected pieces that it
// needs, owed until they are built: each stops at its own name.

#include "KyrNotYetBuilt.h"
#include "KyrVqWire.h"

void KyrVqWire::SuppressDegDegConnected() {
  KYR_NOT_YET_BUILT("KyrVqWire::SuppressDegDegConnected");
}

void KyrVqWire::ComputeSolutions(int& count, KyrSubdArrayArrayConfusedEdgePP**& solutions) {
  count = 0;
  solutions = nullptr;
  KYR_NOT_YET_BUILT("KyrVqWire::ComputeSolutions");
}

KyrSubdIntersectionVertex* KyrVqWire::InitCuttings(KyrSubdBoundingEdge*& edge, int& index) {
  edge = nullptr;
  index = 0;
  KYR_NOT_YET_BUILT("KyrVqWire::InitCuttings");
}

void KyrVqWire::ComputeConnectedCutting(KyrSubdIntersectionVertex*, KyrSubdBoundingEdge*,
                                        KyrSubdConfusedEdge*, int, KyrSubdArrayArrayConfusedEdgePP*,
                                        int) {
  KYR_NOT_YET_BUILT("KyrVqWire::ComputeConnectedCutting");
}

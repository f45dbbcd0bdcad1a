// The removal of the artefact edges of a compatible operation: intersection edges, edge curves
// of a twin pair and confused edges that bound nothing once the operands are merged.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBooleanOperators.h"

void KyrSubdBooleanOperators::CheckCompatibleArtefacts(KyrSoftwareConfiguration*,
                                                       KyrSubdArrayEdgeP*,
                                                       KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::CheckCompatibleArtefacts");
}

// Members that the orientation of projected chains and the wire building call and that are not
// built yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdProjectedChains.h"
#include "KyrVqWire.h"

void KyrSubdAppendStabilizationWarning(KyrSubdArrayEdgeP*, KyrSubdArrayArrayEdgePP*) {
  KYR_NOT_YET_BUILT("KyrSubdAppendStabilizationWarning");
}

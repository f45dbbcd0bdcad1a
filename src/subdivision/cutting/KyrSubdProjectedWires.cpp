// The wires built from the chains of a scar completion.

#include "KyrNotYetBuilt.h"
#include "KyrSubdCutting.h"

void KyrSubdBuildProjectedWires(KyrVqBody*, KyrSubdBoolean, KyrSubdBoolean,
                                KyrSubdArrayArrayEdgePP*, KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdBuildProjectedWires");
}

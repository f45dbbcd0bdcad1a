// Members of the topological toolbox whose work is not built yet: each stops with the
// not-yet-built error under its own name.

#include "KyrNotYetBuilt.h"
#include "KyrTopologicalOperator.h"

KyrBody* KyrTopologicalOperator::FluidRegionExtract(KyrBody*, KyrBody*, unsigned char,
                                                    unsigned char) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::FluidRegionExtract");
}

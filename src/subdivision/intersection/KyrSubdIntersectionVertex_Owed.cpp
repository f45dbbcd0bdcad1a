// Operations of the intersection vertex that later stages of the engine provide: duplication,
// streams, point cells, healing, touch-down, and the geometric queries that need the bounding
// vertices' walks.

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"





KyrSubdStatus KyrSubdIntersectionVertex::ComputeHealedResult(KyrSubdOccurence*, KyrSubdOccurence*,
                                                             int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ComputeHealedResult");
}

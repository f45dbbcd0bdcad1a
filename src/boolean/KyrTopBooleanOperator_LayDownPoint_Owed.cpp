// The lay-down of a point on a face that the lay-down of vertices calls; its work is not
// written yet.

#include "KyrNotYetBuilt.h"
#include "KyrTopBooleanOperator.h"

void KyrTopBooleanOperator::LayDownPointOnFace(const KyrSurParam&, KyrFace*, const KyrCrvParam*,
                                               KyrEdge*, KyrBody*, KyrVertex*&) {
  KYR_NOT_YET_BUILT("KyrTopBooleanOperator::LayDownPointOnFace");
}

// Members of neighbouring classes that the confusion objects call before those classes
// provide them.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"

void KyrSubdConfusionLimitEdge::PropagatePositionVs2DDisco() {
  KYR_NOT_YET_BUILT("KyrSubdConfusionLimitEdge::PropagatePositionVs2DDisco");
}

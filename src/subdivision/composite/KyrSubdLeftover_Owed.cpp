// Members of neighbouring classes that the confusion objects call before those classes
// provide them.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"

KyrSubdBoundingVertex* KyrSubdBoundingVertex::ComputeOriVsEdge(KyrSubdEdge*, KyrSubdEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::ComputeOriVsEdge");
}

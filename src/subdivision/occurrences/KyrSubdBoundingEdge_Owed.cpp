// Members of the bounding edge that its callers need and whose work is not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"

KyrSubdStatus KyrSubdBoundingEdge::FlattenClass(KyrSubdFace*, KyrVqWire*,
                                                KyrSubdArrayBoundingEdgeP&) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingEdge::FlattenClass");
}

// Members of the bounding edge that its callers need and whose work is not written yet. Each
// raises the not-yet-built error naming itself.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"

void KyrSubdBoundingEdge::DestroyDegeneratedEdgeInWire() {
  KYR_NOT_YET_BUILT("KyrSubdBoundingEdge::DestroyDegeneratedEdgeInWire");
}

// Members of the bounding vertex that its callers need and whose work is not written yet. Each
// raises the not-yet-built error naming itself.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingVertex.h"

void KyrSubdBoundingVertex::FillGapOnShell(double, KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::FillGapOnShell");
}

// Members of the edge curve that its callers need and whose work is not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdEdgeCurve.h"

void KyrSubdEdgeCurve::Flatten(KyrSubdIntersectionEdge*, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdEdgeCurve::Flatten");
}

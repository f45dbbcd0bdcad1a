// Members of the intersection edge that the coupling edges call and that a later stage (the
// touch-down of edges) provides.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionEdge.h"

int KyrSubdIntersectionEdge::ValidateTouchDownByCoupling(KyrSubdConfusedEdge*, double,
                                                         KyrEdgeCurve*, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::ValidateTouchDownByCoupling");
}

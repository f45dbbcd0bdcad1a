/*
 * Gives the confusion-limit operations definitions that can be linked against, each body being
 * only KYR_NOT_YET_BUILT with the name of an operation. The non-void functions have no return
 * statement, so they depend on the macro not letting control reach the closing brace, which would
 * be undefined behaviour if the result were used.
 */
#include "KyrSubdCompositeOwed.h"

#include "KyrNotYetBuilt.h"

namespace KyrSubdCompositeOwed {

KyrSubdOccurence* IntersectionEdgeOccurrence(KyrSubdIntersectionEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::KyrSubdIntersectionEdge");
}

KyrSubdConfusionLimitEdge* GetConfusionLimit(KyrSubdIntersectionEdge*, int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::GetConfusionLimit");
}

// The name passed on is that of the setter, so a message naming SetConfusionLimit leads here.
void ClearConfusionLimit(KyrSubdIntersectionEdge*, int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::SetConfusionLimit");
}

int HasConfusionLimit(KyrSubdIntersectionEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::HasConfusionLimit");
}

KyrSubdConfusionLimitVertex* KyrSubdVertexGetSetConfusionLimit(KyrSubdIntersectionVertex*, int) {
  KYR_NOT_YET_BUILT("KyrSubdVertexGetSetConfusionLimit");
}

void KyrSubdVertexUnlinkConfusionLimit(KyrSubdIntersectionVertex*, int) {
  KYR_NOT_YET_BUILT("KyrSubdVertexUnlinkConfusionLimit");
}

void KyrSubdVertexSetStartConfusionLimits(KyrSubdIntersectionVertex*,
                                          KyrSubdConfusionLimitVertex*, int) {
  KYR_NOT_YET_BUILT("KyrSubdVertexSetStartConfusionLimits");
}

void KyrSubdVertexSetEndConfusionLimits(KyrSubdIntersectionVertex*, KyrSubdConfusionLimitVertex*,
                                        int) {
  KYR_NOT_YET_BUILT("KyrSubdVertexSetEndConfusionLimits");
}

}  // namespace KyrSubdCompositeOwed

// Operations of the intersection edge that later stages of the engine provide: absorption,
// model edges and clones, side tests and dead ends, disconnections, containment changes and
// destruction, dumps and self-checks, positioning, separation and homogenisation answers.

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"

// The wire of the edge's chain of confusion is its confused edge's to make.
KyrVqWire* KyrSubdIntersectionEdge::ComputeIntersectionBody(KyrVqBody* body, int flag) {
  KyrSubdEdge* confused = GetConfusedEdge();
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  return confused->ComputeIntersectionBody(body, flag);
}
int KyrSubdIntersectionEdge::IsADeadEnd() {
  KyrSubdBoolean verdict = KyrSubdBooleanUnset;
  DeadEndCriteria(verdict);
  return verdict;
}
// Only an edge whose four side positions are all unknown, with a live linked edge, has its
// position recomputed from the faces around its confusion; every other edge answers -1.
int KyrSubdIntersectionEdge::CheckConfusionPosition(int, int) {
  constexpr int32_t kUnknownSide = 4;
  if (BeforVsBefor != kUnknownSide || BeforVsAfter != kUnknownSide ||
      AfterVsBefor != kUnknownSide || AfterVsAfter != kUnknownSide)
    return -1;
  if (!IsLive(_Inter)) return -1;
  KYR_NOT_YET_BUILT(
      "KyrSubdIntersectionEdge::CheckConfusionPosition (the confusion test and the position "
      "recomputed from the faces around the confusion)");
}

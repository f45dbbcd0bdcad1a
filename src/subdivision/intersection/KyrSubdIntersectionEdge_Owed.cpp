// Operations of the intersection edge that later stages of the engine provide: absorption,
// model edges and clones, side tests and dead ends, disconnections, containment changes and
// destruction, dumps and self-checks, positioning, separation and homogenisation answers.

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
// position recomputed. Its confusion test: the edge or its linked edge lies in a confused edge
// (iso-dimension contained); the faces around that confusion then give the sides, as the report
// selection on a model edge shared by confused edges gives them (ComputeAdjacentPositions).
// Every other edge answers -1, and so does an edge whose faces settle nothing.
int KyrSubdIntersectionEdge::CheckConfusionPosition(int, int) {
  constexpr int32_t kUnknownSide = 4;
  if (BeforVsBefor != kUnknownSide || BeforVsAfter != kUnknownSide ||
      AfterVsBefor != kUnknownSide || AfterVsAfter != kUnknownSide)
    return -1;
  if (!IsLive(_Inter)) return -1;
  // In a confused edge: no container, a live confused edge and the iso-dimension 0 (the TRUE
  // answer of GetIsoDimContainer, read here without its error on an edge held by nothing).
  const auto inConfusion = [](KyrSubdIntersectionEdge* edge) {
    return !edge->GetContainer() && IsLive(edge->GetConfusedEdge()) &&
           edge->GetContainerDimension() == 0;
  };
  if (!inConfusion(this) && !inConfusion(_Inter)) return -1;
  return ComputeAdjacentPositions(-1, nullptr);
}

// The search, around a bounding vertex, for an intersection vertex that already stands at the
// end of a confusion: an intersection vertex resolving one of its corners asks the bounding
// vertex it lies on whether another vertex placed there (or just around it) sees the same point
// on the same curve from that corner.

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"

namespace {

// Asks every intersection vertex placed at `at` but `excluded` for its match, in order, up to
// the first one that answers 1 (the corner is bounded there already). Answers the last answer.
int AskPlaced(KyrSubdOccurence* at, int side, KyrPointOnEdgeCurve* point, KyrCurve* curve,
              KyrSubdIntersectionVertex* excluded, KyrSubdIntersectionVertex*& candidate) {
  int answer = -1;
  int matches = 0;
  for (int i = 0; i < at->GetIsoDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*at->GetIsoDimContents())[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* placed = content->CastToIntersectionVertex();
    if (!placed || placed == excluded) continue;
    answer = placed->MatchPointOnCurve(point, curve, side, matches, candidate);
    if (answer == 1) break;
  }
  return answer;
}

}  // namespace

int KyrSubdBoundingVertex::RetrieveConfusionLimitConnection(int side, KyrPointOnEdgeCurve* point,
                                                            KyrCurve* curve,
                                                            KyrSubdIntersectionVertex* excluded,
                                                            KyrSubdIntersectionVertex*& candidate,
                                                            int& answer) {
  candidate = nullptr;
  answer = AskPlaced(this, side, point, curve, excluded, candidate);
  if (answer == -1 && adjacentVertex_)
    answer = AskPlaced(adjacentVertex_, side, point, curve, excluded, candidate);

  // Still nothing: when the vertex's edge leaves it on the side the corner looks back to, the
  // vertices placed just beyond the edge next to the adjacent vertex are asked too. A vertex
  // without adjacent vertex (a free end) has nothing beyond it.
  if (answer == -1 && adjacentVertex_ && IsLive(edge_) && edge_->HasParametricSupport()) {
    KyrSubdBoolean o = KyrSubdBooleanUnset;
    KyrSubdBoolean unused = KyrSubdBooleanUnset;
    KyrSubdCornerToOrientationPair(KyrSubdLimitSideReverse(side), o, unused);
    KyrSubdBoundingVertex* first = nullptr;
    KyrSubdBoundingVertex* last = nullptr;
    edge_->RetrieveTopologicalLimits(KyrSubdBooleanTrue, first, last);
    int at = 0;
    if (this == first)
      at = -1;
    else if (this == last)
      at = 1;
    else
      KyrSubdBlockThrowInternalError();
    if (o == KyrSubdBooleanUnset) KyrSubdBlockThrowInternalError();
    if (at * static_cast<int>(o) == 1) {
      KyrSubdBoundingVertex* adjacent = adjacentVertex_;
      if (!IsLive(adjacent)) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* next = adjacent->GetEdge();
      if (!IsLive(next)) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingVertex* beyond = nullptr;
      if (adjacent->GetOriVsEdge() == KyrSubdBooleanTrue)
        beyond = next->GetEnd();
      else if (adjacent->GetOriVsEdge() == KyrSubdBooleanFalse)
        beyond = next->GetStart();
      else
        KyrSubdBlockThrowInternalError(0x2000c);
      KyrSubdBoundingVertex* around = beyond ? beyond->GetAdjacentVertex() : nullptr;
      if (around) answer = AskPlaced(around, side, point, curve, excluded, candidate);
    }
  }

  if (answer == 1) {
    // The connection exists already: nothing to take over.
    candidate = nullptr;
    return -1;
  }
  if (answer != -1) KyrSubdBlockThrowInternalError();
  return candidate ? 1 : -1;
}

// The touch-down validation that a projection asks of each vertex it lays down, checked
// against the projected edge, the vertex's follow-up once healing is done, and its display.

#include "KyrNotYetBuilt.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"

// The projected edge comes as the container argument; the two flags play no part for a vertex.
// The answer of the edge test (1 accepted, 2 refused) is the status: a refused vertex is
// dropped by the caller.
KyrSubdStatus KyrSubdIntersectionVertex::ValidateTouchDown(KyrSubdOccurence* container,
                                                           double tolerance, KyrSubdBoolean,
                                                           KyrSubdBoolean) {
  KyrSubdEdge* edge = IsLive(container) ? container->CastToEdge() : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  return ValidateTouchDownOnEdge(edge, tolerance) == 2 ? KyrSubdStatusReplaced
                                                       : KyrSubdStatusKept;
}

// After healing, a vertex whose partner lies on another carrier edge that shares an end with
// its own asks for the shared end vertices to be looked at again; every other vertex is done.
KyrSubdStatus KyrSubdIntersectionVertex::HealingPostTreatment(KyrSubdBoolean) {
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!partner) return KyrSubdStatusKept;
  KyrSubdEdge* mine = GetCarrier();
  KyrSubdEdge* theirs = partner->GetCarrier();
  if (!mine || !theirs || mine == theirs) return KyrSubdStatusKept;
  KyrVqCell* ends[2] = {mine->GetStartClass(), mine->GetEndClass()};
  KyrVqCell* others[2] = {theirs->GetStartClass(), theirs->GetEndClass()};
  bool shared = false;
  for (KyrVqCell* end : ends)
    for (KyrVqCell* other : others) shared = shared || (end && end == other);
  if (!shared) return KyrSubdStatusKept;
  KYR_NOT_YET_BUILT(
      "KyrSubdIntersectionVertex::HealingPostTreatment (the shared end vertices looked at again)");
}

// The display of the vertex is its point in the first visualisation holder.
void KyrSubdIntersectionVertex::VisuVertex(int red, int green, int blue) {
  ShowPoint(red, green, blue);
}

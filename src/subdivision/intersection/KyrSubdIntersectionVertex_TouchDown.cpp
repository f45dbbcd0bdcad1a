// The touch-down validation that a projection asks of each vertex it lays down: the vertex is
// checked against the projected edge.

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

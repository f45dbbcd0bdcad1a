// The propagation of the degenerate vertices of an intersection edge, which the multi-volume
// runs on the new intersection edges and the limits of new confused faces.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionEdge.h"

// What a degenerate vertex is and how it travels along the edge is not settled yet.
KyrError* KyrSubdIntersectionEdge::PropagateDegenerateVertices() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::PropagateDegenerateVertices");
}

/*
 * Reads neither the face nor the edge, and only passes its own qualified name to
 * KYR_NOT_YET_BUILT.
 */
#include "KyrSubdIntersectionVertex.h"

#include "KyrNotYetBuilt.h"

void KyrSubdIntersectionVertex::PositionOnEdgeVsFace(KyrSubdBoundingFace*, KyrSubdEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::PositionOnEdgeVsFace");
}

// Homogenisation of the intersection vertices placed at a bounding vertex, run by its edge
// before the edge's own cuttings are homogenised.

#include "KyrSubdBoundingVertex.h"

void KyrSubdBoundingVertex::HomogenizeCuttings() {
  if (GetIsoDimContentsCount() < 2) return;
  HomogenizeIntersectionVertices(nullptr, nullptr);
}

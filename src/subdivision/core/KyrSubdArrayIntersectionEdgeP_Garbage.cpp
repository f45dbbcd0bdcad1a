/*
 * Destroys the array's intersection edges by passing the array and `replacements` to
 * KyrSubdArrayGarbage.
 */
#include "KyrSubdArrayGarbage.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdIntersectionEdge.h"

void KyrSubdArrayIntersectionEdgeP::DestroyAll(KyrSubdArrayOccurenceP* replacements) {
  KyrSubdArrayGarbage::DestroyAll(*this, replacements);
}

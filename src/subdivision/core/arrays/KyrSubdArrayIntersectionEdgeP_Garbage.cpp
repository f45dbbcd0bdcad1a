#include "KyrSubdArrayGarbage.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdIntersectionEdge.h"

void KyrSubdArrayIntersectionEdgeP::CleanGarbage() { KyrSubdArrayGarbage::CleanGarbage(*this); }

void KyrSubdArrayIntersectionEdgeP::DestroyAll(KyrSubdArrayOccurenceP* replacements) {
  KyrSubdArrayGarbage::DestroyAll(*this, replacements);
}

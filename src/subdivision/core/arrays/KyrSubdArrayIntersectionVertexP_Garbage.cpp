#include "KyrSubdArrayGarbage.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdIntersectionVertex.h"

void KyrSubdArrayIntersectionVertexP::CleanGarbage() { KyrSubdArrayGarbage::CleanGarbage(*this); }

void KyrSubdArrayIntersectionVertexP::DestroyAll(KyrSubdArrayOccurenceP* replacements) {
  KyrSubdArrayGarbage::DestroyAll(*this, replacements);
}

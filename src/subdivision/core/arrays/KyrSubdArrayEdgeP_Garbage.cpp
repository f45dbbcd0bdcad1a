#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayGarbage.h"
#include "KyrSubdEdge.h"

void KyrSubdArrayEdgeP::DestroyAll(KyrSubdArrayOccurenceP* replacements) {
  KyrSubdArrayGarbage::DestroyAll(*this, replacements);
}

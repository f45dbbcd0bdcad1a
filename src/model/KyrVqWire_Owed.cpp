// Members that the wire's engine steps reach and that are not provided yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingFace.h"

void KyrSubdBoundingFace::IsIntersectedByEdge(KyrSubdEdge*, KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingFace::IsIntersectedByEdge");
}

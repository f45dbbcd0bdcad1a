// Members the absorption of redundant cuttings calls that another step builds.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionVertex.h"

// The parameter stays unnamed because the body never reads it; the macro gets only the qualified
// method name as text, so a rename has to change that string too.
void KyrSubdIntersectionVertex::AbsorbFree(KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::AbsorbFree");
}
void KyrSubdIntersectionVertex::AbsorbRedundantCuttings() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::AbsorbRedundantCuttings");
}
void KyrSubdIntersectionVertex::MergeEdgeLinks(KyrSubdIntersectionVertex*,
                                               KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MergeEdgeLinks");
}
// Neither the vertex nor the int affects what happens here.
void KyrSubdIntersectionVertex::MergeCarrierLinks(KyrSubdIntersectionVertex*, int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::MergeCarrierLinks");
}

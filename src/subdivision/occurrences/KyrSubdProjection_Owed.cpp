// Members of neighbouring classes that the selection of projection solutions calls and that are
// not built yet: each stops at its own name.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"

double KyrSubdBoundingFace::ProjectEdge(KyrSubdBoundingEdge*, const KyrMathDirection*, double) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingFace::ProjectEdge");
}

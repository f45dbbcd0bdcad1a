// Members of neighbouring classes that the selection of projection solutions calls and that are
// not built yet: each stops at its own name.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"

KyrSubdConfusedEdge* KyrSubdConfusedEdge::DuplicateOnEdge(KyrSubdEdge*, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedEdge::DuplicateOnEdge");
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsTransitivelyContainedIn(KyrSubdOccurence*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::IsTransitivelyContainedIn");
}

KyrSubdBoolean KyrSubdIntersectionVertex::IsOnlyTransitivelyContainedIn(KyrSubdOccurence*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::IsOnlyTransitivelyContainedIn");
}

double KyrSubdBoundingFace::ProjectEdge(KyrSubdBoundingEdge*, const KyrMathDirection*, double) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingFace::ProjectEdge");
}

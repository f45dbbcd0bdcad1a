// What an intersection vertex answers about its neighbourhood: the shared extremity of two
// vertices, the limits bounding it on a side, touch-down and point-solution checks.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"

KyrSubdBoundingVertex* KyrSubdIntersectionVertex::FindCommonExtremity(
    KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* w) {
  if (!v || !w || !IsLive(v->GetCarrier()) || !IsLive(w->GetCarrier()))
    KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::FindCommonExtremity");
}

KyrSubdConfusionLimitVertex* KyrSubdIntersectionVertex::SelectCuttings(
    int, KyrSubdArrayIntersectionVertexP*, KyrSubdConfusionLimitVertex**) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::SelectCuttings");
}
void KyrSubdIntersectionVertex::FindCommonCarrierVertex(KyrSubdIntersectionVertex*,
                                                        KyrSubdIntersectionVertex*&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::FindCommonCarrierVertex");
}
int KyrSubdIntersectionVertex::IsFarFromNeighbours(double, KyrSubdOccurence*, KyrSubdOccurence*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::IsFarFromNeighbours");
}
int KyrSubdIntersectionVertex::ValidateTouchDownOnEdge(KyrSubdEdge*, double) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ValidateTouchDown (edge)");
}
int KyrSubdIntersectionVertex::SplitContainerEdges(KyrVqShell*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::SplitContainerEdges");
}
void KyrSubdIntersectionVertex::CreatePointSolutions(KyrSubdOccurence*, KyrSubdIntersectionVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CreatePointSolutions");
}
int KyrSubdIntersectionVertex::ValidatePointSolutions(KyrSubdOccurence*, KyrSubdOccurence*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ValidatePointSolutions");
}

int KyrSubdIntersectionVertex::CheckBoundingLinks(KyrSubdBoundingVertex* bounding,
                                                  KyrSubdEdge* edge) {
  if (!IsLive(bounding) || !IsLive(edge)) KyrSubdBlockThrowInternalError();
  if ((startBounding_ == bounding && endBounding_) || (endBounding_ == bounding && startBounding_))
    return -1;
  if (edge->RetrieveConfusedOccurence())
    KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::ComputeOriVsEdge");
  return CountConfusionLimits() > 0 ? -1 : 1;
}


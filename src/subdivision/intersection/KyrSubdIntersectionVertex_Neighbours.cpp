// What an intersection vertex answers about its neighbourhood: the shared extremity of two
// vertices, the limits bounding it on a side, touch-down and point-solution checks.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"

// The extremity two vertices share: on one carrier, the end that one of their containers is;
// otherwise the common extremity of their carriers, decided by the side of the vertex's single
// confusion limit.
KyrSubdBoundingVertex* KyrSubdIntersectionVertex::FindCommonExtremity(
    KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* w) {
  if (!v || !w) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* carrierV = v->GetCarrier();
  KyrSubdEdge* carrierW = w->GetCarrier();
  if (!IsLive(carrierV) || !IsLive(carrierW)) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration
                        ? configuration->GetOrxLevel("Orx_Versionning_SmartProjection_RI61894")
                        : kKyrOrxNeverReachedVersionLevel;
  if (level >= KyrOrxVersionLevel_SmartProjection_RI61894 && carrierV == carrierW) {
    KyrSubdBoundingVertex* start = carrierV->GetStart();
    KyrSubdBoundingVertex* end = carrierV->GetEnd();
    KyrSubdOccurence* cv = v->container_;
    KyrSubdOccurence* cw = w->container_;
    if (cv != cw && v->GetContainerDimension() != w->GetContainerDimension()) {
      if (start && (cv == start || cw == start)) return start;
      if (end && (cv == end || cw == end)) return end;
    } else if (cv == cw) {
      if (start && cv == start) return start;
      if (end && cv == end) return end;
    }
  }
  KyrSubdBoundingVertex* mine = nullptr;
  KyrSubdBoundingVertex* theirs = nullptr;
  KyrSubdBoundingVertex* myFar = nullptr;
  KyrSubdBoundingVertex* theirFar = nullptr;
  if (!carrierV->HasCommonExtremity(carrierW, &mine, &theirs, &myFar, &theirFar)) return nullptr;
  if (!IsLive(mine) || !IsLive(theirs)) KyrSubdBlockThrowInternalError();
  if (mine->GetClass() != theirs->GetClass()) return nullptr;
  KyrSubdArrayEdgeP mineEdges, theirEdges;
  v->CollectConfusedEdges(&mineEdges);
  w->CollectConfusedEdges(&theirEdges);
  if (mineEdges.GetCount() != 1 || theirEdges.GetCount() != 1 || v->CountConfusionLimits() != 1)
    KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* limit = nullptr;
  for (int corner = 0; corner < 4 && !limit; ++corner) limit = v->GetSetConfusionLimit(corner);
  switch (limit->GetOriVsEdge()) {
    case KyrSubdBooleanTrue:
      return carrierV->GetStart();
    case KyrSubdBooleanFalse:
      return carrierV->GetEnd();
    default:
      KyrSubdBlockThrowInternalError();
  }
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
int KyrSubdIntersectionVertex::ValidateTouchDownOnEdge(KyrSubdEdge* edge, double tolerance) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (!projectionData_) return edge->ComputeMinDistance(this) > tolerance ? 2 : 1;
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ValidateTouchDown (projection target)");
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


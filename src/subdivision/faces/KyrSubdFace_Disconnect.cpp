// The decomposition of a cut face.

#include <unordered_set>

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

int32_t KyrSubdFace::FillDecompositionGraph(KyrSubdGraph&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FillDecompositionGraph");
}

int KyrSubdFace::CloseScarAtConnector(KyrSubdConnector*, KyrSubdBar*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CloseScarAtConnector");
}

KyrSubdFace* KyrSubdFace::FindFutureConfusedFace(KyrSubdFace*, KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FindFutureConfusedFace");
}

KyrSubdFace* KyrSubdFace::FindFutureConfusedFaceByElimination(KyrSubdFace*,
                                                              KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FindFutureConfusedFaceByElimination");
}

// Without a given set, the reference face's own model edges are the set, one entry per bounding
// edge, so that the answer's edge count can be held against it.
KyrSubdFace* KyrSubdFace::FindFaceWithSameEdges(KyrSubdArrayFaceP& candidates,
                                                KyrSubdArrayVqEdgeP* edges) {
  KyrSubdArrayVqEdgeP own;
  if (!edges) {
    KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
      KyrVqEdge* model = edge->GetVqEdge();
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      own.Add(model);
      return false;
    });
    edges = &own;
  }
  for (int i = 0; i < candidates.GetCount(); ++i) {
    KyrSubdFace* candidate = candidates[i];
    if (!candidate) continue;
    bool all = true;
    KyrSubdFaceWalk::ForEachBoundaryEdge(candidate->_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
      all = edges->Find(edge->GetVqEdge()) >= 0;
      return !all;
    });
    if (!all) continue;
    if (candidate->GetNbEdges() != edges->GetCount()) KyrSubdBlockThrowInternalError(0x2000d);
    return candidate;
  }
  return nullptr;
}

void KyrSubdFace::TakeOverConfusedFace() { KYR_NOT_YET_BUILT("KyrSubdFace::TakeOverConfusedFace"); }

void KyrSubdFace::FlattenLoops(KyrSoftwareConfiguration*, KyrSubdFace*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FlattenLoops");
}

void KyrSubdFace::TreatTouchedFullLoops() {
  KYR_NOT_YET_BUILT("KyrSubdFace::TreatTouchedFullLoops");
}

void KyrSubdFace::TreatTouchedFullLoop(KyrVqLoop*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::TreatTouchedFullLoop");
}

int32_t KyrSubdFace::DestroyDegeneratedEdges(KyrSubdArrayEdgeP*, KyrSubdArrayEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::DestroyDegeneratedEdges");
}

void KyrSubdFace::MergeVerticesOfDegeneratedEdges() {
  KYR_NOT_YET_BUILT("KyrSubdFace::MergeVerticesOfDegeneratedEdges");
}

int KyrSubdFace::DetectFlattenedEdges(KyrSubdArrayEdgeP*, KyrListPtrKyrEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::DetectFlattenedEdges");
}

int KyrSubdFace::DetectFlattenedEdgesInHealer(KyrSubdArrayEdgeP*, KyrSubdArrayEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::DetectFlattenedEdgesInHealer");
}

void KyrSubdFace::MergeConfusionLimitVertices() {
  KYR_NOT_YET_BUILT("KyrSubdFace::MergeConfusionLimitVertices");
}

void KyrSubdFace::FlattenMultiConfusedEdges(KyrSubdArrayEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FlattenMultiConfusedEdges");
}

void KyrSubdFace::SplitAlongClosedCutting(KyrSubdGraph&, KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::SplitAlongClosedCutting");
}

int32_t KyrSubdFace::HealerDisconnect(int32_t, KyrSubdArrayOccurenceP*, KyrSubdArrayOccurenceP*,
                                      KyrSubdArrayFaceP*, KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::HealerDisconnect");
}

int KyrSubdFace::FillHealerGraph(KyrSubdGraph**) {
  KYR_NOT_YET_BUILT("KyrSubdFace::FillHealerGraph");
}

// A vertex met twice as the end of a bounding edge is used twice along the boundary.
void KyrSubdFace::RetrieveNonManifoldVertices(KyrSubdArrayVqVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError(0x2000d);
  std::unordered_set<KyrVqVertex*> met;
  bool found = false;
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqCell* cell = end->RetrieveClass();
    KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    if (!met.insert(vertex).second) {
      vertices->FindOrAdd(vertex);
      found = true;
    }
    return false;
  });
  if (found) UpdateFlattened(1);
}

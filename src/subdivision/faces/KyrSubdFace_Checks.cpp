// Self-checks, autochecks and face/face checks.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

int KyrSubdFace::AutocheckDisconnection(KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::AutocheckDisconnection");
}

namespace {
KyrVqVertex* ModelVertexOf(KyrSubdBoundingVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* cell = limit->RetrieveClass();
  KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  return vertex;
}
}  // namespace

void KyrSubdFace::RetrieveCommonEdgesWith(KyrSubdFace* other, KyrSubdArrayVqVertexP& vertices,
                                          KyrSubdArrayVqEdgeP& edges, KyrSubdBoolean stopAtFirst) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    KyrVqVertex* startVertex = ModelVertexOf(start);
    KyrVqVertex* endVertex = ModelVertexOf(end);
    KyrSubdEdge* onOther = nullptr;
    const KyrSubdBoolean shared = other->RetrieveEdgeOnVertex(model, onOther);
    if (shared == KyrSubdBooleanTrue) {
      edges.FindOrAdd(model);
      vertices.FindOrAdd(startVertex);
      vertices.FindOrAdd(endVertex);
      return stopAtFirst == KyrSubdBooleanTrue;
    }
    if (shared != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingVertex* touching = nullptr;
    if (other->RetrieveBoundingEdgeAtVertex(endVertex, touching) == KyrSubdBooleanTrue)
      vertices.FindOrAdd(endVertex);
    return false;
  });
}

KyrSubdBoolean KyrSubdFace::RetrieveEdgeOnVertex(KyrVqEdge* edge, KyrSubdEdge*& occurrence) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  occurrence = nullptr;
  KyrSubdArrayMemEdgeP& occurrences = edge->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* candidate = occurrences[i];
    if (!candidate) KyrSubdBlockThrowInternalError(0x2000d);
    if (candidate->IsEC() != KyrSubdBooleanTrue && candidate->IsCLE() != KyrSubdBooleanTrue)
      continue;
    KyrVqLoop* loop = candidate->ReturnLoop();
    if (loop && loop->GetOwningSubdFace() == this) {
      occurrence = candidate;
      return KyrSubdBooleanTrue;
    }
  }
  return KyrSubdBooleanFalse;
}

// Only end limits are compared: on a closed loop every vertex ends one bounding edge, taken in
// the direction of its edge domain (an edge used backwards by its loop ends at its own start).
KyrSubdBoolean KyrSubdFace::RetrieveBoundingEdgeAtVertex(KyrVqVertex* vertex,
                                                         KyrSubdBoundingVertex*& occurrence) {
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  occurrence = nullptr;
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), start, end);
    if (!IsLive(end)) KyrSubdBlockThrowInternalError(0x2000d);
    if (!IsLive(start)) KyrSubdBlockThrowInternalError(0x2000d);
    if (ModelVertexOf(end) != vertex) return false;
    occurrence = end;
    return true;
  });
  return occurrence ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrSubdFace::RetrieveFreeEdgesAtCommonVertices(KyrSubdFace* a, KyrSubdFace* b,
                                                    KyrSubdArrayVqVertexP& vertices,
                                                    KyrSubdArrayVqEdgeP& edges) {
  if (!IsLive(b)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayBoundingEdgeP first;
  KyrSubdArrayBoundingEdgeP second;
  for (int i = 0; i < vertices.GetCount(); ++i) {
    if (!vertices[i]) KyrSubdBlockThrowInternalError(0x2000d);
    // Each vertex gives the free edges of both faces around it, as their model edges.
    vertices[i]->RetrieveFreeEdges(a, b, &first, &second);
    for (KyrSubdArrayBoundingEdgeP* list : {&first, &second}) {
      for (int k = 0; k < list->GetCount(); ++k) {
        KyrVqEdge* model = (*list)[k] ? (*list)[k]->GetVqEdge() : nullptr;
        if (!model) KyrSubdBlockThrowInternalError();
        edges.Add(model);
      }
      list->Reset();
    }
  }
}

// The loops of a face before and after it is cut: edges whose two ends became one model vertex,
// or that shrank below the factory resolution, leave the loops; the loops are then flattened.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kHomogenizeCuttingsName = "Orx_Versionning_Posage_HomogenizeCuttings";

KyrVqLoop* LoopOf(KyrVqDomain* domain) { return domain ? domain->CastToLoop() : nullptr; }

KyrVqVertex* ModelVertexOf(KyrSubdVertex* vertex) {
  KyrVqCell* cell = vertex ? vertex->GetClass() : nullptr;
  return cell ? cell->CastToVertex() : nullptr;
}

// Calls `visit` on each bounding edge of `loop` in loop order, each edge with its next one.
template <class Visit>
void WalkLoop(KyrVqLoop* loop, Visit visit) {
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(edge);
    visit(edge);
    edge = next;
    if (edge == first) break;
  }
}

}  // namespace

void KyrSubdFace::FlattenLoops(KyrSoftwareConfiguration* configuration, KyrSubdFace* reference) {
  if (_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) loop->Flatten(configuration, reference);
}

// The two ends of a loop edge that lies within the resolution become one model vertex, unless
// either is frozen: the later passes then see the edge as degenerate.
void KyrSubdFace::MergeVerticesOfDegeneratedEdges() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop) continue;
    WalkLoop(loop, [&](KyrSubdBoundingEdge* edge) {
      KyrVqVertex* a = ModelVertexOf(edge->GetStart());
      KyrVqVertex* b = ModelVertexOf(edge->GetEnd());
      if (a == b) return;
      if (edge->EliminateDegeneratedEdge(resolution) != KyrSubdStatusReplaced) return;
      if (!a || !b || a->IsFrozen() || b->IsFrozen()) return;
      a->Merge(b, parameters->_SoftwareConfiguration);
    });
  }
}

// Loops are walked from the last one; an edge with two model vertices stays (and is noted at a
// multi-confused end), an edge whose ends are one model vertex asks whether it is degenerate.
int32_t KyrSubdFace::DestroyDegeneratedEdges(KyrSubdArrayEdgeP* kept,
                                             KyrSubdArrayEdgeP* multiConfused) {
  if (!kept || !multiConfused) KyrSubdBlockThrowInternalError();
  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();
  if (_Flattened > 128) KyrSubdBlockThrowInternalError();
  int32_t destroyed = 0;
  for (int i = _FaceDomains.Size() - 1; i >= 0; --i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop) continue;
    WalkLoop(loop, [&](KyrSubdBoundingEdge* edge) {
      KyrSubdBoundingVertex* start = edge->GetStart();
      KyrSubdBoundingVertex* end = edge->GetEnd();
      if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
      KyrVqVertex* s = ModelVertexOf(start);
      KyrVqVertex* t = ModelVertexOf(end);
      if (s != t) {
        if (start->IsMultiConfused() == KyrSubdBooleanTrue ||
            end->IsMultiConfused() == KyrSubdBooleanTrue)
          multiConfused->Add(edge);
        kept->Add(edge);
        return;
      }
      const KyrSubdStatus answer = edge->EliminateDegeneratedEdge();
      if (answer == KyrSubdStatusKept) {
        kept->Add(edge);
        return;
      }
      if (answer != KyrSubdStatusReplaced) KyrSubdBlockThrowInternalError();
      KYR_NOT_YET_BUILT("KyrSubdFace::DestroyDegeneratedEdges (a degenerate edge)");
    });
  }
  return destroyed;
}

// A flattened face loses its degenerate edges, then the edges flattened on each other at its
// multi-confused vertices are paired; when a vertex had to be duplicated the loops changed and
// their edges are read again before the multi-confused edges are flattened.
void KyrSubdFace::FlattenTreatment(KyrSubdArrayVqEdgeP* modelEdges) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel(kHomogenizeCuttingsName) : 0;
  const int kind = static_cast<int>(parameters->_OperationType);
  if (_Flattened == 0) return;
  KyrSubdArrayEdgeP kept(10), multiConfused(10);
  if (level >= KyrOrxVersionLevel_Boolean_IncompatibilityInRelimitation_IE_CE)
    MergeConfusionLimitVertices();
  DestroyDegeneratedEdges(&kept, &multiConfused);
  int duplicated = -1;
  if (kind != 8) {
    // The detection keeps its model edges as platform edges; the caller's list is not carried
    // over yet.
    if (modelEdges) KYR_NOT_YET_BUILT("KyrSubdFace::FlattenTreatment (a model-edge list)");
    duplicated = DetectFlattenedEdges(&multiConfused, nullptr);
  } else if (IsFS() == KyrSubdBooleanTrue) {
    duplicated = DetectFlattenedEdgesInHealer(&multiConfused, &kept);
  } else if (IsCF() == KyrSubdBooleanTrue) {
    duplicated = DetectFlattenedEdges(&multiConfused, nullptr);
    KYR_NOT_YET_BUILT("KyrSubdConfusedFace::ClearFlattenedWhenDegenerated");
  }
  if (duplicated == 1) {
    kept.RemoveAllFrom(0);
    KyrSubdArrayBoundingEdgeP edges(10);
    ComputeEdges(edges);
    for (int i = 0; i < edges.GetCount(); ++i) kept.Add(edges[i]);
  }
  FlattenMultiConfusedEdges(&kept);
}

// The loops of a face before and after it is cut: edges whose two ends became one model vertex,
// or that shrank below the factory resolution, leave the loops; the loops are then flattened.

#include <algorithm>
#include <vector>

#include "KyrError.h"
#include "KyrEdge.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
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
// multi-confused end), an edge whose ends are one model vertex asks whether it is degenerate and
// dies with the other occurrences of its model edge. A loop's first edge dies only after the
// walk of its loop, which it bounds.
int32_t KyrSubdFace::DestroyDegeneratedEdges(KyrSubdArrayEdgeP* kept,
                                             KyrSubdArrayEdgeP* multiConfused) {
  if (!kept || !multiConfused) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  if (_Flattened > 128) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel(kHomogenizeCuttingsName) : 0;
  const int kind = static_cast<int>(parameters->_OperationType);
  std::vector<KyrVqVertex*> atMultiConfused;
  auto noteVertex = [&](KyrVqVertex* vertex) {
    if (std::find(atMultiConfused.begin(), atMultiConfused.end(), vertex) ==
        atMultiConfused.end())
      atMultiConfused.push_back(vertex);
  };
  // The other occurrences of the degenerate edge's model edge that die with it.
  auto partnersOf = [&](KyrSubdBoundingEdge* edge) {
    std::vector<KyrSubdEdge*> partners;
    if (level < KyrOrxVersionLevel_Boolean_EdgeDegeneration) {
      if (edge->IsEC() == KyrSubdBooleanTrue && _ConfusedFace)
        KYR_NOT_YET_BUILT(
            "KyrSubdFace::DestroyDegeneratedEdges (partners across the confused face)");
      return partners;
    }
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) {
      if (edge->IsCLE() == KyrSubdBooleanTrue &&
          level >= KyrOrxVersionLevel_Boolean_DestroyDegenerated)
        KYR_NOT_YET_BUILT(
            "KyrSubdFace::DestroyDegeneratedEdges (partners of a confusion-limit edge)");
      return partners;
    }
    KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
    for (int j = 0; j < occurrences.GetCount(); ++j) {
      KyrSubdEdge* other = occurrences[j];
      if (!other || other == edge) continue;
      if (other->IsIE() == KyrSubdBooleanTrue) {
        KyrSubdOccurence* confused = other->RetrieveConfusedOccurence();
        if (confused && confused->IsCE() != KyrSubdBooleanTrue) continue;
      }
      partners.push_back(other);
    }
    return partners;
  };
  // The degenerate edge and its partners die; the face's flattened count drops by one.
  int32_t destroyed = 0;
  auto destroy = [&](KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge* next, KyrVqVertex* s) {
    if (_Flattened > 0) --_Flattened;
    const std::vector<KyrSubdEdge*> partners = partnersOf(edge);
    const bool early = level >= KyrOrxVersionLevel_Boolean_DestroyDegenerated;
    if (early) {
      edge->MarkEdgesAdjoiningDegenerateEdgeToHomogenize();
      edge->DestroyDegeneratedEdge(nullptr);
    }
    try {
      for (KyrSubdEdge* partner : partners) {
        if (!IsLive(partner) || partner == next) continue;
        KyrSubdBoundingVertex* ps = partner->GetStart();
        KyrSubdBoundingVertex* pe = partner->GetEnd();
        if (!IsLive(ps) || !IsLive(pe)) KyrSubdBlockThrowInternalError();
        if (ps->IsMultiConfused() == KyrSubdBooleanTrue ||
            pe->IsMultiConfused() == KyrSubdBooleanTrue)
          noteVertex(s);
        partner->MarkEdgesAdjoiningDegenerateEdgeToHomogenize();
        partner->DestroyDegeneratedEdge(nullptr);
        if (partner->IsCE() == KyrSubdBooleanTrue &&
            level >= KyrOrxVersionLevel_Boolean_EdgeDegeneration)
          partner->Isolate();
        KyrSubdOccurence* dead = partner;
        AddInGlobalGarbageCollectorOrDelete(dead);
      }
    } catch (KyrError& error) {
      // From the level of the early destruction a partner that cannot die is left alone.
      if (!early || KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
    }
    if (!early) edge->DestroyDegeneratedEdge(nullptr);
    KyrSubdOccurence* dead = edge;
    AddInGlobalGarbageCollectorOrDelete(dead);
    ++destroyed;
  };
  for (int i = _FaceDomains.Size() - 1; i >= 0; --i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    KyrSubdBoundingEdge* firstDegenerate = nullptr;
    KyrVqVertex* firstVertex = nullptr;
    const int count = loop->GetNbEdges();
    int walked = 0;
    for (KyrSubdBoundingEdge* edge = first; edge && walked <= count; ++walked) {
      KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(edge);
      KyrSubdBoundingVertex* start = edge->GetStart();
      KyrSubdBoundingVertex* end = edge->GetEnd();
      if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
      KyrVqVertex* s = ModelVertexOf(start);
      KyrVqVertex* t = ModelVertexOf(end);
      const bool multi = start->IsMultiConfused() == KyrSubdBooleanTrue ||
                         end->IsMultiConfused() == KyrSubdBooleanTrue;
      if (s != t) {
        if (multi) multiConfused->Add(edge);
        kept->Add(edge);
      } else {
        const KyrSubdStatus answer = edge->EliminateDegeneratedEdge();
        if (answer == KyrSubdStatusKept) {
          kept->Add(edge);
        } else if (answer != KyrSubdStatusReplaced) {
          KyrSubdBlockThrowInternalError();
        } else {
          if (next == edge && level < KyrOrxVersionLevel_Boolean_EdgeDegeneration && kind != 8)
            KyrSubdBlockThrowInternalError();
          if (multi) noteVertex(s);
          if (edge == first) {
            firstDegenerate = edge;
            firstVertex = s;
          } else {
            destroy(edge, next, s);
          }
        }
      }
      // The walk ends back at the loop's first edge, read again in case a partner took it.
      if (!IsLive(first)) first = loop->GetFirstEdge();
      if (next == edge || !IsLive(next)) break;
      edge = next;
      if (edge == first) break;
    }
    if (firstDegenerate && IsLive(firstDegenerate)) {
      KyrSubdEdgeCurve* curve = firstDegenerate->CastToEdgeCurve();
      // Across a confused face the first edge's removal may need a deletion item.
      if (curve && _ConfusedFace && parameters->_Journal && firstDegenerate->GetVqEdge())
        KYR_NOT_YET_BUILT("KyrSubdFace::DestroyDegeneratedEdges (deletion item of a first edge)");
      KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(firstDegenerate);
      destroy(firstDegenerate, next == firstDegenerate ? nullptr : next, firstVertex);
    }
  }
  if (level >= KyrOrxVersionLevel_Boolean_FlattenExtend && multiConfused->GetCount() > 0)
    KYR_NOT_YET_BUILT("KyrSubdFace::DestroyDegeneratedEdges (flattened extension)");
  // The vertices of multi-confused degenerate edges drop their twins once nothing cuts them.
  for (KyrVqVertex* vertex : atMultiConfused) {
    KyrSubdArrayVqEdgeP incident;
    vertex->RetrieveIncidentCuttingOrTwinEdges(&incident);
    if (incident.GetCount() == 0) vertex->CleanTwin(nullptr);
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
    // The detection keeps its model edges as platform edges: the caller's list receives their
    // model edges, each once.
    KyrListPtrKyrEdge found;
    duplicated = DetectFlattenedEdges(&multiConfused, modelEdges ? &found : nullptr);
    for (int i = 1; modelEdges && i <= found.Size(); ++i) {
      KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(found[i]);
      KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
      if (!edge) KyrSubdBlockThrowInternalError();
      modelEdges->FindOrAdd(edge);
    }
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

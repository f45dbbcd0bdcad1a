// The loops of a face before and after it is cut: edges whose two ends became one model vertex,
// or that shrank below the factory resolution, leave the loops; the loops are then flattened.

#include <algorithm>
#include <vector>

#include "KyrError.h"
#include "KyrListTypes.h"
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
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFace.h"
#include "KyrOrxJournalList.h"
#include "KyrIOrxObject.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrReadOnce.h"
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

// The level up to which two successive degenerate limit edges of one model edge unlink the
// next one's intersection edges: the override of "Compatible_KeepInterOnDegenerated", else none.
int KeepIntersectionLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_KeepInterOnDegenerated");
    return forced != -2 ? forced : 32000;
  });
}

// The model vertices of the two ends of `edge` (null when an end or its class is missing).
void EndsOf(KyrSubdBoundingEdge* edge, KyrVqVertex*& start, KyrVqVertex*& end) {
  start = ModelVertexOf(edge->GetStart());
  end = ModelVertexOf(edge->GetEnd());
}

// An intersection vertex that a trial intersection left free, held by no container, dies.
void DropFreeVertex(KyrSubdIntersectionVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex) || vertex->GetContainer() ||
      KyrSubdIntersectionVertexIsFree(vertex) != KyrSubdBooleanTrue)
    return;
  vertex->Isolate();
  KyrSubdOccurence* dead = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// A multi-confused edge draws in its neighbour along the loop when both run between the same
// two model vertices and lie on each other: their trial intersection gives one confusion. What
// the trial made is taken away again.
void ExtendFlattenedEdges(KyrSubdArrayEdgeP* multiConfused) {
  if (!multiConfused) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < multiConfused->GetCount(); ++i) {
    KyrSubdEdge* entry = (*multiConfused)[i];
    KyrSubdBoundingEdge* edge = entry ? entry->CastToBoundingEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrVqVertex* s = nullptr;
    KyrVqVertex* t = nullptr;
    EndsOf(edge, s, t);
    KyrSubdBoundingEdge* previous = edge->GetPreviousInEdgeDomain();
    KyrSubdBoundingEdge* next = edge->GetNextInEdgeDomain();
    KyrSubdBoundingEdge* neighbour = nullptr;
    for (KyrSubdBoundingEdge* candidate : {previous, next}) {
      if (neighbour || !KyrSubdOccurence::IsLive(candidate) || candidate == edge) continue;
      KyrVqVertex* a = nullptr;
      KyrVqVertex* b = nullptr;
      EndsOf(candidate, a, b);
      if (a && b && a != b && ((a == s && b == t) || (a == t && b == s))) neighbour = candidate;
      if (previous == next) break;
    }
    if (!neighbour || multiConfused->Find(neighbour) >= 0) continue;
    KyrSubdBoundingBox* theirs = neighbour->CalculateBoxOnSupport();
    KyrSubdBoundingBox* mine = edge->CalculateBoxOnSupport();
    if (!theirs || !mine) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP found(2);
    neighbour->Manage2DGeometricIntersection(edge, theirs, mine, found);
    if (found.GetCount() == 1) multiConfused->Add(neighbour);
    for (int k = 0; k < found.GetCount(); ++k) {
      KyrSubdOccurence* made = found[k];
      if (!made || !KyrSubdOccurence::IsLive(made)) continue;
      if (KyrSubdIntersectionVertex* vertex = made->CastToIntersectionVertex()) {
        DropFreeVertex(vertex);
      } else if (KyrSubdConfusedEdge* confused = made->CastToConfusedEdge()) {
        // The confusion takes its partner on the other edge with it, and its limit vertices
        // when they are left free without container.
        confused->Destroy(nullptr);
        KyrSubdOccurence* dead = confused;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      }
    }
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
  // The other occurrences of the degenerate edge's model edge that die with it. Below the level
  // of the edge degeneration only an edge curve of a face with a confused partner has some: the
  // edge facing it across that partner, or later every other edge curve of its model edge.
  KyrVqCell* confusedCell = _ConfusedFace ? _ConfusedFace->GetClass() : nullptr;
  auto* acrossConfused = dynamic_cast<KyrVqTopology*>(confusedCell);
  auto partnersOf = [&](KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge* next) {
    std::vector<KyrSubdEdge*> partners;
    if (level < KyrOrxVersionLevel_Boolean_EdgeDegeneration) {
      if (edge->IsEC() != KyrSubdBooleanTrue || !_ConfusedFace) return partners;
      if (level < KyrOrxVersionLevel_Fillet_DegeneratedEdge) {
        if (KyrSubdEdge* adjacent = edge->GetAdjacentEdge(acrossConfused, 1))
          partners.push_back(adjacent);
        return partners;
      }
      KyrVqEdge* model = edge->GetVqEdge();
      KyrSubdArrayMemEdgeP* uses = model ? &model->GetSubdEdges() : nullptr;
      for (int j = 0; uses && j < uses->GetCount(); ++j) {
        KyrSubdEdge* other = (*uses)[j];
        if (other && other != edge && other->IsEC() == KyrSubdBooleanTrue)
          partners.push_back(other);
      }
      return partners;
    }
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model && edge->IsCLE() == KyrSubdBooleanTrue &&
        level >= KyrOrxVersionLevel_Boolean_DestroyDegenerated) {
      // A limit edge without model edge stands for its intersection edge's.
      auto* limit = dynamic_cast<KyrSubdConfusionLimitEdge*>(edge);
      KyrSubdIntersectionEdge* partner = limit ? limit->GetLimit() : nullptr;
      model = partner ? partner->GetVqEdge() : nullptr;
      auto* nextLimit = next ? dynamic_cast<KyrSubdConfusionLimitEdge*>(next) : nullptr;
      KyrSubdIntersectionEdge* nextPartner = nextLimit ? nextLimit->GetLimit() : nullptr;
      // Two successive degenerate limits on one model edge: the next one's intersection edge
      // forgets its own partner, which would otherwise outlive it.
      if (model && nextPartner && next->IsCLE() == KyrSubdBooleanTrue &&
          level >= KyrOrxVersionLevel_Boolean_SuccessiveDenegerateOnConfusedFace &&
          level < KeepIntersectionLevel() && nextPartner->GetVqEdge() == model) {
        if (KyrSubdIntersectionEdge* inter = nextPartner->GetInter()) inter->SetInter(nullptr);
        nextPartner->SetInter(nullptr);
      }
    }
    if (!model) return partners;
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
    const std::vector<KyrSubdEdge*> partners = partnersOf(edge, next);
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
      // A first edge that faces nothing across the confused partner leaves the journal as a
      // deleted model edge.
      KyrVqEdge* model = firstDegenerate->GetVqEdge();
      if (curve && _ConfusedFace && parameters->_Journal && parameters->_EdgeReportingMode == 1 &&
          model && !curve->GetAdjacentEdge(acrossConfused, 1)) {
        if (KyrIOrxObject* geometry = static_cast<KyrIOrxObject*>(model->GetInterface())) {
          KyrListPtrKyrIOrxObject deleted;
          deleted.Append(geometry);
          parameters->_Journal->ReportDeletion(deleted);
        }
      }
      KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(firstDegenerate);
      destroy(firstDegenerate, next == firstDegenerate ? nullptr : next, firstVertex);
    }
  }
  if (level >= KyrOrxVersionLevel_Boolean_FlattenExtend) ExtendFlattenedEdges(multiConfused);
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
    duplicated = DetectFlattenedEdges(&multiConfused, modelEdges);
  } else if (IsFS() == KyrSubdBooleanTrue) {
    duplicated = DetectFlattenedEdgesInHealer(&multiConfused, &kept);
  } else if (IsCF() == KyrSubdBooleanTrue) {
    duplicated = DetectFlattenedEdges(&multiConfused, nullptr);
    auto* confused = dynamic_cast<KyrSubdConfusedFace*>(this);
    if (!confused) KyrSubdBlockThrowInternalError();
    confused->ClearFlattenedWhenDegenerated();
  }
  if (duplicated == 1) {
    kept.RemoveAllFrom(0);
    KyrSubdArrayBoundingEdgeP edges(10);
    ComputeEdges(edges);
    for (int i = 0; i < edges.GetCount(); ++i) kept.Add(edges[i]);
  }
  FlattenMultiConfusedEdges(&kept);
}

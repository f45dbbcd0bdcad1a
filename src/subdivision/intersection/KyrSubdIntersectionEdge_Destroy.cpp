// The end of an intersection edge together with what hangs on it: its linked edge, its left and
// right edges, its confused edge, its projected sources and the intersection vertices at its
// ends that nothing else holds.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectionData.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

void DestroyAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// The loop of the last confusion limit present of `edge` (LL, LR, RL, RR), null without limit
// or without `edge`.
KyrVqLoop* LastLimitLoop(KyrSubdIntersectionEdge* edge) {
  KyrSubdConfusionLimitEdge* limit = nullptr;
  if (!edge || edge->GetAnyConfusionLimit(&limit) != KyrSubdBooleanTrue || !limit) return nullptr;
  return limit->ReturnLoop();
}

// Whether the edges recorded at the model vertex of `vertex` run in no loop other than `first`
// and `second`; while `second` is empty the first other loop met takes its place (and keeps it
// for the next vertex).
bool LoopsStayWithin(KyrSubdIntersectionVertex* vertex, KyrVqLoop* first, KyrVqLoop*& second) {
  KyrVqVertex* model = vertex->GetVqVertex();
  if (!model) return true;
  KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    KyrSubdBoundingVertex* bounding = occurrence ? occurrence->CastToBoundingVertex() : nullptr;
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    KyrVqLoop* loop = edge ? edge->ReturnLoop() : nullptr;
    if (!loop || loop == first || loop == second) continue;
    if (second) return false;
    second = loop;
  }
  return true;
}

// The engine edge `vertex` lies on: its container edge, or the edge of the bounding vertex it is
// placed at; null otherwise.
KyrSubdEdge* EdgeUnder(KyrSubdIntersectionVertex* vertex) {
  KyrSubdOccurence* container = vertex->GetContainer();
  if (!container) return nullptr;
  if (KyrSubdEdge* edge = container->CastToEdge()) return edge;
  KyrSubdBoundingVertex* bounding = container->CastToBoundingVertex();
  return bounding ? bounding->GetEdge() : nullptr;
}

// Whether a member of the report ring of `vertex` cuts another use of the model edge `vertex`
// cuts (the two uses of a seam): the cuts of one model edge must stay the same on all its uses,
// so a vertex whose mate stays on the other use is held by that mate.
bool MateCutsAnotherUse(KyrSubdIntersectionVertex* vertex) {
  KyrSubdEdge* own = EdgeUnder(vertex);
  KyrVqEdge* model = own ? own->GetVqEdge() : nullptr;
  if (!model) return false;
  for (KyrSubdIntersectionVertex* mate = vertex->GetReport(); mate && mate != vertex;
       mate = mate->GetReport()) {
    if (!KyrSubdOccurence::IsLive(mate)) continue;
    KyrSubdEdge* other = EdgeUnder(mate);
    if (other && other != own && other->GetVqEdge() == model) return true;
  }
  return false;
}

// Whether the end intersection vertex `vertex` is held by nothing else once its edge is gone.
bool EndVertexIsFree(KyrSubdIntersectionVertex* vertex, bool edgeHadLimits, KyrVqLoop* first,
                     KyrVqLoop*& second) {
  if (vertex->GetBoundingLink(1) || vertex->GetBoundingLink(-1)) return false;
  if (vertex->HasConfusionLimit() == KyrSubdBooleanTrue) return false;
  if (!KyrSubdOccurence::IsLive(vertex)) return false;
  if (MateCutsAnotherUse(vertex)) return false;
  if (edgeHadLimits && !LoopsStayWithin(vertex, first, second)) return false;
  return true;
}

}  // namespace

void KyrSubdIntersectionEdge::Destroy(KyrSubdArrayOccurenceP* occurrences) {
  const bool hadLimits = HasConfusionLimit() == KyrSubdBooleanTrue;
  KyrVqLoop* ownLoop = LastLimitLoop(this);
  KyrVqLoop* linkedLoop = LastLimitLoop(_Inter);
  // An end vertex the caller lists already is one it keeps (a relimitation lists there what it
  // kept, among it the vertex the dissolution of a piece before this one handed on).
  auto listed = [occurrences](KyrSubdBoundingVertex* end) {
    KyrSubdIntersectionVertex* vertex = end ? end->GetTwinInter() : nullptr;
    return occurrences && vertex && occurrences->Find(vertex) >= 0;
  };
  const bool firstListed = listed(GetStart());
  const bool secondListed = listed(GetEnd());
  if (occurrences) CleanEndVertices(occurrences);

  KyrSubdIntersectionVertex* first = GetStart() ? GetStart()->GetTwinInter() : nullptr;
  KyrSubdIntersectionVertex* second = GetEnd() ? GetEnd()->GetTwinInter() : nullptr;

  if (KyrSubdIntersectionEdge* linked = _Inter) {
    if (occurrences) {
      const int k = occurrences->Find(linked);
      if (k >= 0) occurrences->RemoveByIndex(k);
    }
    linked->SetInter(nullptr);
    SetInter(nullptr);
    DestroyAndCollect(linked);
  }

  for (KyrSubdEdge** side : {&_Left, &_Right}) {
    KyrSubdEdge* neighbour = *side;
    if (!neighbour) continue;
    if (neighbour->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    *side = nullptr;
    neighbour->SetInter(nullptr);
    if (!neighbour->RetrieveEdgeDomain()) DestroyAndCollect(neighbour);
  }

  if (KyrSubdEdge* confused = GetConfusedEdge()) {
    if (confused->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    UnlinkConfusedEdge();
    if (confused->IsEC() != KyrSubdBooleanTrue) DestroyAndCollect(confused);
  }

  if (_ProjectionSources) {
    for (int i = 0; i < _ProjectionSources->GetCount(); ++i) {
      KyrSubdProjectionData* record = (*_ProjectionSources)[i];
      if (!record) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* source = record->GetConfusedEdge();
      if (!source) KyrSubdBlockThrowInternalError();
      if (KyrSubdConfusedEdge* zone = source->CastToConfusedEdge())
        if (zone->GetProjectionResult() == this) zone->SetProjectionResult(nullptr);
      DestroyAndCollect(source);
      delete record;
    }
    _ProjectionSources->RemoveAllFrom(0);
  }

  Isolate();

  // An end vertex shared by both ends is looked at once. A freed end vertex goes to the garbage
  // and leaves the reports (the cleaning of the ends may have put it there), like the linked
  // edge: the caller must not take a collected vertex for one that stays. An end vertex the
  // caller listed before the destruction stays, whatever else holds it: the caller holds it.
  for (KyrSubdIntersectionVertex* vertex : {first, second == first ? nullptr : second}) {
    if (!vertex || !EndVertexIsFree(vertex, hadLimits, ownLoop, linkedLoop)) continue;
    if (vertex == first ? firstListed : secondListed) continue;
    if (occurrences) {
      const int k = occurrences->Find(vertex);
      if (k >= 0) occurrences->RemoveByIndex(k);
    }
    vertex->Isolate();
    KyrSubdOccurence* collected = vertex;
    AddInGlobalGarbageCollectorOrDelete(collected);
  }
}

void KyrSubdIntersectionEdge::CleanEndVertices(KyrSubdArrayOccurenceP* reports) {
  if (!reports) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!start) KyrSubdBlockThrowInternalError();
  KyrVqVertex* startModel = start->GetVqVertex();
  KyrVqVertex* endModel = end ? end->GetVqVertex() : nullptr;
  if (!startModel || (end && !endModel)) KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = GetVqEdge();
  auto addOnce = [reports](KyrSubdOccurence* occurrence) {
    if (reports->Find(occurrence) < 0) reports->Add(occurrence);
  };
  // A multi-confused start whose model vertex is not the end's loses its use on the model edge.
  auto cleanIsolatedStart = [&]() {
    if (startModel != endModel && start->IsMultiConfused() == KyrSubdBooleanTrue)
      startModel->CleanIsolatedVertex(model);
  };
  if (_Inter) {
    if (KyrSubdIntersectionVertex* report = start->GetTwinInter())
      addOnce(report);
    else
      cleanIsolatedStart();
    if (KyrSubdIntersectionVertex* report = end ? end->GetTwinInter() : nullptr) {
      addOnce(report);
      return;
    }
  } else if (_ProjectionSources && _ProjectionSources->GetCount() > 0) {
    cleanIsolatedStart();
  }
  if (end && end->IsMultiConfused() == KyrSubdBooleanTrue) endModel->CleanIsolatedVertex(model);
}

// ---- Containment -------------------------------------------------------------------------------

void KyrSubdIntersectionEdge::ChangeContainerOfContent(KyrSubdOccurence* oldContainer,
                                                       KyrSubdOccurence* newContainer,
                                                       int dimension) {
  if (dimension != _ContainerDimension || _Container != oldContainer || !newContainer ||
      !oldContainer)
    KyrSubdBlockThrowInternalError();
  if (IsContainedInSomeDimContents() == 0) KyrSubdBlockThrowInternalError();
  _Container = newContainer;
}

// ---- Limits and linked edge left over ----------------------------------------------------------

void KyrSubdIntersectionEdge::DestroyIsolatedCLEAndIE() {
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RL, RR}) {
    if (!limit) continue;
    KyrSubdEdge* edge = limit;
    if (edge->RetrieveEdgeDomain()) continue;
    // The limit's own isolation takes it out of its corner.
    KyrSubdOccurence* collected = edge;
    collected->Isolate();
    AddInGlobalGarbageCollectorOrDelete(collected);
  }
  KyrSubdIntersectionEdge* linked = _Inter;
  if (linked && linked->GetMultiConfused() == KyrSubdBooleanTrue && !linked->GetConfusedEdge() &&
      !linked->GetContainer()) {
    KyrSubdOccurence* collected = linked;
    collected->Isolate();
    AddInGlobalGarbageCollectorOrDelete(collected);
  }
}

// ---- Removal with the linked edges -------------------------------------------------------------

namespace {

// Whether the confused edge of `edge` is a confused edge with reports.
bool HasRingedConfusedEdge(KyrSubdIntersectionEdge* edge) {
  KyrSubdEdge* confused = edge->GetConfusedEdge();
  return confused && confused->IsCE() == KyrSubdBooleanTrue &&
         static_cast<KyrSubdConfusedEdge*>(confused)->GetReport() != nullptr;
}

// The end intersection vertices `first` and `second` go when no edge and no limit holds them;
// one vertex at both ends is looked at once.
void CollectFreeEnds(KyrSubdIntersectionVertex* first, KyrSubdIntersectionVertex* second) {
  for (KyrSubdIntersectionVertex* vertex : {first, second == first ? nullptr : second}) {
    if (!vertex || !KyrSubdOccurence::IsLive(vertex)) continue;
    if (vertex->GetBoundingLink(1) || vertex->GetBoundingLink(-1)) continue;
    if (vertex->HasConfusionLimit() == KyrSubdBooleanTrue) continue;
    vertex->Isolate();
    KyrSubdOccurence* collected = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
}

}  // namespace

void KyrSubdIntersectionEdge::DestroyWithLinked(KyrSubdArrayOccurenceP* removed) {
  for (KyrSubdEdge* side : {_Left, _Right})
    if (side && IsLive(side)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* first = GetStart() ? GetStart()->GetTwinInter() : nullptr;
  KyrSubdIntersectionVertex* second = GetEnd() ? GetEnd()->GetTwinInter() : nullptr;
  if (KyrSubdIntersectionEdge* linked = _Inter) {
    const bool ringed = HasRingedConfusedEdge(linked);
    linked->SetInter(nullptr);
    SetInter(nullptr);
    if (!(ringed && linked->HasConfusionLimit() == KyrSubdBooleanTrue)) {
      if (ringed) linked->UnlinkConfusedEdge();
      linked->DestroyWithLinked(removed);
      KyrSubdOccurence* collected = linked;
      AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
  if (KyrSubdEdge* confused = GetConfusedEdge()) {
    if (confused->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    UnlinkConfusedEdge();
    DestroyAndCollect(confused);
  }
  Isolate();
  CollectFreeEnds(first, second);
  if (removed) removed->Remove(this);
}

KyrSubdStatus KyrSubdIntersectionEdge::RemoveWithLinked(KyrSubdArrayOccurenceP* removed,
                                                        int value) {
  for (KyrSubdEdge* side : {_Left, _Right})
    if (side && IsLive(side)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* linked = _Inter;
  if (linked && linked->GetConfusedEdge() && !HasRingedConfusedEdge(linked))
    return KyrSubdStatusKept;
  KyrSubdIntersectionVertex* first = GetStart() ? GetStart()->GetTwinInter() : nullptr;
  KyrSubdIntersectionVertex* second = GetEnd() ? GetEnd()->GetTwinInter() : nullptr;
  if (linked) {
    const bool ringed = HasRingedConfusedEdge(linked);
    linked->SetInter(nullptr);
    SetInter(nullptr);
    if (!(ringed && linked->HasConfusionLimit() == KyrSubdBooleanTrue)) {
      if (ringed) linked->UnlinkConfusedEdge();
      if (linked->RemoveWithLinked(removed, value) == KyrSubdStatusReplaced) {
        KyrSubdOccurence* collected = linked;
        AddInGlobalGarbageCollectorOrDelete(collected);
      }
    }
  }
  if (KyrSubdEdge* confused = GetConfusedEdge()) {
    if (confused->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    UnlinkConfusedEdge();
  }
  Isolate();
  CollectFreeEnds(first, second);
  if (removed) removed->Remove(this);
  return KyrSubdStatusReplaced;
}

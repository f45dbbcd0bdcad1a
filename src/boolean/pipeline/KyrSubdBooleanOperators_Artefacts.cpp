// The removal of the artefact edges of a compatible operation: intersection edges, edge curves
// of a twin pair and confused edges that bound nothing once the operands are merged.

#include <mutex>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

// The level from which the simple artefacts are looked for: the boolean override of
// "Compatible_SimpleArtefact" when one is set (read once per process), else its constant.
int SimpleArtefactThreshold() {
  static int level = -2;
  static std::once_flag once;
  std::call_once(once, [] { level = Get_BOO_Versionning_OrxLevel("Compatible_SimpleArtefact"); });
  return level != -2 ? level : KyrOrxVersionLevel_Compatible_SimpleArtefact;
}

// Hands `occurrence` to the session's garbage collector (or deletes it outside one).
void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* held = occurrence;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(held);
}

// Destroys a live `occurrence`, its freed vertices going into `freed`, and collects it.
void DestroyAndCollect(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& freed) {
  if (!KyrSubdOccurence::IsLive(occurrence)) return;
  occurrence->Destroy(&freed);
  Collect(occurrence);
}

// Destroys and collects the live confused edges of `multi` and empties it.
void ReleaseMultiConfused(KyrSubdArrayConfusedEdgeP& multi) {
  for (int i = 0; i < multi.GetCount(); ++i) {
    KyrSubdConfusedEdge* edge = multi[i];
    if (!KyrSubdOccurence::IsLive(edge)) continue;
    edge->Destroy(nullptr);
    Collect(edge);
  }
  multi.RemoveAllFrom(0);
}

// Keeps model cells referenced (through their interface objects) while the removal of one
// artefact reads them: the model edge of an intersection edge goes when its last engine edge
// goes. A frozen cell is not referenced: nothing here releases it.
class HeldCells {
 public:
  HeldCells() = default;
  HeldCells(const HeldCells&) = delete;
  HeldCells& operator=(const HeldCells&) = delete;
  void Hold(KyrVqCell* cell) {
    KyrIOrxObject* itf = cell && !cell->IsFrozen() ? cell->GetInterface() : nullptr;
    if (!itf) return;
    itf->AddRef();
    held_.push_back(itf);
  }
  ~HeldCells() {
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) (*it)->Release();
  }

 private:
  std::vector<KyrIOrxObject*> held_;
};

// The alternative evaluation of a vertex's twin data: the form that answers without unlinking
// the twin data of the bounding vertices it meets (the evaluation of the other end of the same
// model vertex unlinked them already).
int EvaluateTwinDataAlt(KyrSubdBoundingVertex* vertex, KyrVqEdge* edge, int& sign) {
  return vertex->EvaluateTwinClassForCleaner(edge, sign);
}

// Evaluates the twin data of both ends `start` and `end` of a closed edge for `edge`: the end
// with the plain evaluation when the start's sign is -1, with the alternative one when it is 1.
// Answers the end's sign.
int EvaluateClosedEnds(KyrSubdBoundingVertex* start, KyrSubdBoundingVertex* end, KyrVqEdge* edge) {
  int startSign = 0;
  start->EvaluateTwinData(edge, startSign);
  int endSign = 0;
  if (startSign == -1)
    end->EvaluateTwinData(edge, endSign);
  else if (startSign == 1)
    EvaluateTwinDataAlt(end, edge, endSign);
  else
    KyrSubdBlockThrowInternalError(kAbort);
  return endSign;
}

// The number of links of a live extremity limit whose model vertex is not `excluded`; 0 for
// any other.
int LinksOf(KyrSubdIntersectionVertex* limit, KyrVqCell* excluded) {
  if (!KyrSubdOccurence::IsLive(limit) || limit->GetClass() == excluded) return 0;
  return limit->CountLinks();
}

// Before the destruction of an intersection edge of an open artefact: a vertex of the
// extremity limits of its confusion that is reported onto another would die with the edge;
// a copy of it is made on its container edge so that the report survives. `deadEndClass` is
// the model vertex of the dead end found (null when none), whose limits are not counted.
struct ReportKeeper {
  KyrSubdIntersectionVertex* reported = nullptr;  // R
  KyrSubdIntersectionVertex* target = nullptr;    // T
  KyrSubdIntersectionVertex* copy = nullptr;      // N

  void Prepare(KyrSubdIntersectionEdge* edge, KyrVqCell* deadEndClass) {
    KyrSubdEdge* confusedEdge = edge->GetConfusedEdge();
    KyrSubdConfusedEdge* first = confusedEdge ? confusedEdge->CastToConfusedEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(first)) return;
    KyrSubdEdge* pairedEdge = first->GetConfusedEdge();
    KyrSubdConfusedEdge* second = pairedEdge ? pairedEdge->CastToConfusedEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(second)) return;
    // l1, l2, l4 first, l3 last.
    KyrSubdIntersectionVertex* limits[4] = {
        first->GetExtremityLimit(1), first->GetExtremityLimit(-1), second->GetExtremityLimit(-1),
        second->GetExtremityLimit(1)};
    int links[4];
    for (int i = 0; i < 4; ++i) links[i] = LinksOf(limits[i], deadEndClass);
    for (int i = 0; i < 4 && !reported; ++i)
      if (links[i] == 1 && limits[i]->GetReport()) {
        reported = limits[i];
        target = reported->GetReport();
      }
    for (int i = 0; i < 4 && !reported; ++i)
      if (links[i] >= 2 && limits[i]->GetReport()) {
        target = limits[i];
        reported = target->GetReport();
      }
    if (!reported || !KyrSubdOccurence::IsLive(target)) return;
    KyrSubdOccurence* container = reported->GetContainer();
    if (!container || container->GetDimension() != 1) return;
    copy = reported->DuplicateOnEdge(container->CastToEdge());
  }

  // After the destruction: the copy stands for the vertex that died with the edge, reported
  // onto the target both ways; it goes when the target died or the vertex survived.
  void Settle() {
    if (!copy) return;
    if (!KyrSubdOccurence::IsLive(target) || KyrSubdOccurence::IsLive(reported)) {
      copy->Destroy(nullptr);
      Collect(copy);
      return;
    }
    target->SetReport(copy);
    copy->SetReport(target);
  }
};

// The twin data of the live ends of `edge` evaluated for `model`.
void EvaluateLiveEnds(KyrSubdEdge* edge, KyrVqEdge* model) {
  for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
    if (!KyrSubdOccurence::IsLive(end)) continue;
    int sign = 0;
    end->EvaluateTwinData(model, sign);
  }
}

// An artefact without intersection edge: a confused edge, or an edge curve without twin pair
// carried by an intersection edge. It goes with the leader edges of its model edge, and its
// multi-confusion with it.
void RemoveLoneArtefact(KyrSubdEdge* edge, KyrVqEdge* model, KyrSubdArrayOccurenceP* allEdges,
                        KyrSubdArrayOccurenceP& freed) {
  KyrSubdArrayConfusedEdgeP multi;
  if (edge->GetMultiConfused() == KyrSubdBooleanTrue) model->RetrieveMultiConfusedEdge(&multi);
  KyrSubdArrayEdgeP leaders;
  model->RetrieveLeaderEdges(edge, KyrSubdBooleanTrue, KyrSubdBooleanFalse, &leaders);
  leaders.DestroyAll(&freed);
  ReleaseMultiConfused(multi);
  if (allEdges) {
    const int at = allEdges->Find(edge);
    if (at >= 0) allEdges->RemoveByIndex(at);
  }
  if (!KyrSubdOccurence::IsLive(edge)) return;
  if (KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge())
    if (KyrVqEdgeDomain* domain = bounding->RetrieveEdgeDomain()) domain->RemoveEdge(bounding);
  DestroyAndCollect(edge, freed);
}

// The intersection edge to remove for the artefact `edge`, null when it has none. An edge
// curve of a twin pair carried by an intersection edge releases the twin data of both curves.
KyrSubdIntersectionEdge* IntersectionEdgeOf(KyrSubdEdge* edge) {
  if (KyrSubdIntersectionEdge* intersection = edge->CastToIntersectionEdge()) return intersection;
  if (KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve()) {
    KyrSubdTwinEdgeData* data = curve->GetTwinData();
    if (!data) return nullptr;
    KyrSubdIntersectionEdge* intersection = curve->GetInter();
    if (!intersection) return nullptr;
    KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanTrue);
    if (!KyrSubdOccurence::IsLive(twin)) KyrSubdBlockThrowInternalError(kAbort);
    KyrSubdTwinEdgeData* twinData = twin->GetTwinData();
    if (!twinData) KyrSubdBlockThrowInternalError(kAbort);
    data->Unlink();
    twinData->Unlink();
    delete data;
    delete twinData;
    return intersection;
  }
  if (edge->CastToConfusedEdge()) return nullptr;
  KyrSubdBlockThrowInternalError(kAbort);
}

}  // namespace

// Each artefact takes with it what only it held. An intersection edge re-evaluates the twin
// data of its ends (and of its paired edge's) before it goes, so that the intersection vertices
// that it alone kept are freed; those are destroyed at the end, once nothing links them.
void KyrSubdBooleanOperators::CheckCompatibleArtefacts(KyrSoftwareConfiguration* configuration,
                                                       KyrSubdArrayEdgeP* artefacts,
                                                       KyrSubdArrayOccurenceP* allEdges) {
  if (!artefacts) return;
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_IntersectionSS_UselessIEForDeadEnd")
          : 0;
  const bool deadEndLevel = level >= KyrOrxVersionLevel_IntersectionSS_UselessIEForDeadEnd;
  KyrSubdArrayOccurenceP freed(4);

  for (int i = 0; i < artefacts->GetCount(); ++i) {
    KyrSubdEdge* edge = (*artefacts)[i];
    if (!edge) KyrSubdBlockThrowInternalError(kAbort);
    // 1. The model edge.
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError(kAbort);
    HeldCells held;
    const bool multiConfused = edge->GetMultiConfused() == KyrSubdBooleanTrue;

    // 2-3. The intersection edge to remove, or the lone artefact.
    KyrSubdIntersectionEdge* intersection = IntersectionEdgeOf(edge);
    if (!intersection) {
      RemoveLoneArtefact(edge, model, allEdges, freed);
      continue;
    }
    held.Hold(model);

    // 4. Its paired edge and its ends.
    KyrSubdIntersectionEdge* paired = intersection->GetInter();
    KyrSubdBoundingVertex* start = intersection->GetStart();
    KyrSubdBoundingVertex* end = intersection->GetEnd();
    if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
      KyrSubdBlockThrowInternalError(kAbort);
    KyrSubdArrayVqEdgeP touched(3);

    if (start->GetClass() != end->GetClass()) {
      // 5. Open artefact. a. The dead end, from the simple-artefact level on.
      KyrVqCell* deadEndClass = nullptr;
      if (!intersection->GetContainer() && level >= SimpleArtefactThreshold()) {
        KyrSubdVertex* deadEnd = nullptr;
        KyrCellHashTable* others = nullptr;
        if (GetEdgeEndWithSingleIntersection(intersection, deadEnd, others) == 1 && deadEnd)
          deadEndClass = deadEnd->GetClass();
        delete others;
      }
      // b. The report that a limit of its confusion carries.
      ReportKeeper keeper;
      if (level >= SimpleArtefactThreshold()) keeper.Prepare(intersection, deadEndClass);
      // c, e. The twin data of the ends, the paired edge's included (the destruction of the
      // intersection edge takes its paired edge with it), then the destruction.
      int sign = 0;
      start->EvaluateTwinData(model, sign);
      end->EvaluateTwinData(model, sign);
      if (paired) EvaluateLiveEnds(paired, model);
      intersection->ApplyToEndVertices(&touched);
      for (int k = 0; k < touched.GetCount(); ++k) held.Hold(touched[k]);
      intersection->Destroy(&freed);
      // d. The report kept.
      keeper.Settle();
      // f. The multi-confusion and the leaders of the model edge.
      KyrSubdArrayConfusedEdgeP multi;
      if (multiConfused) model->RetrieveMultiConfusedEdge(&multi);
      KyrSubdArrayEdgeP leaders;
      if (KyrSubdOccurence::IsLive(intersection) || !deadEndLevel)
        model->RetrieveLeaderEdges(intersection, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                   &leaders);
      leaders.DestroyAll(&freed);
      ReleaseMultiConfused(multi);
    } else {
      // 6. Closed artefact: both ends on one model vertex.
      const int endSign = EvaluateClosedEnds(start, end, model);
      if (endSign == -1 && paired) {
        KyrSubdBoundingVertex* otherStart = start->ComputeOriVsEdge(intersection, paired);
        KyrSubdBoundingVertex* otherEnd = end->ComputeOriVsEdge(intersection, paired);
        if (!KyrSubdOccurence::IsLive(otherStart) || !KyrSubdOccurence::IsLive(otherEnd))
          KyrSubdBlockThrowInternalError(kAbort);
        EvaluateClosedEnds(otherStart, otherEnd, model);
      }
      // The destruction takes the paired edge with it.
      intersection->ApplyToEndVertices(&touched);
      for (int k = 0; k < touched.GetCount(); ++k) held.Hold(touched[k]);
      intersection->Destroy(&freed);
      KyrSubdArrayConfusedEdgeP multi;
      if (multiConfused) model->RetrieveMultiConfusedEdge(&multi);
      ReleaseMultiConfused(multi);
      KyrSubdArrayEdgeP leaders;
      if (KyrSubdOccurence::IsLive(intersection))
        model->RetrieveLeaderEdges(intersection, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                   &leaders);
      leaders.DestroyAll(&freed);
    }

    // 7. From the dead-end level on, the other engine edges of the model edge.
    KyrSubdArrayEdgeP remaining;
    if (deadEndLevel) {
      KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
      for (int k = 0; k < occurrences.GetCount(); ++k) {
        if (!occurrences[k]) KyrSubdBlockThrowInternalError(kAbort);
        remaining.Add(occurrences[k]);
      }
    }
    // 8. The intersection edge itself, destroyed above, goes to the collector.
    Collect(intersection);
    // 9. The intersection and confused edges left on the model edge.
    for (int k = 0; k < remaining.GetCount(); ++k) {
      KyrSubdEdge* other = remaining[k];
      if (!KyrSubdOccurence::IsLive(other)) continue;
      if (other->IsIE() == KyrSubdBooleanTrue || other->IsCE() == KyrSubdBooleanTrue)
        DestroyAndCollect(other, freed);
    }
    // 10. The touched state of the model edges at the ends.
    for (int k = 0; k < touched.GetCount(); ++k) {
      if (!touched[k]) KyrSubdBlockThrowInternalError(kAbort);
      touched[k]->CalculateTouched();
    }
  }

  // The intersection vertices set free: nothing may link them any more.
  for (int i = 0; i < freed.GetCount(); ++i) {
    KyrSubdOccurence* vertex = freed[i];
    if (!vertex) KyrSubdBlockThrowInternalError(kAbort);
    if (!KyrSubdOccurence::IsLive(vertex)) continue;
    if (KyrSubdIntersectionVertex* intersectionVertex = vertex->CastToIntersectionVertex())
      if (intersectionVertex->IsFree() != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError(kAbort);
    vertex->Destroy(nullptr);
    Collect(vertex);
  }
}

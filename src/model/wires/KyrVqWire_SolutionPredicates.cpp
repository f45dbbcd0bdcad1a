// Tests on projection solutions that the choice among them relies on: shared confused edges,
// one solution lying within another along the wire's edges, the distance of a wider solution
// over a narrow one's extent, projection results reached twice, and whether a solution runs
// from one extremity of each projected edge to the other.

#include <algorithm>
#include <memory>

#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSettings.h"
#include "KyrVqVertex.h"
#include "KyrVqWire_SolutionWalk.h"

using namespace KyrVqWireSolutions;

namespace {

// Sizes of two solutions that are compared slot by slot: equal and not zero, else 0x2000d.
void CheckSameSize(KyrSubdArrayArrayConfusedEdgePP* a, KyrSubdArrayArrayConfusedEdgePP* b) {
  if (!a || !b) KyrSubdBlockThrowInternalError();
  if (a->GetCount() != b->GetCount() || a->GetCount() == 0) KyrSubdBlockThrowInternalError();
}

bool IsExtremityKind(int kind) { return kind == 1 || kind == 2; }

// The occurrences that the projection result of `confused` keeps as its sources, null without
// result or sources.
KyrSubdArrayProjectionDataP* SourcesOf(KyrSubdConfusedEdge* confused) {
  KyrSubdOccurence* result = confused->GetProjectionResult();
  return result ? result->GetProjectionSources() : nullptr;
}

// Compares two solutions of the same size slot by slot, in step with the wire's bounding edges,
// and answers true when they differ and A lies within B on every slot. A slot that only one of
// them fills makes them differ; one that only B fills is no hindrance, one that only A fills
// means A is not within B. On a slot both fill, while A still lies within B, `within(edge,
// mine, its, same)` says whether it still does, clearing `same` where the limits differ; once A
// is out, the later slots are only told empty or filled.
template <class Within>
KyrSubdBoolean LiesWithinAndDiffers(KyrVqWire* wire, KyrSubdArrayArrayConfusedEdgePP* a,
                                    KyrSubdArrayArrayConfusedEdgePP* b, Within within) {
  CheckSameSize(a, b);
  bool same = true;
  bool inside = true;
  KyrSubdBoundingEdge* first = FirstEdgeOf(wire);
  KyrSubdBoundingEdge* edge = first;
  for (int k = 0; k < a->GetCount(); ++k) {
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdArrayConfusedEdgeP* mine = (*a)[k];
    KyrSubdArrayConfusedEdgeP* its = (*b)[k];
    if (IsEmpty(mine)) {
      if (!IsEmpty(its)) same = false;
    } else if (IsEmpty(its)) {
      same = false;
      inside = false;
    } else if (inside) {
      inside = within(edge, mine, its, same);
    }
    if (k + 1 < a->GetCount()) edge = NextEdgeOf(wire, first, edge);
  }
  if (same) return KyrSubdBooleanFalse;
  return inside ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

}  // namespace

KyrSubdBoolean KyrVqWire::FirstHasCommonProjections(KyrSubdArrayArrayConfusedEdgePP* a,
                                                    KyrSubdArrayArrayConfusedEdgePP* b) {
  if (!a || !b) KyrSubdBlockThrowInternalError();
  for (int k = 0; k < a->GetCount(); ++k) {
    KyrSubdArrayConfusedEdgeP* mine = (*a)[k];
    if (IsEmpty(mine)) continue;
    KyrSubdArrayConfusedEdgeP* its = SlotAt(b, k);
    if (IsEmpty(its)) continue;
    for (int i = 0; i < mine->GetCount(); ++i) {
      KyrSubdConfusedEdge* confused = (*mine)[i];
      if (!confused) KyrSubdBlockThrowInternalError();
      if (its->Find(confused) >= 0) return KyrSubdBooleanTrue;
    }
  }
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrVqWire::FirstIsNarrow(KyrSubdArrayArrayConfusedEdgePP* a,
                                        KyrSubdArrayArrayConfusedEdgePP* b) {
  return LiesWithinAndDiffers(this, a, b,
                              [](KyrSubdBoundingEdge* edge, KyrSubdArrayConfusedEdgeP* mine,
                                 KyrSubdArrayConfusedEdgeP* its, bool& same) {
                                bool inside = true;
                                KyrSubdIntersectionVertex* startA = LimitOf(edge, mine, 1);
                                KyrSubdIntersectionVertex* startB = LimitOf(edge, its, 1);
                                KyrSubdSetSortingEdge(edge);
                                if (!Coincide(startA, startB)) {
                                  same = false;
                                  if (Order(startA, startB) == -1) inside = false;
                                }
                                KyrSubdIntersectionVertex* endA = LimitOf(edge, mine, -1);
                                KyrSubdIntersectionVertex* endB = LimitOf(edge, its, -1);
                                KyrSubdSetSortingEdge(edge);
                                if (!Coincide(endA, endB)) {
                                  same = false;
                                  if (Order(endA, endB) == 1) inside = false;
                                }
                                return inside;
                              });
}

KyrSubdBoolean KyrVqWire::IsNarrowPartial(KyrSubdArrayArrayConfusedEdgePP* a,
                                          KyrSubdArrayArrayConfusedEdgePP* b) {
  return LiesWithinAndDiffers(this, a, b,
                              [this](KyrSubdBoundingEdge* edge, KyrSubdArrayConfusedEdgeP* mine,
                                     KyrSubdArrayConfusedEdgeP* its, bool&) {
                                int relation = 0;
                                return CompareSlotLimits(edge, mine, its, relation) ==
                                       KyrSubdBooleanTrue;
                              });
}

// B's distance over A's extent counts only on the slots where A has a limit to measure
// between; an empty slot of A has none and is passed over.
KyrSubdBoolean KyrVqWire::NarrowIsFar(KyrSubdArrayArrayConfusedEdgePP* a,
                                      KyrSubdArrayArrayConfusedEdgePP* b) {
  if (FirstIsNarrow(a, b) != KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  double nearDistance = 0.0;
  double farDistance = 0.0;
  KyrSubdBoundingEdge* first = FirstEdgeOf(this);
  KyrSubdBoundingEdge* edge = first;
  for (int k = 0; k < a->GetCount(); ++k) {
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdArrayConfusedEdgeP* mine = (*a)[k];
    if (!IsEmpty(mine)) {
      nearDistance = std::max(nearDistance, edge->GetProjectionDistance(mine));
      KyrSubdIntersectionVertex* start = LimitOf(edge, mine, 1);
      KyrSubdIntersectionVertex* end = LimitOf(edge, mine, -1);
      farDistance = std::max(farDistance, edge->GetProjectionDistanceBetween((*b)[k], start, end));
    }
    if (k + 1 < a->GetCount()) edge = NextEdgeOf(this, first, edge);
  }
  return farDistance <= nearDistance + GetFactoryResolution() ? KyrSubdBooleanTrue
                                                              : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrVqWire::HasDoubleSolution(KyrSubdArrayArrayConfusedEdgePP* solution) {
  if (!solution) KyrSubdBlockThrowInternalError();
  for (int k = 0; k < solution->GetCount(); ++k) {
    KyrSubdArrayConfusedEdgeP* slot = (*solution)[k];
    if (IsEmpty(slot)) continue;
    for (int i = 0; i < slot->GetCount(); ++i) {
      KyrSubdConfusedEdge* confused = (*slot)[i];
      if (!confused) KyrSubdBlockThrowInternalError();
      KyrSubdArrayProjectionDataP* sources = SourcesOf(confused);
      if (!sources || sources->GetCount() < 2) return KyrSubdBooleanFalse;
    }
  }
  return KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrVqWire::IsDoubledIn(KyrSubdArrayArrayConfusedEdgePP* a,
                                      KyrSubdArrayArrayConfusedEdgePP* b) {
  if (!a || !b) KyrSubdBlockThrowInternalError();
  KyrOrxHashTableWithAssoc* built = nullptr;
  BuildEdgeDomainHashTable(built);
  std::unique_ptr<KyrOrxHashTableWithAssoc> ranks(built);
  if (!ranks) KyrSubdBlockThrowInternalError();
  for (int k = 0; k < a->GetCount(); ++k) {
    KyrSubdArrayConfusedEdgeP* slot = (*a)[k];
    if (IsEmpty(slot)) continue;
    for (int i = 0; i < slot->GetCount(); ++i) {
      KyrSubdConfusedEdge* confused = (*slot)[i];
      if (!confused) KyrSubdBlockThrowInternalError();
      KyrSubdArrayProjectionDataP* sources = SourcesOf(confused);
      if (!sources || sources->GetCount() < 2) return KyrSubdBooleanFalse;
      bool doubled = false;
      for (int s = 0; s < sources->GetCount() && !doubled; ++s) {
        KyrSubdProjectionData* record = (*sources)[s];
        if (!record) KyrSubdBlockThrowInternalError();
        KyrSubdOccurence* named = record->GetConfusedEdge();
        KyrSubdConfusedEdge* other = named ? named->CastToConfusedEdge() : nullptr;
        if (!other || other == confused) continue;
        KyrSubdOccurence* container = other->GetContainer();
        KyrVqCell* cell = container ? container->GetClass() : nullptr;
        const int position = static_cast<int>(reinterpret_cast<intptr_t>(ranks->LocateAssoc(cell)));
        KyrSubdArrayConfusedEdgeP* held = (*b)[position - 1];
        if (held && held->Find(other) >= 0) doubled = true;
      }
      if (!doubled) return KyrSubdBooleanFalse;
    }
  }
  return KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrVqWire::IsClosedSolution(KyrSubdArrayArrayConfusedEdgePP* solution) {
  if (!solution) KyrSubdBlockThrowInternalError();
  ExpandDefinition();
  if (solution->GetCount() == 0) return KyrSubdBooleanFalse;
  FirstEdgeOf(this);
  for (int k = 0; k < solution->GetCount(); ++k) {
    KyrSubdArrayConfusedEdgeP* slot = (*solution)[k];
    if (slot && slot->GetCount() == 1) return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

namespace {

// The kind of a slot's limit on `edge`: its cutting kind, read again from the vertex around a
// wire vertex or from the other occurrences of its model vertex. For the end limit, the
// extremity candidates of the excuse are noted (intersection vertices only).
int KindOf(KyrSubdIntersectionVertex* limit, KyrSubdBoundingEdge* edge, int level, bool isEnd,
           KyrSubdIntersectionVertex* candidates[2]) {
  int kind = limit->GetCuttingKind();
  KyrSubdOccurence* container = limit->GetContainer();
  KyrSubdBoundingVertex* onVertex = container ? container->CastToBoundingVertex() : nullptr;
  KyrSubdBoundingVertex* around = nullptr;
  if (level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge && onVertex &&
      onVertex->GetEdge() != edge)
    around = onVertex->GetNextAround();
  if (around) {
    if (around == edge->GetStart())
      kind = 1;
    else if (around == edge->GetEnd())
      kind = 2;
    return kind;
  }
  if (level < KyrOrxVersionLevel_SmartProject_SearchLimit) return kind;
  auto* model = dynamic_cast<KyrVqVertex*>(limit->GetClass());
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (model) {
    KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdVertex* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* other = occurrence->CastToIntersectionVertex();
      if (!other || other == limit) continue;
      KyrSubdOccurence* holder = other->GetContainer();
      if (!holder || holder == edge) continue;
      if (start && holder->GetClass() == start->GetClass())
        kind = 1;
      else if (end && holder->GetClass() == end->GetClass())
        kind = 2;
    }
  }
  if (isEnd) {
    candidates[0] = start ? start->CastToIntersectionVertex() : nullptr;
    candidates[1] = end ? end->CastToIntersectionVertex() : nullptr;
  }
  return kind;
}

}  // namespace

KyrSubdBoolean KyrVqWire::IsRecovered(KyrSubdArrayArrayConfusedEdgePP* solution, int strictness) {
  if (!solution) KyrSubdBlockThrowInternalError();
  ExpandDefinition();
  const int level = RequiredLevel(kChoiceLevelName);
  KyrSoftwareConfiguration* configuration = KyrSubdSession::GetParameters()->_SoftwareConfiguration;
  if (solution->GetCount() == 0) return KyrSubdBooleanTrue;
  bool result = true;
  int status = 0;
  KyrSubdBoundingEdge* first = FirstEdgeOf(this);
  KyrSubdBoundingEdge* edge = first;
  for (int k = 0; k < solution->GetCount() && status == 0; ++k) {
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdArrayConfusedEdgeP* slot = (*solution)[k];
    if (IsEmpty(slot)) {
      if (strictness == 1) {
        result = false;
        status = -4;
      }
    } else {
      KyrSubdIntersectionVertex* start = LimitOf(edge, slot, 1);
      KyrSubdIntersectionVertex* end = LimitOf(edge, slot, -1);
      KyrSubdIntersectionVertex* candidates[2] = {nullptr, nullptr};
      const int startKind = KindOf(start, edge, level, false, candidates);
      const int endKind = KindOf(end, edge, level, true, candidates);
      if (startKind == endKind)
        status = -3;
      else if (IsExtremityKind(startKind) && IsExtremityKind(endKind))
        status = 0;
      else if (IsExtremityKind(startKind))
        status = -2;
      else
        status = -1;
      if (status != 0) {
        bool excused = false;
        if (strictness == 0 && start->HasTwinOnSingleEdgeCurve(configuration) == KyrSubdBooleanTrue)
          excused = true;
        else if (strictness == 0 &&
                 end->HasTwinOnSingleEdgeCurve(configuration) == KyrSubdBooleanTrue)
          excused = true;
        else if (level >= KyrOrxVersionLevel_SmartProject_IncompleteSolution) {
          for (KyrSubdIntersectionVertex* candidate : candidates)
            if (candidate && candidate->IsOnSingleEdgeCurve() == KyrSubdBooleanTrue) excused = true;
        } else if (level >= KyrOrxVersionLevel_SmartProject_Complete) {
          excused = candidates[0] || candidates[1];
        }
        if (excused) status = -status;
        result = false;
      }
    }
    if (status == 0 && k + 1 < solution->GetCount()) edge = NextEdgeOf(this, first, edge);
  }
  if (level >= KyrOrxVersionLevel_SmartProject_Complete && status > 0) return KyrSubdBooleanTrue;
  return result ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

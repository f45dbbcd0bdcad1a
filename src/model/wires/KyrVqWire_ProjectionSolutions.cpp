// The enumeration of a wire's projection solutions: the starts that no earlier solution covers,
// the growth of one connected solution from a start along the wire (forwards, then backwards),
// and the older single start of the selection.

#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdSettings.h"
#include "KyrTopOpInError.h"
#include "KyrVqWire_SolutionWalk.h"

using namespace KyrVqWireSolutions;

namespace {

constexpr const char* kCatalog = "KyrTopologicalObjects";
// Raised by ComputeConnectedCutting when the backward walk finds no place to begin and the caller
// passed `incomplete` as 1. ComputeSolutions passes 0 and keeps the partial solution instead.
constexpr const char* kIncompleteSolution = "TopObInSmartProjIncompleteSolution_ERR_4513";
// Raised by InitCuttings when neither limit of an edge gives a start, for every edge of the wire.
constexpr const char* kNoInitialisation = "TopObInSmartProjNoInitialisation_ERR_4514";
// A start met again more often than this in a row means the enumeration does not move on.
constexpr int kMostSameStarts = 4;
constexpr int kSlotRoom = 10;

// The levels of the enumeration that no exported constant names: their per-name override, read
// once per process; without one no level reaches them.
int TwoConfusionsThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("SmartProject_TwoConfusions"); });
}
int AllSolutionsCoveringThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("SmartProject_AllSolutionsCovering"); });
}

// The number of confused edges among the contents of `edge`.
int ConfusedCount(KyrSubdBoundingEdge* edge) {
  // Counts entries rather than taking the content count, since the contents can hold null entries
  // and occurrences that are not confused edges. FindFirstCuttings compares the result with the
  // number of pieces already used on the edge.
  KyrSubdArrayOccurenceP* contents = edge->GetIsoDimContents();
  if (!contents) return 0;
  int count = 0;
  for (int i = 0; i < edge->GetIsoDimContentsCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (content && content->CastToConfusedEdge()) ++count;
  }
  return count;
}

// The point of `vertex`; a failed read is the engine's internal error.
KyrMathPoint PointOf(KyrSubdIntersectionVertex* vertex) {
  KyrMathPoint point;
  // GetMathPoint answers non-zero on failure, so `point` is returned only after a successful read.
  if (!vertex || vertex->GetMathPoint(point)) KyrSubdBlockThrowInternalError();
  return point;
}

// The limits of `edge` in the wire's direction; both must exist and be live.
void LimitsOf(KyrSubdBoundingEdge* edge, KyrSubdBoundingVertex*& start,
              KyrSubdBoundingVertex*& end) {
  start = end = nullptr;
  edge->RetrieveLimitsVsEdgeDomain(start, end);
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
}

// Deletes the slot arrays of `solution` that hold nothing and nulls their slots.
void DropEmptySlots(KyrSubdArrayArrayConfusedEdgePP* solution) {
  // The solution keeps its length and only the empty entries become null, so entry k still belongs
  // to edge k + 1 of the wire. Readers of a solution must therefore accept null slots.
  for (int k = 0; k < solution->GetCount(); ++k) {
    KyrSubdArrayConfusedEdgeP* slot = (*solution)[k];
    if (slot && slot->GetCount() == 0) {
      delete slot;
      (*solution)[k] = nullptr;
    }
  }
}

}  // namespace

// ---- Enumeration -----------------------------------------------------------------------------

void KyrVqWire::ComputeSolutions(int& count, KyrSubdArrayArrayConfusedEdgePP**& solutions) {
  // The outputs are cleared first and set again only at the very end. If the enumeration throws,
  // the caller still holds 0 and null, so its own clean-up does not delete again what the handler
  // below has freed.
  count = 0;
  solutions = nullptr;
  const int n = GetNbCellUses();
  if (n < 1) KyrSubdBlockThrowInternalError();
  const int level = RequiredLevel(kChoiceLevelName);
  const bool faceOrdering = level >= KyrOrxVersionLevel_SmartProjection_FaceOrdering;
  const bool noDoubles = level >= AllSolutionsCoveringThreshold();
  int found = 0;
  int room = 0;
  KyrSubdArrayArrayConfusedEdgePP** list = nullptr;
  // One array per edge, the union of the pieces used there by the solutions found so far. It is
  // filled only with `faceOrdering`; the arrays are owned here, the pieces in them are not.
  std::vector<KyrSubdArrayConfusedEdgeP*> covering;
  auto freeCovering = [&] {
    for (KyrSubdArrayConfusedEdgeP* used : covering) delete used;
    covering.clear();
  };
  try {
    KyrSubdBoundingEdge* edge = nullptr;
    int index = 0;
    KyrSubdConfusedEdge* confused = nullptr;
    KyrSubdIntersectionVertex* vertex =
        FindFirstCuttings(0, nullptr, nullptr, edge, index, &confused);
    KyrSubdIntersectionVertex* previous = nullptr;
    int sameStarts = 0;
    while (vertex) {
      KyrSubdConfusedEdge* forced = nullptr;
      // A vertex may come back because several pieces start at it. With a limit of 4, the first
      // meeting and four repeats each give a solution, and the fifth repeat in a row throws.
      // Meeting another vertex sets the count back to 0.
      if (vertex == previous) {
        if (++sameStarts > kMostSameStarts) KyrSubdBlockThrowInternalError();
        // The uncovered piece that FindFirstCuttings picked is imposed on the first step of the
        // walk. Starting from the vertex alone could select again the piece an earlier solution
        // took there.
        if (level >= TwoConfusionsThreshold()) forced = confused;
      } else {
        sameStarts = 0;
      }
      previous = vertex;

      auto* solution = new KyrSubdArrayArrayConfusedEdgePP(n);
      for (int k = 0; k < n; ++k) solution->Add(nullptr);
      // The room grows 0, 2, 6, 14 and so on. Only the array of pointers is replaced; the
      // solutions themselves stay where they are.
      if (found == room) {
        const int grown = 2 * found + 2;
        auto** larger = new KyrSubdArrayArrayConfusedEdgePP*[grown]();
        for (int i = 0; i < found; ++i) larger[i] = list[i];
        delete[] list;
        list = larger;
        room = grown;
      }
      // The solution enters the list before it is grown, so that the handler deletes it too if the
      // walk throws halfway.
      list[found++] = solution;

      ComputeConnectedCutting(vertex, edge, forced, index, solution, 0);
      DropEmptySlots(solution);

      if (faceOrdering) {
        while (static_cast<int>(covering.size()) < solution->GetCount())
          covering.push_back(new KyrSubdArrayConfusedEdgeP(kSlotRoom));
        for (int k = 0; k < solution->GetCount(); ++k) {
          KyrSubdArrayConfusedEdgeP* slot = (*solution)[k];
          if (!slot) continue;
          for (int i = 0; i < slot->GetCount(); ++i) {
            KyrSubdConfusedEdge* piece = (*slot)[i];
            if (!piece) KyrSubdBlockThrowInternalError();
            // FindFirstCuttings skips an edge once its used count reaches its number of confused
            // edges, so doubles would distort that test. For an edge with pieces A, B and C, a
            // covering of A, B, A counts 3 and hides C; without the double it counts 2 and C is
            // still looked for.
            if (noDoubles && covering[k]->Find(piece) >= 0) continue;
            covering[k]->Add(piece);
          }
        }
      }

      confused = nullptr;
      // The new solution must be in `list` and in `covering` before this call, as the search rests
      // on them to move on. A null answer ends the enumeration.
      vertex = FindFirstCuttings(found, list, faceOrdering ? covering.data() : nullptr, edge, index,
                                 &confused);
    }
  } catch (KyrError&) {
    for (int i = 0; i < found; ++i) DeleteSolution(list[i]);
    delete[] list;
    freeCovering();
    throw;
  }
  freeCovering();
  count = found;
  solutions = list;
}

// Goes through the edges in wire order and returns the start of the first piece that no earlier
// solution uses, with its edge, its index counted from 1 and the piece itself. When nothing is
// left it returns null, with `edge` null and `index` 0.
KyrSubdIntersectionVertex* KyrVqWire::FindFirstCuttings(int count,
                                                        KyrSubdArrayArrayConfusedEdgePP** solutions,
                                                        KyrSubdArrayConfusedEdgeP** covering,
                                                        KyrSubdBoundingEdge*& edge, int& index,
                                                        KyrSubdConfusedEdge** confused) {
  edge = nullptr;
  index = 0;
  if (confused) *confused = nullptr;
  const int level = RequiredLevel(kChoiceLevelName);
  if (::HasFactory() != KyrSubdBooleanTrue || !::GetFactory()) KyrSubdBlockThrowInternalError();
  const double epsilon = ::GetFactory()->GetResolution();
  const bool faceOrdering = level >= KyrOrxVersionLevel_SmartProjection_FaceOrdering;
  const bool byDistance = level >= KyrOrxVersionLevel_Projection_DegeneratedProjected;
  KyrSubdBoundingEdge* first = FirstEdgeOf(this);

  KyrSubdArrayConfusedEdgeP* gathered = nullptr;
  KyrSubdHomogenizationTable* table = nullptr;
  auto cleanUp = [&] {
    delete gathered;
    gathered = nullptr;
    delete table;
    table = nullptr;
  };
  try {
    int k = 1;
    for (KyrSubdBoundingEdge* current = first; current;
         current = NextEdgeOf(this, first, current), ++k) {
      if (!IsLive(current)) KyrSubdBlockThrowInternalError();
      KyrSubdArrayConfusedEdgeP* used = nullptr;
      // `used` is only borrowed: either the covering kept by ComputeSolutions or `gathered`, which
      // is rebuilt for each edge from the slots of all the solutions and freed here.
      if (faceOrdering) {
        used = covering ? covering[k - 1] : nullptr;
      } else {
        delete gathered;
        gathered = new KyrSubdArrayConfusedEdgeP(kSlotRoom);
        for (int s = 0; s < count; ++s) {
          KyrSubdArrayArrayConfusedEdgePP* solution = solutions ? solutions[s] : nullptr;
          KyrSubdArrayConfusedEdgeP* slot =
              solution && k - 1 < solution->GetCount() ? (*solution)[k - 1] : nullptr;
          if (slot) gathered->Concat(*slot);
        }
        used = gathered;
      }
      const int usedCount = used ? used->GetCount() : 0;
      // A test by counts alone, made before the table is built. It also passes over edges without
      // confused edges, since 0 <= 0.
      if (ConfusedCount(current) <= usedCount) continue;

      KyrSubdSetSortingEdge(current);
      const KyrSubdBoolean orientation = current->GetOriVsEdgeDomain();
      delete table;
      table = current->InitHomogenizationTable(orientation);
      if (!table) KyrSubdBlockThrowInternalError();
      KyrSubdArrayIntervalP& intervals = table->GetIntervals();
      KyrSubdIntersectionVertex* candidate = nullptr;
      KyrSubdConfusedEdge* candidateEdge = nullptr;
      double candidateDistance = 0.0;
      bool answered = false;
      for (int i = 0; i < intervals.GetCount() && !answered; ++i) {
        KyrSubdHomogenizationInterval* interval = intervals[i];
        if (!interval || !IsLive(interval->Confusion)) KyrSubdBlockThrowInternalError();
        if (used && used->Find(interval->Confusion) >= 0) continue;
        KyrSubdIntersectionVertex* limit = nullptr;
        // The orientation decides which end of the interval can be a start: the lower one for
        // True, the upper one for False. With another value or a missing limit, the interval is
        // passed over.
        if (orientation == KyrSubdBooleanTrue)
          limit = interval->InfLimit;
        else if (orientation == KyrSubdBooleanFalse)
          limit = interval->SupLimit;
        if (!limit) continue;
        if (!candidate) {
          candidate = limit;
          candidateEdge = interval->Confusion;
          candidateDistance = candidateEdge->GetDistance();
          // Below the `byDistance` level the first uncovered piece with a limit is the answer.
          // From that level on, the search continues to compare it with the pieces that start at
          // the same point.
          answered = !byDistance;
          continue;
        }
        const KyrMathPoint here = PointOf(limit);
        const KyrMathPoint there = PointOf(candidate);
        // Squares are compared, so the test means "further apart than the resolution". The first
        // start at another point closes the group; within the group the smallest distance wins.
        // With distances 0.3 then 0.1 at one point, the second piece is taken; on a tie the
        // earlier one stays.
        if (here.SquareDistanceTo(there) > epsilon * epsilon) {
          answered = true;
        } else if (interval->Confusion->GetDistance() < candidateDistance) {
          candidate = limit;
          candidateEdge = interval->Confusion;
          candidateDistance = candidateEdge->GetDistance();
        }
      }
      if (candidate) {
        edge = current;
        index = k;
        if (confused) *confused = candidateEdge;
        cleanUp();
        return candidate;
      }
    }
  } catch (KyrError&) {
    cleanUp();
    throw;
  }
  cleanUp();
  return nullptr;
}

// ---- Growth of one connected solution ---------------------------------------------------------

void KyrVqWire::ComputeConnectedCutting(KyrSubdIntersectionVertex* start, KyrSubdBoundingEdge* edge,
                                        KyrSubdConfusedEdge* forced, int index,
                                        KyrSubdArrayArrayConfusedEdgePP* cuttings, int incomplete) {
  const int level = RequiredLevel(kChoiceLevelName);
  const int n = GetNbCellUses();
  if (n < 1) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = FirstEdgeOf(this);
  if (!IsLive(edge) || !cuttings) KyrSubdBlockThrowInternalError();
  const bool allerRetour = level >= KyrOrxVersionLevel_SmartProject_AllerRetour;
  const bool partial = level >= KyrOrxVersionLevel_SmartProject_PartialSolution;
  const bool closed = IsClosed() != 0;
  // Where the backward walk stops: the edge before the first one in the domain.
  KyrSubdBoundingEdge* last = first->GetPreviousInEdgeDomain();
  // One mark per edge, initially 0, set to 1 when the latest visit to that edge selected nothing.
  // Both walks use it to notice that they no longer progress.
  auto* counters = new int[n]();

  // One walk: selects edge after edge from `vertex` on `current` (index `k`) until the
  // projection stops, the index leaves the wire or the walk reaches `stop` in the start
  // direction. The forward walk turns around at the ends of an open wire.
  auto walk = [&](KyrSubdBoundingEdge* current, int k, KyrSubdIntersectionVertex* vertex,
                  KyrSubdBoolean direction, KyrSubdBoundingEdge* stop, bool backward) {
    // Reaching `stop` counts only in this direction. On an open wire of 3 edges started at edge 2,
    // a forward walk that turns visits 2, 3, then 3, 2, 1 backwards; turning at edge 1 brings it
    // to `stop` in the start direction, and it ends.
    const KyrSubdBoolean startDirection = direction;
    const bool turns = allerRetour && !backward;
    KyrSubdConfusedEdge* force = backward ? nullptr : forced;
    for (;;) {
      if (k < 1 || k > n) KyrSubdBlockThrowInternalError();
      KyrSubdArrayConfusedEdgeP* slot = (*cuttings)[k - 1];
      // The count is taken before and after because a slot may already hold pieces from an earlier
      // visit or from the forward walk. SelectCuttings receives the slot by address and may
      // replace it, hence the write back into `cuttings`.
      const int before = slot ? slot->GetCount() : 0;
      KyrSubdIntersectionVertex* reached = nullptr;
      current->SelectCuttings(direction, vertex, force, &reached, &slot, incomplete);
      (*cuttings)[k - 1] = slot;
      force = nullptr;
      const int after = slot ? slot->GetCount() : 0;
      bool stalled = false;
      // One visit without a new piece is allowed, since the walk may merely pass over an edge
      // again. A second one in a row on the same edge marks a stall, while a visit that adds a
      // piece clears the mark.
      if (after == before) {
        if (counters[k - 1] == 1)
          stalled = true;
        else
          counters[k - 1] = 1;
      } else {
        counters[k - 1] = 0;
      }

      KyrSubdBoundingEdge* next = nullptr;
      int nextIndex = k;
      if (direction == KyrSubdBooleanTrue) {
        // At the last edge of an open wire the walk stays on the same edge and only reverses, so
        // that edge is visited once in each direction. On a closed wire the index wraps instead:
        // after edge n comes edge 1.
        if (!closed && k == n && turns) {
          direction = KyrSubdBooleanFalse;
          next = current;
        } else {
          next = GetNextEdgeInDomain(current);
          nextIndex = k + 1;
          if (closed && nextIndex > n) nextIndex = 1;
        }
      } else if (direction == KyrSubdBooleanFalse) {
        if (!closed && k == 1 && turns) {
          direction = KyrSubdBooleanTrue;
          next = current;
        } else {
          next = current->GetPreviousInEdgeDomain();
          nextIndex = k - 1;
          if (closed && nextIndex < 1) nextIndex = n;
        }
      } else {
        KyrSubdBlockThrowInternalError();
      }
      // Past an end of an open wire the walk is over: there is no edge to read there.
      if (nextIndex < 1 || nextIndex > n) {
        counters[k - 1] = 0;
        return;
      }
      if (!IsLive(next)) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingVertex* nextStart = nullptr;
      KyrSubdBoundingVertex* nextEnd = nullptr;
      LimitsOf(next, nextStart, nextEnd);

      const bool onStop = next == stop && direction == startDirection;
      KyrSubdIntersectionVertex* nextVertex = nullptr;
      if (onStop && (backward || !allerRetour)) {
        nextVertex = vertex;
      } else if (reached) {
        // The next edge is entered by its start limit when going forwards and by its end limit
        // when going backwards. The vertex there connected to `reached` continues the walk; if
        // there is none, the solution ends here.
        KyrSubdBoundingVertex* limit = direction == KyrSubdBooleanTrue ? nextStart : nextEnd;
        nextVertex = limit->RetrieveConnectedIV(reached, direction, incomplete);
      }
      if (!nextVertex || onStop) {
        counters[k - 1] = 0;
        return;
      }
      // Tested only after the normal ends, so an unproductive last visit is no error. A stalled
      // walk that would still go on is stopped here, as it could otherwise turn for ever.
      if (stalled) KyrSubdBlockThrowInternalError();
      current = next;
      k = nextIndex;
      vertex = nextVertex;
    }
  };

  try {
    // On a closed wire the forward walk ends after one lap, back at its own edge. On an open one
    // it ends at the first edge, or at the last edge when it does not turn around.
    walk(edge, index, start, KyrSubdBooleanTrue, closed ? edge : first, false);

    // From the `partial` level the backward walk is tried for each start. Below it, only an open
    // wire started after its first edge needs one, for the edges before the start.
    if (partial || (!closed && edge != first)) {
      KyrSubdBoundingEdge* before = edge->GetPreviousInEdgeDomain();
      if (!IsLive(before)) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingVertex* beforeStart = nullptr;
      KyrSubdBoundingVertex* beforeEnd = nullptr;
      LimitsOf(before, beforeStart, beforeEnd);
      KyrSubdBoundingVertex* edgeStart = nullptr;
      KyrSubdBoundingVertex* edgeEnd = nullptr;
      LimitsOf(edge, edgeStart, edgeEnd);

      // The carrier of the start decides where the backward walk begins: on the same edge at
      // `start` itself, on the same edge through its start limit when an open wire has no edge
      // before it, or else on the edge before. There the index wraps on a closed wire: with 4
      // edges, index 1 gives 0 and then 4.
      KyrSubdOccurence* carrier = start ? start->GetContainer() : nullptr;
      KyrSubdBoundingEdge* from = nullptr;
      KyrSubdIntersectionVertex* vertex = nullptr;
      int k = 0;
      if (!carrier) {
        // No carrier: the walk has nowhere to start backwards.
      } else if (carrier->IsBV() != KyrSubdBooleanTrue && partial) {
        from = edge;
        vertex = start;
        k = index;
      } else if (index < 2 && !closed && allerRetour) {
        from = edge;
        vertex = edgeStart->RetrieveConnectedIV(start, KyrSubdBooleanTrue, incomplete);
        k = index;
      } else {
        from = before;
        vertex = beforeEnd->RetrieveConnectedIV(start, KyrSubdBooleanFalse, incomplete);
        k = index - 1;
        if (closed && k < 1) k = n;
      }
      if (!vertex || k < 1) {
        if (incomplete == 1) KYR_THROW(KyrTopOpInError(kIncompleteSolution, kCatalog));
      } else {
        // Marks left by the forward walk would make the first empty visit of the backward walk
        // look like a stall.
        for (int i = 0; i < n; ++i) counters[i] = 0;
        // This walk adds to the same slots, does not turn and imposes no piece. On a closed wire
        // of 4 edges begun at edge 2 it visits 2 and 1, then stops on meeting edge 4, the
        // predecessor of the first.
        walk(from, k, vertex, KyrSubdBooleanFalse, last, true);
      }
    }
  } catch (KyrError&) {
    delete[] counters;
    throw;
  }
  delete[] counters;
}

// ---- The older single start -------------------------------------------------------------------

KyrSubdIntersectionVertex* KyrVqWire::RetrieveUniqueIV(KyrSubdBoundingEdge*& edge, int& index) {
  // Only the start limits are asked, and the first edge in wire order that answers wins. Without
  // an answer, `edge` and `index` stay null and 0, which lets InitCuttings go on to its second
  // search.
  edge = nullptr;
  index = 0;
  KyrSubdBoundingEdge* first = FirstEdgeOf(this);
  int k = 1;
  for (KyrSubdBoundingEdge* current = first; current;
       current = NextEdgeOf(this, first, current), ++k) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    LimitsOf(current, start, end);
    if (KyrSubdIntersectionVertex* unique = start->RetrieveUniqueIV()) {
      edge = current;
      index = k;
      return unique;
    }
  }
  return nullptr;
}

// Prefers a unique vertex anywhere on the wire to a nearest one, so the whole wire is searched for
// the former first. It returns a vertex or throws, so the caller has no null to test.
KyrSubdIntersectionVertex* KyrVqWire::InitCuttings(KyrSubdBoundingEdge*& edge, int& index) {
  edge = nullptr;
  index = 0;
  KyrSubdBoundingEdge* first = FirstEdgeOf(this);
  if (KyrSubdIntersectionVertex* unique = RetrieveUniqueIV(edge, index)) return unique;
  int k = 1;
  for (KyrSubdBoundingEdge* current = first; current;
       current = NextEdgeOf(this, first, current), ++k) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    LimitsOf(current, start, end);
    KyrSubdIntersectionVertex* found = start->RetrieveNearestIV();
    KyrSubdBoundingVertex* holder = start;
    // The end limit is tried only when the start limit has nothing. Its nearest vertex is not a
    // start itself: the one connected to it on the next edge's start limit is taken, and `holder`
    // moves there with it. If none is connected, the search goes on with the following edge.
    if (!found) {
      if (KyrSubdIntersectionVertex* nearest = end->RetrieveNearestIV()) {
        KyrSubdBoundingEdge* next = GetNextEdgeInDomain(current);
        if (!IsLive(next)) KyrSubdBlockThrowInternalError();
        KyrSubdBoundingVertex* nextStart = nullptr;
        KyrSubdBoundingVertex* nextEnd = nullptr;
        LimitsOf(next, nextStart, nextEnd);
        found = nextStart->RetrieveConnectedIV(nearest, KyrSubdBooleanTrue, 1);
        holder = nextStart;
      }
    }
    if (found) {
      auto* carrierEdge = holder->GetEdge() ? holder->GetEdge()->CastToBoundingEdge() : nullptr;
      if (!IsLive(carrierEdge)) KyrSubdBlockThrowInternalError();
      edge = carrierEdge;
      index = carrierEdge == current ? k : k + 1;
      return found;
    }
  }
  KYR_THROW(KyrTopOpInError(kNoInitialisation, kCatalog));
}

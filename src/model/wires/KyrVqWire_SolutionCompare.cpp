// Comparison of two projection solutions slot by slot along the wire's bounding edges: which
// slot array covers the other, the join of two that overlap through a shared confused edge, and
// the rewrite of the second solution into the combination. Also the two small edits it uses:
// the move of chosen slot arrays between solutions and the reversal of a slot array.

#include <memory>
#include <vector>

#include "KyrSubdConfusedEdge.h"
#include "KyrVqWire_SolutionWalk.h"

using namespace KyrVqWireSolutions;

namespace {

// A live bounding edge (else 0x2000d).
void CheckEdge(KyrSubdBoundingEdge* edge) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
}

// A new array of the entries of `from` in [begin, end).
void AppendRange(KyrSubdArrayConfusedEdgeP& to, KyrSubdArrayConfusedEdgeP* from, int begin,
                 int end) {
  // Entries go behind what `to` already holds and `from` is left as it was; with begin equal to
  // end nothing is added, which is how a head stays empty when the shared edge comes first.
  for (int i = begin; i < end; ++i) to.Add((*from)[i]);
}

}  // namespace

// Sets `relation` to 1 when `a` covers `b`, 2 when `b` covers `a`, 3 when they overlap partly and
// 0 when they are apart. Equal limits also leave 0, so a caller must test the returned value
// before reading `relation`.
KyrSubdBoolean KyrVqWire::CompareSlotLimits(KyrSubdBoundingEdge* edge, KyrSubdArrayConfusedEdgeP* a,
                                            KyrSubdArrayConfusedEdgeP* b, int& relation) {
  CheckEdge(edge);
  if (!a || !b) KyrSubdBlockThrowInternalError();
  relation = 0;
  KyrSubdIntersectionVertex* sa = LimitOf(edge, a, 1);
  KyrSubdIntersectionVertex* sb = LimitOf(edge, b, 1);
  KyrSubdSetSortingEdge(edge);
  const bool startSame = Coincide(sa, sb);
  int startOrder = 0;
  // The sign is turned here: 1 means that `a` starts earlier, so a 1 at either end says that `a`
  // reaches further out on that side.
  if (!startSame) startOrder = Order(sa, sb) == -1 ? 1 : -1;
  KyrSubdIntersectionVertex* ea = LimitOf(edge, a, -1);
  KyrSubdIntersectionVertex* eb = LimitOf(edge, b, -1);
  KyrSubdSetSortingEdge(edge);
  const bool endSame = Coincide(ea, eb);
  int endOrder = 0;
  if (!endSame) {
    if (Order(ea, eb) == 1) {
      endOrder = 1;
      if (startSame || startOrder == 1) relation = 1;
    } else {
      endOrder = -1;
      if (startSame || startOrder == -1) relation = 2;
    }
  }
  if (relation == 0) {
    if (endSame) {
      if (startOrder == 1)
        relation = 1;
      else if (startOrder == -1)
        relation = 2;
    } else if (startOrder == 1) {
      relation = 3;
      // Here `a` starts and ends first, so they are apart only if it ends before `b` starts. With
      // `a` over 0 to 4, `b` over 2 to 6 stays 3, while `b` over 5 to 6 gives 0; limits that
      // merely meet stay 3.
      if (Order(ea, sb) == -1) relation = 0;
    } else if (endOrder == 1) {
      relation = 3;
      if (Order(sa, eb) == 1) relation = 0;
    }
  }
  return startSame && endSame ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Answers 1 when the first entry begins at the slot's own start, -1 when the slot starts before
// that entry, so the array runs against the edge, and 0 otherwise.
int KyrVqWire::IsSlotAlongEdge(KyrSubdBoundingEdge* edge, KyrSubdArrayConfusedEdgeP* a) {
  CheckEdge(edge);
  if (!a || a->GetCount() == 0) KyrSubdBlockThrowInternalError();
  if (a->GetCount() == 1) return 1;
  KyrSubdArrayConfusedEdgeP head;
  head.Add((*a)[0]);
  KyrSubdIntersectionVertex* start = LimitOf(edge, a, 1);
  KyrSubdIntersectionVertex* headStart = LimitOf(edge, &head, 1);
  if (Coincide(start, headStart)) return 1;
  KyrSubdSetSortingEdge(edge);
  return Order(start, headStart) == -1 ? -1 : 0;
}

int KyrVqWire::MergeOverlappingSlots(KyrSubdBoundingEdge* edge, KyrSubdArrayConfusedEdgeP* a,
                                     KyrSubdArrayConfusedEdgeP* b, KyrSubdArrayConfusedEdgeP* out) {
  CheckEdge(edge);
  if (!a || !b || !out || a->GetCount() == 0 || b->GetCount() == 0)
    KyrSubdBlockThrowInternalError();
  // The split below takes index order for order along the edge. The reversal is done in place, so
  // the caller's arrays stay turned even when -2 is returned.
  if (IsSlotAlongEdge(edge, a) == -1) ReverseConfusedEdgeArray(a);
  if (IsSlotAlongEdge(edge, b) == -1) ReverseConfusedEdgeArray(b);
  int i = -1;
  int j = -1;
  for (int k = 0; k < b->GetCount() && j < 0; ++k) {
    const int found = a->Find((*b)[k]);
    if (found >= 0) i = found, j = k;
  }
  if (j < 0) return -2;

  // The shared edge opens both tails and is in neither head, so it enters `out` once. For a = {p,
  // q, r} and b = {r, s}, i is 2 and j is 0: the head {p, q} and the further reaching tail {r, s}
  // give {p, q, r, s}.
  KyrSubdArrayConfusedEdgeP headA, headB, tailA, tailB;
  AppendRange(headA, a, 0, i);
  AppendRange(headB, b, 0, j);
  AppendRange(tailA, a, i, a->GetCount());
  AppendRange(tailB, b, j, b->GetCount());
  if (headA.GetCount() > 0 && headB.GetCount() == 0) {
    out->Concat(headA);
  } else if (headB.GetCount() > 0 && headA.GetCount() == 0) {
    out->Concat(headB);
  } else if (headA.GetCount() > 0) {
    KyrSubdIntersectionVertex* startA = LimitOf(edge, &headA, 1);
    KyrSubdIntersectionVertex* startB = LimitOf(edge, &headB, 1);
    KyrSubdSetSortingEdge(edge);
    out->Concat(Order(startA, startB) == -1 ? headA : headB);
  }
  if (tailA.GetCount() > 0 && tailB.GetCount() == 0) {
    out->Concat(tailA);
  } else if (tailB.GetCount() > 0 && tailA.GetCount() == 0) {
    out->Concat(tailB);
  } else if (tailA.GetCount() > 0) {
    KyrSubdIntersectionVertex* endA = LimitOf(edge, &tailA, -1);
    KyrSubdIntersectionVertex* endB = LimitOf(edge, &tailB, -1);
    KyrSubdSetSortingEdge(edge);
    out->Concat(Order(endA, endB) == 1 ? tailA : tailB);
  }
  return 0;
}

// Returns 3 when no slot pair is apart and a join left every slot chosen, 2 when none is apart
// otherwise or some pair has equal limits, 1 when only a join was made, and 0 when there was
// neither.
int KyrVqWire::Compare(KyrSubdArrayArrayConfusedEdgePP* a, KyrSubdArrayArrayConfusedEdgePP* b) {
  if (!a || !b) KyrSubdBlockThrowInternalError();
  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();
  if (a->GetCount() != b->GetCount() || a->GetCount() == 0) KyrSubdBlockThrowInternalError();
  RequiredLevel(kChoiceLevelName);
  ExpandDefinition();
  const int n = a->GetCount();
  // One choice per slot, as NewSolution reads it: 1 takes the array of `a`, 2 that of `b`, 0
  // leaves the slot undecided.
  std::vector<int> codes(n, 0);
  bool identical = false;
  bool merged = false;
  int disjoint = 0;
  KyrSubdBoundingEdge* first = FirstEdgeOf(this);
  KyrSubdBoundingEdge* edge = first;
  for (int k = 0; k < n; ++k) {
    CheckEdge(edge);
    KyrSubdSetSortingEdge(edge);
    KyrSubdArrayConfusedEdgeP* mine = (*a)[k];
    KyrSubdArrayConfusedEdgeP* its = (*b)[k];
    // A slot that decides nothing itself follows its predecessor, so the combination stays on one
    // solution; before any decision this is 0.
    const int previous = k > 0 ? codes[k - 1] : 0;
    if (!mine && !its) {
      codes[k] = previous;
    } else if (!mine) {
      codes[k] = 2;
    } else if (!its) {
      codes[k] = 1;
    } else {
      int relation = 0;
      if (CompareSlotLimits(edge, mine, its, relation) == KyrSubdBooleanTrue) {
        codes[k] = 2;
        identical = true;
      } else if (relation == 1 || relation == 2) {
        codes[k] = relation;
      } else if (relation == 3 && mine->GetCount() > 0 && its->GetCount() > 0) {
        // The shared edge is counted once, so this size is enough for any head joined with any
        // tail.
        KyrSubdArrayConfusedEdgeP joined(mine->GetCount() - 1 + its->GetCount());
        if (MergeOverlappingSlots(edge, mine, its, &joined) == 0 && joined.GetCount() > 0) {
          // The join is written into the array `b` already holds, hence choice 2 keeps it in
          // place.
          its->RemoveAllFrom(0);
          its->Concat(joined);
          codes[k] = 2;
          merged = true;
        } else {
          codes[k] = previous;
        }
      } else {
        if (relation == 0) ++disjoint;
        codes[k] = previous;
      }
    }
    // The walk gives null once it is back at `first`, so a solution with more slots than the wire
    // has edges fails in CheckEdge on the next pass.
    if (k + 1 < n) edge = NextEdgeOf(this, first, edge);
  }
  int incomplete = 0;
  if (merged || identical) incomplete = NewSolution(a, b, codes.data());
  if (disjoint == 0) return merged && incomplete == 0 ? 3 : 2;
  if (identical) return 2;
  return merged ? 1 : 0;
}

// Arrays are exchanged, not copied: each stays in exactly one of the two solutions, so both can be
// deleted afterwards without freeing one twice.
int KyrVqWire::NewSolution(KyrSubdArrayArrayConfusedEdgePP* first,
                           KyrSubdArrayArrayConfusedEdgePP* second, const int* choices) {
  if (!first || !second || !choices) KyrSubdBlockThrowInternalError();
  if (first->GetCount() != second->GetCount() || first->GetCount() == 0)
    KyrSubdBlockThrowInternalError();
  int result = 0;
  for (int i = 0; i < first->GetCount(); ++i) {
    KyrSubdArrayConfusedEdgeP* chosen = nullptr;
    KyrSubdArrayConfusedEdgeP* other = nullptr;
    if (choices[i] == 1) {
      chosen = (*first)[i], other = (*second)[i];
    } else if (choices[i] == 2) {
      chosen = (*second)[i], other = (*first)[i];
    }
    if (choices[i] != 0 && !IsEmpty(chosen)) {
      (*second)[i] = chosen;
      (*first)[i] = other;
    } else {
      // An undecided slot or an empty chosen array leaves both solutions as they are here, but
      // later slots are still handled: choices {0, 1} can exchange slot 1 and still return 1.
      result = 1;
    }
  }
  return result;
}

void KyrVqWire::ReverseConfusedEdgeArray(KyrSubdArrayConfusedEdgeP* edges) {
  if (!edges || edges->GetCount() == 0) KyrSubdBlockThrowInternalError();
  const int n = edges->GetCount();
  if (n == 1) return;
  // A separate copy is needed because writing back overwrites entries still to be read; the array
  // object itself stays the same, so solutions pointing to it see the new order.
  KyrSubdArrayConfusedEdgeP reversed(n);
  for (int i = n - 1; i >= 0; --i) reversed.Add((*edges)[i]);
  for (int i = 0; i < n; ++i) (*edges)[i] = reversed[i];
}

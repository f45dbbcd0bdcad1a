/*
 * Makes new paths out of a chain: opposites and reversals, rotations, splits, joins of open pieces
 * and traces along the far side. Much of this runs through AddBar, which relinks and restamps a
 * bar for the path receiving it, and the walks use those numbers to tell whose bar or connector
 * they have met. Reversing, splitting without copy and joining use up the source, while rotating
 * leaves its array as it was. The last three methods instead work on the path's bars and opposites
 * in place.
 */
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdConnector.h"
#include "KyrSubdGraphIntError.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPath.h"
#include "KyrSubdPathIntError.h"

// Paths derived from a path: free paths (no owner) that the caller deletes.

KyrSubdPath* KyrSubdPath::CreateOppositePath() {
  KyrSubdPath* result = new KyrSubdPath;
  // An opposite runs the other way, so going backwards keeps the chain whole: A-B, B-C becomes
  // C-B, B-A.
  for (int i = _Bars.GetCount() - 1; i >= 0; --i) {
    KyrSubdBar* opposite = GetBar(i)->_Opposite;
    if (!opposite) {
      delete result;
      KyrSubdBlockThrowInternalError();
    }
    result->AddBar(opposite);
  }
  return result;
}

// Uses the path up: its bars are replaced by reversed copies and deleted, and its array is left
// with null entries that GetBar refuses.
KyrSubdPath* KyrSubdPath::CreateReversedPath() {
  KyrSubdPath* result = new KyrSubdPath;
  for (int i = _Bars.GetCount() - 1; i >= 0; --i) {
    KyrSubdBar* bar = GetBar(i);
    KyrSubdConnector* start = bar->_StartConnector;
    KyrSubdConnector* end = bar->_EndConnector;
    if (!start || !end) KyrSubdBlockThrowInternalError();
    KyrSubdBar* reversed = bar->CreateReversedCopy();
    reversed->SetConnector(end);
    reversed->_EndConnector = start;
    start->RemoveBar(bar);
    result->AddBar(reversed);
    // The bar before is handled next and reads its own _Next, which must not point at a deleted
    // bar. Links already turned to another bar are left alone.
    if (bar->_Previous && bar->_Previous->_Next == bar) bar->_Previous->_Next = nullptr;
    if (bar->_Next && bar->_Next->_Previous == bar) bar->_Next->_Previous = nullptr;
    KyrSubdBar* opposite = bar->_Opposite;
    bar->_Opposite = nullptr;
    if (opposite) {
      opposite->_Opposite = nullptr;
      reversed->LinkOpposite(opposite);
    }
    _Bars[i] = nullptr;
    delete bar;
  }
  return result;
}

KyrSubdPath* KyrSubdPath::CreateRotatedCopy(KyrSubdArrayBarP& bars) {
  if (_Closed != KyrSubdBooleanTrue) throw *KyrSubdPathIntError(0x20001).Setup(__FILE__, __LINE__);
  KyrSubdPath* result = new KyrSubdPath;
  // Restamps the bars with the number of the copy, by which the search below passes over entries
  // of `bars` that are not in this path. The copy shares the bars, so their links now serve it.
  result->Append(this);
  int start = -1;
  for (int i = 0; i < bars.GetCount() && start < 0; ++i) {
    KyrSubdBar* bar = bars[i];
    if (bar && bar->_PathNumber == result->_Number) start = result->_Bars.Find(bar);
  }
  if (start < 0) {
    delete result;
    throw *KyrSubdGraphIntError(0x20007).Setup(__FILE__, __LINE__);
  }
  // Moves array entries alone; the ring of links is the same from whichever bar it is read. With
  // start 2, bars 0 1 2 3 become 2 3 0 1.
  for (int k = 0; k < start; ++k) {
    KyrSubdBar* moved = result->_Bars[0];
    result->_Bars.RemoveByIndex(0);
    result->_Bars.Add(moved);
  }
  return result;
}

KyrSubdPath* KyrSubdPath::CreateTwiceMetOppositePath() {
  KyrSubdPath* result = new KyrSubdPath;
  for (int i = _Bars.GetCount() - 1; i >= 0; --i) {
    KyrSubdBar* bar = GetBar(i);
    // Works back from the end and stops at the first bar not met twice, so the result covers the
    // tail and may be empty.
    if (bar->_IsTwiceMet != KyrSubdBooleanTrue) break;
    KyrSubdBar* opposite = bar->_Opposite;
    if (!opposite) {
      delete result;
      KyrSubdBlockThrowInternalError();
    }
    if (opposite->_PathNumber == _Number) break;
    result->AddBar(opposite);
  }
  return result;
}

KyrSubdPath* KyrSubdPath::SplitAt(int index, int copy) {
  const int n = _Bars.GetCount();
  if (index < 0) _Bars.RemoveByIndex(index);  // the typed-array error
  if (index > n) KyrSubdBlockThrowInternalError();
  KyrSubdPath* result = new KyrSubdPath;
  for (int i = index; i < n; ++i) {
    // A copy takes the entries alone, leaving links, numbers and this path as they are; otherwise
    // AddBar takes the bars over and they are cut from here. With 5 bars and index 3, bars 3 and 4
    // go; index 5 gives an empty path.
    if (copy)
      result->_Bars.Add(GetBar(i));
    else
      result->AddBar(GetBar(i));
  }
  if (copy) {
    result->Recompute();
  } else {
    _Bars.RemoveAllFrom(index);
    Recompute();
  }
  return result;
}

KyrSubdPath* KyrSubdPath::SplitOffCycle() {
  const int n = _Bars.GetCount();
  if (n == 0) throw *KyrSubdPathIntError(0x2000d).Setup(__FILE__, __LINE__);
  KyrSubdConnector* end = GetBar(n - 1)->_EndConnector;
  int index = -1;
  // Searching backwards finds the shortest closing tail: A-B, B-C, C-D, D-B gives index 1, so
  // B-C-D-B is split off and A-B stays. With no match, -1 goes on to SplitAt, which raises.
  for (int i = n - 1; i >= 0 && index < 0; --i)
    if (GetBar(i)->_StartConnector == end) index = i;
  return SplitAt(index, 0);
}

KyrSubdPath* KyrSubdPath::SplitOffInteriorTail() {
  KyrSubdPath* result = new KyrSubdPath;
  const int n = _Bars.GetCount();
  if (n == 0) return result;
  int last = -1;
  // The tail begins after the last bar that is not interior: exterior, interior, exterior,
  // interior, interior gives last 2, and bars 3 and 4 move.
  for (int i = n - 1; i >= 0 && last < 0; --i)
    if (GetBar(i)->_IsExterior != KyrSubdBooleanFalse) last = i;
  if (last < 0) {
    delete result;
    _Bars.RemoveByIndex(-1);  // every bar interior: the typed-array error
  }
  for (int i = last + 1; i < n; ++i) result->AddBar(GetBar(i));
  _Bars.RemoveAllFrom(last + 1);
  return result;
}

void KyrSubdPath::BuildFromCycle(KyrSubdBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError();
  // `bar` itself is not added. It keeps its number, against which each following bar is compared
  // before AddBar restamps it; a null link or a bar of another path raises.
  for (KyrSubdBar* next = bar->_Next; next != bar; next = next->_Next) {
    if (!next || next->_PathNumber != bar->_PathNumber) KyrSubdBlockThrowInternalError();
    AddBar(next);
  }
}

void KyrSubdPath::BuildFromOppositeCycle(KyrSubdBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError();
  const int number = bar->_PathNumber;
  KyrSubdBar* current = bar;
  do {
    if (!current || current->_PathNumber != number || !current->_Opposite)
      KyrSubdBlockThrowInternalError();
    AddBar(current->_Opposite);
    current = current->_Previous;
  } while (current != bar);
  if (UpdateClosure() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
}

void KyrSubdPath::CloseOpenPaths(KyrSubdArrayPathP& input, KyrSubdArrayPathP& output) {
  KyrSubdArrayPathP open(4);
  for (int i = 0; i < input.GetCount(); ++i) {
    KyrSubdPath* path = input[i];
    if (!path) KyrSubdBlockThrowInternalError(0x2000d);
    if (path->_Closed == KyrSubdBooleanTrue)
      output.Add(path);
    else if (path->_Closed == KyrSubdBooleanFalse)
      open.Add(path);
    else
      KyrSubdBlockThrowInternalError();
  }
  if (open.GetCount() == 0) return;
  for (int i = 0; i < open.GetCount() - 1; ++i) {
    KyrSubdPath* p = open[i];
    // `j` moves on just when nothing was joined, because a removal brings the next path into its
    // place. With A-B, B-C, C-A, the first path grows to A-C and then closes.
    for (int j = i + 1; j < open.GetCount();) {
      KyrSubdPath* q = open[j];
      if (p->_Bars.GetCount() == 0 || q->_Bars.GetCount() == 0)
        throw *KyrSubdPathIntError(0x2000d).Setup(__FILE__, __LINE__);
      if (p->GetEndConnector() == q->GetStartConnector()) {
        p->Append(q);
        open.RemoveByIndex(j);
        input.Remove(q);
        delete q;
      } else {
        ++j;
      }
    }
  }
  if (open.GetCount() != 1 || open[0]->_Closed != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  output.Add(open[0]);
}

// Follows the far side of the path along the free opposites of its bars: each trace goes on
// along the path's bars (turning at their start connectors), walks back over opposites that are
// not free, and at a dead end leaves by the one free bar that the connector offers.
void KyrSubdPath::TraceOppositeCycle(KyrSubdArrayPathP& output) {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* start = GetBar(i);
    KyrSubdBar* o = start->_Opposite;
    if (!o || o->IsFreeOutsidePaths() != KyrSubdBooleanTrue) continue;
    KyrSubdPath* trace = new KyrSubdPath;
    KyrSubdArrayConnectorP repeated(2);
    bool closing = false;
    KyrSubdBar* b = start;
    for (;;) {
      // Add the opposite; a connector met again closes the trace.
      KyrSubdConnector* c = o->_EndConnector;
      if (!c) KyrSubdBlockThrowInternalError();
      // Tested before AddBar, which stamps the start connector of `o`: a match means that an
      // earlier bar of the trace starts at `c`. Meeting the same connector once more after that
      // raises.
      if (c->_PathNumber == trace->_Number) {
        if (repeated.Find(c) >= 0) KyrSubdBlockThrowInternalError();
        repeated.Add(c);
        closing = true;
      }
      trace->AddBar(o);
      // The trace has run into itself beyond its start. The cycle alone is kept, the bars leading
      // to it are released, and the whole method ends without trying the remaining bars.
      if (closing && trace->_Closed != KyrSubdBooleanTrue) {
        KyrSubdPath* cycle = trace->SplitOffCycle();
        if (!cycle) KyrSubdBlockThrowInternalError();
        trace->ReleaseBars();
        delete trace;
        output.Add(cycle);
        return;
      }
      // The next bar of this path.
      bool deadEnd = false;
      bool complete = false;
      if (KyrSubdBar* turning = b->FindTurningBar(_Number, trace->_Number)) {
        b = turning;
      } else {
        b = b->_Previous;
        deadEnd = b == nullptr;
      }
      if (!deadEnd) {
        o = b->_Opposite;
        if (!o) KyrSubdBlockThrowInternalError();
        if (b == start) {
          complete = true;
        } else if (o->IsFreeOutsidePaths() != KyrSubdBooleanTrue) {
          // The opposite is taken, so step to the bar before it and look at that one's opposite,
          // until one is free, `start` is reached or the links end. Coming round to the first bar
          // raises rather than looping for ever.
          KyrSubdBar* walkBackStart = b;
          for (;;) {
            KyrSubdBar* previous = o->_Previous;
            if (!previous) {
              deadEnd = true;
              break;
            }
            b = previous;
            KyrSubdBar* next = b->_Opposite;
            if (!next || next == o) KyrSubdBlockThrowInternalError();
            o = next;
            if (b == start) {
              complete = true;
              break;
            }
            if (b == walkBackStart) KyrSubdBlockThrowInternalError();
            if (o->IsFreeOutsidePaths() == KyrSubdBooleanTrue) break;
          }
        }
      }
      if (complete) {
        output.Add(trace);
        break;
      }
      if (!deadEnd) continue;
      // Dead end: leave by the one free bar of the connector reached.
      KyrSubdConnector* end = trace->GetEndConnector();
      KyrSubdBar* chosen = nullptr;
      KyrSubdBar* selfLoop = nullptr;
      for (int k = 0; end && k < end->_Bars.GetCount(); ++k) {
        KyrSubdBar* x = end->_Bars[k];
        if (!x) KyrSubdBlockThrowInternalError(0x2000d);
        // An exit must be unused and belong to neither this path nor the trace. Two candidates
        // raise as ambiguous; a bar that returns to its own connector serves when there is no
        // other.
        if (x->_IsUsed != KyrSubdBooleanFalse || x->_PathNumber == _Number ||
            x->_PathNumber == trace->_Number)
          continue;
        if (x->_StartConnector == x->_EndConnector) {
          selfLoop = x;
        } else {
          if (chosen) KyrSubdBlockThrowInternalError();
          chosen = x;
        }
      }
      if (!chosen) chosen = selfLoop;
      if (!chosen) {
        output.Add(trace);
        break;
      }
      // The walk goes on as if `b` were a bar of this path, though it may lie elsewhere.
      o = chosen;
      b = o->_Opposite;
      if (!b) KyrSubdBlockThrowInternalError();
    }
  }
}

void KyrSubdPath::MakeExterior() {
  _NbExt = _Bars.GetCount();
  _NbInt = 0;
  _NbIntBndy = 0;
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* bar = GetBar(i);
    bar->SetPosition(KyrSubdBooleanTrue);
    bar->_IsOnBoundary = KyrSubdBooleanFalse;
    KyrSubdBar* opposite = bar->_Opposite;
    if (!opposite) continue;
    // An opposite in a bar set follows the set's orientation: TRUE clears its boundary flag,
    // another answer sets it. Without a set it must already be used, exterior or on a boundary.
    if (KyrSubdConnectedBarSet* set = opposite->_BarSet) {
      const KyrSubdBoolean oriented = set->IsOriented();
      opposite->SetPosition(oriented);
      opposite->_IsOnBoundary =
          oriented == KyrSubdBooleanTrue ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
    } else if (opposite->_IsUsed != KyrSubdBooleanTrue &&
               opposite->_IsExterior != KyrSubdBooleanTrue &&
               opposite->_IsOnBoundary != KyrSubdBooleanTrue) {
      KyrSubdBlockThrowInternalError();
    }
  }
}

void KyrSubdPath::CreateMissingOpposites() {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* bar = GetBar(i);
    if (bar->_Opposite) continue;
    // The twin runs from the bar's end to its start. The owned-twin mark is what lets
    // DeleteOwnedTwins tell it from opposites that came from elsewhere.
    KyrSubdBar* twin = new KyrSubdBar;
    if (!twin) KyrSubdBlockThrowInternalError();
    twin->_IsOnBoundary = KyrSubdBooleanFalse;
    twin->_IsUsed = KyrSubdBooleanFalse;
    twin->SetPosition(KyrSubdBooleanFalse);
    twin->_IsOwnedTwin = KyrSubdBooleanTrue;
    if (!bar->_EndConnector) KyrSubdBlockThrowInternalError();
    twin->SetConnector(bar->_EndConnector);
    twin->_EndConnector = bar->_StartConnector;
    bar->LinkOpposite(twin);
    bar->CopyEdgesToOpposite();
  }
}

void KyrSubdPath::DeleteOwnedTwins() {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* twin = GetBar(i)->_Opposite;
    if (!twin || twin->_IsOwnedTwin != KyrSubdBooleanTrue) continue;
    // Taken off its connector first, so that the connector keeps no pointer to a deleted bar.
    if (twin->_StartConnector) twin->_StartConnector->RemoveBar(twin);
    twin->_StartConnector = nullptr;
    twin->Remove(1);
    delete twin;
  }
}

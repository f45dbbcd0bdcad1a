/*
 * Walks the bars of a connected set into closed paths and turns these into min contours, the final
 * regions, and max contours, which still have to be merged. Work runs on an explicit stack: a step
 * closes paths and carves an oriented set out of the current one for each, and when a carved set
 * needs its own walk, the step saves its state, pushes an item and returns. Once that item is
 * finished the parent resumes, merges the child's max contours and takes over its min contours.
 * Bar flags and path numbers are shared by all steps, which is why paths are stamped again between
 * carvings.
 */
#include <vector>

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBarIntError.h"
#include "KyrSubdCBSIntError.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdConnector.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContour.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOrientedConnectedBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"

namespace {

// Removes the bars from the graph and deletes them; an owned twin that goes with its partner is
// not met a second time.
void RemoveAndDeleteBars(std::vector<KyrSubdBar*> bars) {
  // The vector is this function's own copy, so entries can be blanked. For {a, b, c} with c the
  // owned twin of a, handling a sets entry 2 to null and c is skipped.
  for (std::size_t i = 0; i < bars.size(); ++i) {
    KyrSubdBar* bar = bars[i];
    if (!bar) continue;
    if (KyrSubdBar* opposite = bar->_Opposite;
        opposite && opposite->_IsOwnedTwin == KyrSubdBooleanTrue)
      for (std::size_t k = i + 1; k < bars.size(); ++k)
        if (bars[k] == opposite) bars[k] = nullptr;
    if (bar->_BarSet) bar->_BarSet->RemoveBar(bar);
    bar->Remove(-1);
    delete bar;
  }
}

// Takes a snapshot, because RemoveBar changes the set while its bars are being deleted.
std::vector<KyrSubdBar*> BarsOf(const KyrSubdConnectedBarSet& set) {
  std::vector<KyrSubdBar*> bars;
  for (int i = 0; i < set.GetBarCount(); ++i) bars.push_back(set.GetBar(i));
  return bars;
}

// Destroys an oriented set carved by a walk that failed: its bars, its min contours, itself.
void DestroyCarved(KyrSubdOrientedConnectedBarSet* carved) {
  if (!carved) return;
  RemoveAndDeleteBars(BarsOf(*carved));
  for (int i = 0; i < carved->_MinContours.GetCount(); ++i) {
    if (KyrSubdContourMin* contour = carved->_MinContours[i]) {
      contour->Reset();
      delete contour;
    }
  }
  // The array is emptied so the set holds no pointers to deleted contours when it is destroyed
  // itself.
  carved->_MinContours.Reset();
  delete carved;
}

// Frees what a work item holds (its carved set destroyed) and the item.
void FreeItem(KyrSubdConnectedBarSet::WorkItem* item) {
  // The item's set is not freed here: it belongs to the caller of the worklist or is the carved
  // set of the item below. A step that ends well must have cleared carved, or its result would be
  // destroyed here.
  if (!item) return;
  DestroyCarved(item->carved);
  if (item->closedPaths) item->closedPaths->Reset();
  delete item->closedPaths;
  if (item->branching) item->branching->Reset();
  delete item->branching;
  if (item->walk) item->walk->Clear();
  delete item->walk;
  delete item;
}

KyrSubdPath* PathAt(KyrSubdArrayPathP& paths, int i) {
  KyrSubdPath* path = paths[i];
  if (!path) KyrSubdBlockThrowInternalError(0x2000d);
  return path;
}

}  // namespace

// Walks the set first and merges the max contours left over. On a KyrError the bars still in this
// set are removed and deleted before the error goes on to the caller.
void KyrSubdConnectedBarSet::BuildContours(KyrSubdGraph* graph) {
  try {
    RunContourWorklist(graph);
    MergeMaxContours(graph);
  } catch (const KyrError&) {
    RemoveAndDeleteBars(BarsOf(*this));
    throw;
  }
}

// Handles the top item until the stack is empty. A step either pops its item or pushes a child
// above it, so nested sets are finished depth first without recursion.
void KyrSubdConnectedBarSet::RunContourWorklist(KyrSubdGraph* graph) {
  std::vector<WorkItem*> stack{new WorkItem(this)};
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* collector = parameters ? parameters->_GarbageCollector : nullptr;
  KyrSubdArrayOccurenceP* occurrences = parameters ? parameters->_CurrentOccurences : nullptr;
  // These marks separate entries that existed on entry from those made by the steps, so the
  // earlier ones are left alone.
  int collected = collector ? collector->GetCount() : 0;
  int listed = occurrences ? occurrences->GetCount() : 0;
  try {
    while (!stack.empty()) {
      WorkItem* item = stack.back();
      if (!item || !item->set) KyrSubdBlockThrowInternalError();
      item->set->WalkStep(graph, stack);
      // Occurrences that the step made and handed to the collector leave the array.
      if (occurrences && occurrences->GetCount() > listed) {
        // Compacts the new part of the array in place. With listed at 5, entries 5 to 8 and entry
        // 6 marked, entries 7 and 8 move to 6 and 7, kept ends at 8 and the tail is dropped. The
        // marks are read before the collector is cut back.
        int kept = listed;
        for (int i = listed; i < occurrences->GetCount(); ++i) {
          KyrSubdOccurence* occurrence = (*occurrences)[i];
          if (occurrence && occurrence->GetCollectorMark() == 1) continue;
          (*occurrences)[kept++] = occurrence;
        }
        occurrences->RemoveAllFrom(kept);
        listed = kept;
      }
      if (collector && collector->GetCount() > collected) {
        collector->Truncate(collected);
        collected = collector->GetCount();
      }
    }
  } catch (const KyrError&) {
    // The failing step has usually freed its own item already, so this frees the suspended
    // parents. A step that throws before its try block leaves its item on the stack and it is
    // freed here as well.
    for (WorkItem* item : stack) FreeItem(item);
    throw;
  }
}

// Runs one item until it is finished or has to wait for a carved child. A carved set stored in the
// item shows that the step is being resumed. The item must be on top of the stack, and no cutting
// paths may be pending at the start.
void KyrSubdConnectedBarSet::WalkStep(KyrSubdGraph* graph, std::vector<WorkItem*>& stack) {
  WorkItem* item = stack.empty() ? nullptr : stack.back();
  if (!item || item->set != this || _CuttingPaths.GetCount() != 0)
    KyrSubdBlockThrowInternalError();
  bool resuming = item->carved != nullptr;
  if (!resuming) {
    item->closedPaths = new KyrSubdArrayPathP(4);
    item->branching = new KyrSubdArrayConnectorP(4);
    item->walk = new KyrSubdPath;
  }
  KyrSubdPath* walk = item->walk;
  KyrSubdArrayPathP& closed = *item->closedPaths;
  KyrSubdArrayConnectorP& branching = *item->branching;
  // When resuming, the bar is not added again: the saved walk already holds its bars, and the loop
  // goes straight to the path that was suspended.
  KyrSubdBar* bar = resuming ? item->resumeBar : ChooseStartBar();
  if (!bar) KyrSubdBlockThrowInternalError();

  KyrSubdOrientedConnectedBarSet* inHand = nullptr;
  int handled = -1;  // the index of the closed path handed to the set in hand or earlier
  try {
    for (;;) {
      if (!resuming) {
        // Walk up to the first connector left once already, then close.
        walk->AddBar(bar);
        // Connectors carry the number of the path that left them. For bars a-b, b-c, c-d, d-b the
        // walk stops after the last one, because b was left before, and the cycle b, c, d can be
        // split off.
        while (walk->GetLastBar()->_EndConnector->_PathNumber != walk->_Number) {
          KyrSubdBar* next = NextBar(walk->GetLastBar(), walk, branching);
          if (!next) KyrSubdBlockThrowInternalError();
          walk->AddBar(next);
        }
        CloseWalk(walk, branching, closed);
        if (closed.GetCount() != 0 && _CuttingPaths.GetCount() != 0) {
          // Cutting paths are applied to a single closed cycle, which may be replaced by several
          // sub-loops in the same array.
          if (closed.GetCount() != 1) KyrSubdBlockThrowInternalError();
          KyrSubdPath* single = PathAt(closed, 0);
          try {
            single->SplitSubLoops(_CuttingPaths, closed);
          } catch (const KyrError&) {
            // After a failure the array may or may not still hold the original path, so it is
            // skipped in the loop and deleted once afterwards.
            for (int i = 0; i < closed.GetCount(); ++i)
              if (closed[i] != single) delete closed[i];
            closed.Reset();
            delete single;
            throw;
          }
        }
      }
      // Each closed path becomes an oriented set carved out of this one.
      int first = 0;
      if (resuming) {
        first = closed.Find(item->resumePath);
        if (first < 0) KyrSubdBlockThrowInternalError();
      }
      // Paths up to handled belong to carved sets; those after it still belong to this step and
      // are deleted if it fails.
      handled = first - 1;
      for (int i = first; i < closed.GetCount(); ++i) {
        KyrSubdPath* path = PathAt(closed, i);
        KyrSubdOrientedConnectedBarSet* carved = nullptr;
        int internal = 2;
        int mark = 2;
        if (!resuming) {
          // Carve recognises path bars by their number, and the previous round has stamped the
          // walk, so later paths need their own stamp again.
          if (i > 0) path->StampNumber();
          carved = new KyrSubdOrientedConnectedBarSet(path, static_cast<uint32_t>(GetBarCount()));
          inHand = carved;
          handled = i;
          Carve(carved, graph, 0);
          walk->ResetFromBarSet(carved);
          internal = carved->HasInternalBars();
          mark = carved->GetMark();
        } else {
          carved = item->carved;
          inHand = carved;
          handled = i;
          internal = item->internalAnswer;
          mark = item->markAnswer;
        }
        // A carved set with internal bars, or with mark 1, has to be walked itself. The two
        // answers are saved because they are not asked again on resuming.
        if (internal == KyrSubdBooleanTrue || mark == 1) {
          if (!resuming) {
            item->carved = carved;
            item->internalAnswer = internal;
            item->markAnswer = mark;
            item->resumeBar = bar;
            item->resumePath = path;
            stack.push_back(new WorkItem(carved));
            return;
          }
          // Clearing the flag lets the remaining closed paths be carved in the normal way, and
          // clearing carved keeps FreeItem from destroying a set that is deleted below.
          resuming = false;
          item->carved = nullptr;
          carved->MergeMaxContours(graph);
          for (int k = 0; k < carved->_MinContours.GetCount(); ++k)
            _MinContours.Add(carved->_MinContours[k]);
          // The contours now belong to this set, so the child must forget them before it is
          // deleted.
          carved->_MinContours.Reset();
        } else if (internal == KyrSubdBooleanFalse) {
          KyrSubdContourMin* region = new KyrSubdContourMin(carved->_OwnPath);
          carved->_OwnPath = nullptr;
          _MinContours.Add(region);
        } else {
          KyrSubdBlockThrowInternalError();
        }
        delete carved;
        inHand = nullptr;
        walk->StampNumber();
      }
      if (resuming) KyrSubdBlockThrowInternalError();
      if (closed.GetCount() != 0) {
        closed.Reset();
        handled = -1;
        // When carving has left an oriented set with nothing inside, its own path is the last
        // region. The counts must match, since a further bar would be in no region, and the walk
        // then ends without choosing another bar.
        auto* oriented = dynamic_cast<KyrSubdOrientedConnectedBarSet*>(this);
        if (IsOriented() == KyrSubdBooleanTrue && oriented &&
            HasInternalBars() == KyrSubdBooleanFalse && oriented->GetMark() == -1 &&
            oriented->_OwnPath) {
          if (oriented->_OwnPath->GetBarCount() != GetBarCount()) KyrSubdBlockThrowInternalError();
          KyrSubdContourMin* region = new KyrSubdContourMin(oriented->_OwnPath);
          oriented->_OwnPath = nullptr;
          _MinContours.Add(region);
          walk->Clear();
          break;
        }
      }
      // The next bar.
      if (walk->GetBarCount() != 0) {
        bar = NextBar(walk->GetLastBar(), walk, branching);
        if (!bar) throw *KyrSubdBarIntError(0x20001).Setup(__FILE__, __LINE__);
      } else {
        bar = ChooseStartBar();
        branching.Reset();
      }
      if (!bar) break;
    }
  } catch (const KyrError&) {
    // The set in hand is destroyed first and its pointer in the item cleared, so that FreeItem
    // does not destroy it twice.
    DestroyCarved(inHand);
    if (item->carved == inHand) item->carved = nullptr;
    // If three paths were closed and carving index 1 fails, path 0 has been consumed, path 1
    // belongs to the set in hand, and only path 2 is deleted here.
    for (int i = handled + 1; i < closed.GetCount(); ++i) delete closed[i];
    closed.Reset();
    stack.pop_back();
    FreeItem(item);
    throw;
  }
  stack.pop_back();
  item->closedPaths->Reset();
  item->branching->Reset();
  FreeItem(item);
}

// Returns a free exterior bar not yet met twice as soon as one is found. Otherwise it ranks the
// free interior bars into three kinds, falls back on an exterior bar met twice, and returns null
// when no free bar is left.
KyrSubdBar* KyrSubdConnectedBarSet::ChooseStartBar() {
  const bool counted =
      KyrSubdGraphNamedLevel("Orx_Versionning_Compatible_Journal") >=
      KyrOrxVersionLevel_Disconnect_NbOriginating;
  KyrSubdBar* held[3] = {nullptr, nullptr, nullptr};  // kinds A, B, C
  int heldCount[3] = {-1, -1, -1};
  KyrSubdBar* lastResort = nullptr;
  // The same among the interior bars that close on themselves.
  KyrSubdBar* closing[3] = {nullptr, nullptr, nullptr};
  int closingCount[3] = {-1, -1, -1};
  for (int i = 0; i < GetBarCount(); ++i) {
    KyrSubdBar* bar = GetBar(i);
    if (bar->_IsUsed != KyrSubdBooleanFalse) continue;
    // Below the named level the count is 0 for every bar, so the last bar of a kind wins. Above it
    // the fullest start connector wins: counts 3, 5, 5 select the third bar, as ties go to the
    // later one.
    const int k = (counted && bar->_StartConnector) ? bar->_StartConnector->_Bars.GetCount() : 0;
    if (bar->_IsExterior == KyrSubdBooleanTrue) {
      if (bar->_IsTwiceMet == KyrSubdBooleanFalse) return bar;
      if (bar->_IsTwiceMet != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      lastResort = bar;
    } else if (bar->_IsExterior == KyrSubdBooleanFalse) {
      KyrSubdBar* opposite = bar->_Opposite;
      if (!opposite) KyrSubdBlockThrowInternalError(0x20006);
      // Kind 0 has a free opposite, kind 1 a used opposite but is not on the boundary, and kind 2
      // has a used opposite and is on the boundary. The higher kind is preferred.
      int kind = -1;
      if (opposite->_IsUsed == KyrSubdBooleanFalse)
        kind = 0;
      else if (bar->_IsOnBoundary == KyrSubdBooleanFalse)
        kind = 1;
      else if (bar->_IsOnBoundary == KyrSubdBooleanTrue)
        kind = 2;
      else
        KyrSubdBlockThrowInternalError(0x20006);
      if (k >= heldCount[kind]) {
        held[kind] = bar;
        heldCount[kind] = k;
      }
      if (bar->_EndConnector == bar->_StartConnector && k >= closingCount[kind]) {
        closing[kind] = bar;
        closingCount[kind] = k;
      }
    } else {
      KyrSubdBlockThrowInternalError(0x20006);
    }
  }
  // An oriented walk goes on from an interior bar only along exterior bars it holds already, so
  // in an oriented set an interior start bar must close on itself (a circle from a vertex on a
  // seam round to it): when the held one does not, the walk starts on an interior bar that does,
  // of the first kind that has one, else on an exterior bar met twice (a ring's face bounded by
  // its two seams alone).
  KyrSubdBar* interior = held[2] ? held[2] : (held[1] ? held[1] : held[0]);
  if (interior && IsOriented() == KyrSubdBooleanTrue &&
      interior->_EndConnector != interior->_StartConnector) {
    KyrSubdBar* closes = closing[2] ? closing[2] : (closing[1] ? closing[1] : closing[0]);
    if (closes) return closes;
    if (lastResort) return lastResort;
  }
  if (interior) return interior;
  return lastResort;
}

// Chooses the bar on which the walk leaves the end connector of the current one. Bars already on
// the walk, used bars and bars of other sets do not count, and turning straight back is the last
// choice.
KyrSubdBar* KyrSubdConnectedBarSet::NextBar(KyrSubdBar* current, KyrSubdPath* walk,
                                            KyrSubdArrayConnectorP&) {
  if (!current || !walk || !current->_EndConnector) KyrSubdBlockThrowInternalError();
  KyrSubdBar* uTurn = nullptr;
  KyrSubdBar* kind[3] = {nullptr, nullptr, nullptr};  // A free opposite, B, C on boundary
  const KyrSubdArrayBarP& bars = current->_EndConnector->_Bars;
  for (int i = 0; i < bars.GetCount(); ++i) {
    KyrSubdBar* x = bars[i];
    if (!x) KyrSubdBlockThrowInternalError(0x2000d);
    if (x->_PathNumber == walk->_Number) continue;
    if (x->_IsUsed == KyrSubdBooleanTrue) continue;
    if (x->_IsUsed != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x20006);
    if (x->_BarSet != this) continue;
    KyrSubdBar* o = x->_Opposite;
    if (!o) KyrSubdBlockThrowInternalError(0x20006);
    const bool oOnWalk = o->_PathNumber == walk->_Number;
    // The opposite is neither used nor on the walk, so both sides of this bar are still open. A
    // later candidate replaces an earlier one.
    if (!oOnWalk && o->_IsUsed == KyrSubdBooleanFalse) {
      if (o == current)
        uTurn = x;
      else
        kind[0] = x;
      continue;
    }
    if (x->_IsOnBoundary == KyrSubdBooleanFalse) {
      if (o == current)
        uTurn = x;
      else
        kind[1] = x;
    } else if (x->_IsOnBoundary == KyrSubdBooleanTrue) {
      // The first boundary candidate is held unless a later one comes from another former contour
      // than the current bar, or neither has a former number. With 7 on the current bar, a later 9
      // replaces it and a later 7 does not. One number set and the other -1 is an error.
      if (!kind[2]) {
        kind[2] = x;
      } else {
        const int later = x->_FormerPathNumber;
        const int origin = current->_FormerPathNumber;
        if ((later == -1) != (origin == -1)) KyrSubdBlockThrowInternalError();
        if ((later == -1 && origin == -1) || later != origin) kind[2] = x;
      }
    } else {
      KyrSubdBlockThrowInternalError(0x20006);
    }
  }
  KyrSubdBar* chosen = nullptr;
  // From a boundary bar the walk prefers to go inwards, kind 0 first; from an interior bar it
  // prefers to reach the boundary, kind 2 first.
  if (current->_IsOnBoundary == KyrSubdBooleanTrue)
    chosen = kind[0] ? kind[0] : (kind[1] ? kind[1] : (kind[2] ? kind[2] : uTurn));
  else if (current->_IsOnBoundary == KyrSubdBooleanFalse)
    chosen = kind[2] ? kind[2] : (kind[1] ? kind[1] : (kind[0] ? kind[0] : uTurn));
  else
    KyrSubdBlockThrowInternalError(0x20006);
  if (!chosen) KyrSubdBlockThrowInternalError();
  return chosen;
}

// Splits the cycle off the walk and files it by orientation: 1 makes it a closed path for carving,
// -1 a candidate max contour. The caller sees an empty closedPaths when the cycle was stored as a
// max contour.
void KyrSubdConnectedBarSet::CloseWalk(KyrSubdPath* walk, KyrSubdArrayConnectorP&,
                                       KyrSubdArrayPathP& closedPaths) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!walk || !parameters) KyrSubdBlockThrowInternalError();
  KyrSubdPath* cycle = walk->SplitOffCycle();
  const KyrSubdBoolean doubleBar = cycle->IsDoubleBarCycle();
  if (doubleBar != KyrSubdBooleanTrue && doubleBar != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  // A double-bar cycle, or one that uses up the whole set while no max contour exists, is stored
  // as a max contour without computing its orientation.
  if (doubleBar == KyrSubdBooleanTrue ||
      (cycle->GetBarCount() == GetBarCount() && _MaxContours.GetCount() == 0)) {
    _MaxContours.Add(new KyrSubdContourMax(cycle, -1));
    return;
  }
  // Mode 1 (always the geometry) in a healing operation. Under a boolean fast run, a cycle the
  // geometry cannot orient (a lens of a regenerated intersection and the filling edges between
  // its ends) takes the context's orientation of a path that has none.
  const int mode = parameters->_OperationType == 8 ? 1 : 0;
  int r = cycle->ComputeOrientation(parameters->_SoftwareConfiguration, mode);
  if (KyrSubdContextForFastRunExt* context = parameters->_ContextForFastRun;
      context && r != 1 && r != -1)
    r = context->ComputeOrientationForNonOrientedPath(cycle);
  if (r == 1) {
    closedPaths.Add(cycle);
    return;
  }
  // Without an orientation the cycle can go nowhere, so its bars are released and it is deleted
  // before the error is raised.
  if (r != -1) {
    cycle->ReleaseBars();
    delete cycle;
    KyrSubdBlockThrowInternalError(0x20006);
  }
  // The walk lets go of its bars while the opposite side is traced and is stamped again at the
  // end, since NextBar relies on its number.
  walk->ReleaseBars();
  cycle->TraceOppositeCycle(closedPaths);
  // If tracing the other side gives closed paths, they replace the cycle; if not, the cycle itself
  // becomes a max contour.
  if (closedPaths.GetCount() != 0) {
    cycle->ReleaseBars();
    delete cycle;
  } else {
    _MaxContours.Add(new KyrSubdContourMax(cycle, -1));
  }
  walk->StampNumber();
}

// Takes ownership of the path. Bars shared with cutting paths already stored are dropped, and a
// path left empty is deleted, so the caller must not use the pointer afterwards.
void KyrSubdConnectedBarSet::AddCuttingPath(KyrSubdPath* path) {
  if (!path) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _CuttingPaths.GetCount(); ++i)
    path->RemoveBarsOf(PathAt(_CuttingPaths, i), 1);
  if (path->GetBarCount() == 0) {
    delete path;
    return;
  }
  _CuttingPaths.Add(path);
}

// Gives the size for the set rebuilt by MergeMaxContours, 7 for contours of 3 and 4 bars. It also
// checks that every contour has a path, which the merge relies on.
int KyrSubdConnectedBarSet::CountMaxContourBars() const {
  int count = 0;
  for (int i = 0; i < _MaxContours.GetCount(); ++i) {
    KyrSubdContourMax* contour = _MaxContours[i];
    if (!contour || !contour->_Path) KyrSubdBlockThrowInternalError();
    count += contour->_Path->GetBarCount();
  }
  return count;
}

// Reduces several max contours in two stages: their bars are first walked again together in a
// temporary set, then those that remain are merged in pairs. With fewer than two contours nothing
// changes.
void KyrSubdConnectedBarSet::MergeMaxContours(KyrSubdGraph* graph) {
  if (_MaxContours.GetCount() >= 2) {
    KyrSubdConnectedBarSet rebuilt(static_cast<uint32_t>(CountMaxContourBars()));
    for (int i = _MaxContours.GetCount() - 1; i >= 0; --i) {
      KyrSubdContourMax* contour = _MaxContours[i];
      KyrSubdPath* path = contour->_Path;
      // The contour's number is kept on its bars as the former number, so that NextBar can prefer
      // crossing to a bar from another contour. Freeing the bars lets the new walk use them.
      const int number = path->_Number;
      path->ReleaseBars();
      for (int k = 0; k < path->GetBarCount(); ++k) {
        KyrSubdBar* bar = path->GetBar(k);
        bar->SetFormerPathNumber(number);
        bar->_IsUsed = KyrSubdBooleanFalse;
        rebuilt.InsertBar(bar);
      }
      if (_MaxContours.Remove(contour) < 0) KyrSubdBlockThrowInternalError();
      delete path;
      contour->_Path = nullptr;
      delete contour;
    }
    rebuilt.RunContourWorklist(graph);
    for (int i = 0; i < rebuilt._MinContours.GetCount(); ++i)
      _MinContours.Add(rebuilt._MinContours[i]);
    for (int i = 0; i < rebuilt._MaxContours.GetCount(); ++i)
      _MaxContours.Add(rebuilt._MaxContours[i]);
    // The contours have moved to this set, so the temporary one must let go of them before it is
    // destroyed at the end of the block.
    rebuilt._MinContours.Reset();
    rebuilt._MaxContours.Reset();
  }
  bool merged = false;
  while (_MaxContours.GetCount() >= 2) {
    merged = true;
    const int before = _MaxContours.GetCount();
    KyrSubdContourMax* first = _MaxContours[0];
    KyrSubdContourMax* partner = nullptr;
    // The first contour is tried against the others until one merge succeeds. The bound is the
    // count taken before, so contours added by a merge are not tried in the same round.
    for (int j = 1; j < before && !partner; ++j)
      if (KyrSubdContourMax::CreateMerged(first, this, _MaxContours[j]) == 1)
        partner = _MaxContours[j];
    if (!partner) throw *KyrSubdCBSIntError(0x20004).Setup(__FILE__, __LINE__);
    if (_MaxContours.Remove(first) < 0 || _MaxContours.Remove(partner) < 0)
      KyrSubdBlockThrowInternalError();
    for (KyrSubdContourMax* contour : {first, partner}) {
      delete contour->_Path;
      contour->_Path = nullptr;
      delete contour;
    }
    // The count must fall in each round, or the loop might not end. From three contours, removing
    // two and adding one leaves two, and the next round can start.
    if (_MaxContours.GetCount() >= before)
      throw *KyrSubdCBSIntError(0x20004).Setup(__FILE__, __LINE__);
  }
  // Merging must leave a contour behind, so an empty array after a merge is an error, while an
  // empty array that needed no merge is accepted.
  if (merged && _MaxContours.GetCount() == 0)
    throw *KyrSubdCBSIntError(0x20004).Setup(__FILE__, __LINE__);
}

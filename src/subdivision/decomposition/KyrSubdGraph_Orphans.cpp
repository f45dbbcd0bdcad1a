#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGraph.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPath.h"

namespace {
// The level from which a connector emptied by the removal of an orphan pair stays alive while a
// detached bar names it: the override of the switch, else the exported constant.
int DelayConnectorDeleteThreshold() {
  static KyrReadOnce<int> threshold;
  return threshold.Get([] {
    return KyrSubdGraphReadThresholdOr("SubdGraph_OrphanBarDelayConnectorDelete",
                                       KyrOrxVersionLevel_SubdGraph_OrphanBarDelayConnectorDelete);
  });
}

// Whether the pair of `bar` is a seam of a closed surface: each side holds one edge and the two
// run on different p-curves (the two sides of the seam in the face's parameters). Such a pair
// is the face's own boundary on both sides of its seam, not a flattened chain inside it.
bool IsSeamPair(const KyrSubdBar* bar) {
  const KyrSubdBar* opposite = bar->_Opposite;
  if (!opposite || bar->GetEdgeCount() != 1 || opposite->GetEdgeCount() != 1) return false;
  KyrSubdEdge* mine = bar->GetEdge(0);
  KyrSubdEdge* theirs = opposite->GetEdge(0);
  if (!KyrSubdOccurence::IsLive(mine) || !KyrSubdOccurence::IsLive(theirs)) return false;
  KyrPCurve* first = mine->RetrievePCurve();
  KyrPCurve* second = theirs->RetrievePCurve();
  return first && second && first != second;
}
}  // namespace

void KyrSubdGraph::RemoveOrphanBars(KyrSubdArrayOccurenceP* released) {
  const int level = KyrSubdGraphGeneralLevel();
  if (_FlattenedMode != KyrSubdBooleanTrue || _TwiceMetBars.GetCount() == 0) return;
  const int count = _TwiceMetBars.GetCount();
  for (int i = 0; i < count && i < _TwiceMetBars.GetCount(); ++i) {
    KyrSubdBar* bar = _TwiceMetBars[i];
    // A bar destroyed with the exclusive bars of an earlier pair left the list as a null slot.
    if (!bar) continue;
    KyrSubdConnector* c0 = bar->_StartConnector;
    KyrSubdConnector* c1 = bar->_EndConnector;
    if (!c0 || !c1) KyrSubdBlockThrowInternalError();
    KyrSubdBoolean alone0 = KyrSubdBooleanUnset;
    KyrSubdBoolean alone1 = KyrSubdBooleanUnset;
    const KyrSubdBoolean r0 = c0->CheckOtherBars(bar, alone0);
    const KyrSubdBoolean r1 = c1->CheckOtherBars(bar, alone1);
    if (alone0 != KyrSubdBooleanTrue && alone1 != KyrSubdBooleanTrue && r0 != r1) continue;
    if (IsSeamPair(bar)) continue;
    if (RebuildPathsWithoutBar(bar) != 2) {
      bar->CleanEdgesOutOfScar();
      continue;
    }
    _OrphanBarRemoved = 1;
    if (!released) KyrSubdBlockThrowInternalError();
    bar->DegenerateFace(*released);
    bar->Remove(1);
    _TwiceMetBars[i] = nullptr;
    delete bar;
    if (level >= KyrOrxVersionLevel_SubdGraph_DestroyExclusiveCuttingBars)
      DestroyExclusiveBars(c0, c1);
    KyrSubdConnector* ends[2] = {c0, c1 != c0 ? c1 : nullptr};
    for (KyrSubdConnector* connector : ends) {
      if (!connector) continue;
      if (connector->_Bars.GetCount() != 0) continue;
      if (_Connectors.Remove(connector) < 0) KyrSubdBlockThrowInternalError();
      if (level < DelayConnectorDeleteThreshold() || IsConnectorOfDetachedBar(connector) == 0) {
        connector->Isolate();
        delete connector;
      }
    }
  }
  // The slots of removed bars are dropped.
  while (_TwiceMetBars.Remove(nullptr) >= 0) {
  }
}

namespace {
// Lists `path` in the graph's paths with the graph as owner.
void Enlist(KyrSubdGraph* graph, KyrSubdPath* path) {
  path->_Owner = graph;
  graph->_Paths.Add(path);
}

// Takes `path` out of the graph's paths (it must be there) and deletes it.
void Drop(KyrSubdGraph* graph, KyrSubdPath* path) {
  if (graph->_Paths.Remove(path) < 0) KyrSubdBlockThrowInternalError();
  path->_Owner = nullptr;
  delete path;
}

// Puts `replacement` in the place of `path` in the graph's paths and deletes `path`.
void Replace(KyrSubdGraph* graph, KyrSubdPath* path, KyrSubdPath* replacement) {
  const int k = graph->_Paths.Find(path);
  if (k < 0) KyrSubdBlockThrowInternalError();
  graph->_Paths[k] = replacement;
  replacement->_Owner = graph;
  path->_Owner = nullptr;
  delete path;
}

// Closes `path`; one that does not close is the engine internal error.
void MustClose(KyrSubdPath* path) {
  if (path->UpdateClosure() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
}
}  // namespace

int KyrSubdGraph::RebuildPathsWithoutBar(KyrSubdBar* bar) {
  KyrSubdBar* opposite = bar ? bar->_Opposite : nullptr;
  if (!bar || !opposite || bar->_PathNumber < 0 || opposite->_PathNumber < 0)
    KyrSubdBlockThrowInternalError();
  KyrSubdPath* splitA = nullptr;
  KyrSubdPath* splitB = nullptr;
  auto discardSplits = [&](int answer) {
    delete splitA;
    delete splitB;
    splitA = splitB = nullptr;
    return answer;
  };
  try {
    if (bar->_PathNumber != opposite->_PathNumber) {
      KyrSubdPath* p1 = FindPath(bar->_PathNumber);
      KyrSubdPath* p2 = FindPath(opposite->_PathNumber);
      if (p1 && p2) {
        KyrSubdPath* r1 = p1->CreateRotatedCopy(bar->_EndConnector->_Bars);
        KyrSubdPath* r2 = p2->CreateRotatedCopy(bar->_StartConnector->_Bars);
        r1->RemoveBar(bar);
        r2->RemoveBar(opposite);
        r1->Append(r2);
        MustClose(r1);
        Replace(this, p1, r1);
        Drop(this, p2);
        delete r2;
      } else if (p1) {
        KyrSubdPath* r1 = p1->CreateRotatedCopy(bar->_EndConnector->_Bars);
        r1->RemoveBar(bar);
        r1->BuildFromCycle(opposite);
        MustClose(r1);
        Replace(this, p1, r1);
      } else if (p2) {
        KyrSubdPath* r2 = p2->CreateRotatedCopy(opposite->_EndConnector->_Bars);
        r2->RemoveBar(opposite);
        r2->BuildFromCycle(bar);
        MustClose(r2);
        Replace(this, p2, r2);
      } else {
        KyrSubdPath temporary;
        temporary.BuildFromCycle(bar);
        temporary.BuildFromCycle(opposite);
        MustClose(&temporary);
        temporary.CreateMissingOpposites();
        delete temporary.CreateOppositePath();
      }
      return 2;
    }
    KyrSubdPath* p = FindPath(bar->_PathNumber);
    bar->SplitPathAtBridge(splitA, splitB);
    if (!p) {
      if (splitA && splitB) {
        KyrSubdPath* kept = nullptr;
        if (splitA->IsInside(splitB) == 1)
          kept = splitB;
        else if (splitB->IsInside(splitA) == 1)
          kept = splitA;
        if (!kept) return discardSplits(1);
        KyrSubdPath* dropped = kept == splitA ? splitB : splitA;
        kept->DeleteOwnedTwins();
        kept->RelinkAsCycle();
        kept->MakeExterior();
        Enlist(this, kept);
        delete dropped;
        splitA = splitB = nullptr;
        return 2;
      }
      return discardSplits(2);
    }
    if (splitA && splitB) {
      const bool closedA = splitA->_Closed == KyrSubdBooleanTrue;
      const bool closedB = splitB->_Closed == KyrSubdBooleanTrue;
      if (closedA && closedB) {
        if (splitA->IsInside(splitB) != 1 && splitB->IsInside(splitA) != 1) {
          Drop(this, p);
          splitA->RelinkAsCycle();
          splitB->RelinkAsCycle();
          Enlist(this, splitA);
          Enlist(this, splitB);
          splitA = splitB = nullptr;
          return 2;
        }
        return discardSplits(1);
      }
      if (!closedA && !closedB) {
        KyrSubdPath* reversed = splitB->CreateReversedPath();
        delete splitB;
        splitB = reversed;
        KyrSubdArrayPathP input(2), output(2);
        input.Add(splitA);
        input.Add(splitB);
        // The join deletes the piece it appends: from here the pieces are the join's.
        splitA = splitB = nullptr;
        KyrSubdPath::CloseOpenPaths(input, output);
        if (output.GetCount() != 1) KyrSubdBlockThrowInternalError();
        KyrSubdPath* joined = output[0];
        Drop(this, p);
        joined->RelinkAsCycle();
        Enlist(this, joined);
        return 2;
      }
      KyrSubdBlockThrowInternalError();
    }
    Drop(this, p);
    for (KyrSubdPath* piece : {splitA, splitB}) {
      if (!piece) continue;
      piece->RelinkAsCycle();
      Enlist(this, piece);
    }
    splitA = splitB = nullptr;
    return 2;
  } catch (const KyrError&) {
    discardSplits(0);
    throw;
  }
}

KyrSubdPath* KyrSubdGraph::FindPath(int number) const {
  for (int i = 0; i < _Paths.GetCount(); ++i) {
    KyrSubdPath* path = _Paths[i];
    if (!path) KyrSubdBlockThrowInternalError(0x2000d);
    if (path->_Number == number) return path;
  }
  return nullptr;
}

int KyrSubdGraph::IsConnectorOfDetachedBar(KyrSubdConnector* connector) const {
  int found = 0;
  for (int i = 0; i < _DetachedBars.GetCount(); ++i) {
    KyrSubdBar* bar = _DetachedBars[i];
    if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
    if (bar->_StartConnector == connector) found = 1;
  }
  return found;
}

void KyrSubdGraph::GetExclusiveBars(KyrSubdConnector* c0, KyrSubdConnector* c1,
                                    KyrSubdArrayBarP& bars) {
  if (!c0 || !c1) KyrSubdBlockThrowInternalError();
  KyrSubdArrayBarP bounded0(4), others0(4), bounded1(4), others1(4);
  c0->SortBars(bounded0, bounded0, others0);
  c1->SortBars(bounded1, bounded1, others1);
  if (bounded0.GetCount() != 0 || bounded1.GetCount() != 0) return;
  for (int i = 0; i < others1.GetCount(); ++i)
    if (others1[i]->_EndConnector != c0) return;
  for (int i = 0; i < others0.GetCount(); ++i)
    if (others0[i]->_EndConnector != c1) return;
  for (int i = 0; i < others0.GetCount(); ++i) bars.Add(others0[i]);
}

void KyrSubdGraph::DestroyExclusiveBars(KyrSubdConnector* c0, KyrSubdConnector* c1) {
  KyrSubdArrayBarP exclusive(4);
  GetExclusiveBars(c0, c1, exclusive);
  for (int i = 0; i < exclusive.GetCount(); ++i) {
    KyrSubdBar* bar = exclusive[i];
    KyrSubdArrayEdgeP edges(4);
    if (bar->_Opposite) {
      const int k = _TwiceMetBars.Find(bar->_Opposite);
      if (k >= 0) _TwiceMetBars[k] = nullptr;
    }
    bar->RemovePairKeepingEdges(edges);
    edges.DestroyAll(nullptr);
    // A destroyed bar leaves the list of twice-met bars, which the removal still walks.
    const int k = _TwiceMetBars.Find(bar);
    if (k >= 0) _TwiceMetBars[k] = nullptr;
    bar->Remove(1);
    delete bar;
  }
}

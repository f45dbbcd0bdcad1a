#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnector.h"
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
    const int forced = Get_BOO_Versionning_OrxLevel("SubdGraph_OrphanBarDelayConnectorDelete");
    return forced == -2 ? KyrOrxVersionLevel_SubdGraph_OrphanBarDelayConnectorDelete : forced;
  });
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

int KyrSubdGraph::RebuildPathsWithoutBar(KyrSubdBar*) {
  KYR_NOT_YET_BUILT("KyrSubdGraph::RebuildPathsWithoutBar");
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

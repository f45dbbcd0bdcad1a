#include <vector>

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdPathIntError.h"
#include "KyrSubdSession.h"

void KyrSubdPath::MergeHangingCycles(KyrSubdPath* ownPath, KyrSubdPath* walk,
                                     KyrSubdArrayPathP& cycles, KyrSubdArrayConnectorP& branching) {
  if (!ownPath || !walk) KyrSubdBlockThrowInternalError();
  if (_Bars.GetCount() == 0) throw *KyrSubdPathIntError(0x2000d).Setup(__FILE__, __LINE__);
  KyrSubdConnector* end = GetEndConnector();
  int unused = -1;
  if (ownPath->LocateSingleBarOfConnector(end, unused) != KyrSubdBooleanTrue)
    branching.FindOrAdd(end);
  std::vector<KyrSubdBar*> walkBarsMet;
  const int connectorCount = branching.GetCount();
  for (int c = 0; c < connectorCount; ++c) {
    KyrSubdConnector* connector = branching[c];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    const int at = LocateConnector(connector);
    if (at < 0) continue;
    int found = 0;
    int last = -1;
    for (int k = 0; k < connector->_Bars.GetCount(); ++k) {
      const int position = ownPath->_Bars.Find(connector->_Bars[k]);
      if (position >= 0) {
        ++found;
        last = position;
      }
    }
    if (found == 1 || found == 0) KyrSubdBlockThrowInternalError();
    const int n = ownPath->GetBarCount();
    KyrSubdPath* cycle = nullptr;
    for (int step = 0; step < n; ++step) {
      KyrSubdBar* bar = ownPath->GetBar((last + step) % n);
      if (bar->_StartConnector == connector) {
        delete cycle;
        cycle = new KyrSubdPath;
      }
      if (!cycle) continue;
      if (bar->_PathNumber == walk->_Number) walkBarsMet.push_back(bar);
      if (bar->_PathNumber == _Number) {
        delete cycle;
        cycle = nullptr;
        continue;
      }
      cycle->_Bars.Add(bar);
      if (bar->_EndConnector == connector) {
        InsertClosedPath(connector, at, cycle);
        cycle->Recompute();
        cycles.Add(cycle);
        cycle = nullptr;
      }
    }
    if (cycle) {
      delete cycle;
      KyrSubdBlockThrowInternalError();
    }
  }
  for (KyrSubdBar* bar : walkBarsMet) {
    if (bar->_PathNumber != _Number) KyrSubdBlockThrowInternalError();
    if (walk->_Bars.Remove(bar) < 0) KyrSubdBlockThrowInternalError();
  }
  if (!walkBarsMet.empty()) walk->Recompute();
  branching.Reset();
}

void KyrSubdPath::FilterSubPaths(KyrSubdArrayPathP& subPaths, KyrSubdPath* rest) {
  if (!rest) KyrSubdBlockThrowInternalError();
  for (int i = subPaths.GetCount() - 1; i >= 0; --i) {
    KyrSubdPath* sub = subPaths[i];
    if (!sub) KyrSubdBlockThrowInternalError(0x2000d);
    bool foreign = false;
    for (int k = 0; k < sub->GetBarCount() && !foreign; ++k)
      foreign = _Bars.Find(sub->GetBar(k)) < 0;
    if (!foreign) continue;
    subPaths.RemoveByIndex(i);
    delete sub;
  }
  for (int i = 0; i < GetBarCount(); ++i) {
    KyrSubdBar* bar = GetBar(i);
    bool held = false;
    for (int k = 0; k < subPaths.GetCount() && !held; ++k) held = subPaths[k]->_Bars.Find(bar) >= 0;
    if (!held) rest->_Bars.Add(bar);
  }
  rest->Recompute();
}

namespace {
bool Healing() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters && parameters->_OperationType == 8;
}

// The orientation of a path's loop, with the configuration from the level of the switch on.
KyrSubdBoolean LoopOrientation(KyrSubdPath* path) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const bool withConfiguration = KyrSubdGraphNamedLevel("Orx_Versionning_Boolean_SplitLoop") >=
                                 KyrOrxVersionLevel_Boolean_SoftwareConfig1;
  return path->ComputeOrientation(
      withConfiguration && parameters ? parameters->_SoftwareConfiguration : nullptr, 1);
}

// 1 when `inner` lies IN or on the BOUNDARY of `outer`, 0 when OUT; else 0x20003.
int InsideOrOn(KyrSubdPath* outer, KyrSubdPath* inner) {
  const KyrSubdPosition position = outer->ComputePathPosition(inner, 1);
  if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) return 1;
  if (position == KyrSubdPositionOut) return 0;
  KyrSubdBlockThrowInternalError(0x20003);
}

// Puts a separate loop at the front of `loops`, unless it shares a bar with one of them.
void KeepSeparateLoop(KyrSubdPath* loop, KyrSubdArrayPathP& loops) {
  for (int i = 0; i < loops.GetCount(); ++i) {
    if (loops[i] && loops[i]->SharesBarWith(loop)) {
      delete loop;
      return;
    }
  }
  loop->RelinkAsCycle();
  loops.InsertByIndex(0, loop);
}
}  // namespace

int KyrSubdPath::SplitSubLoops(KyrSubdArrayPathP& subPaths, KyrSubdArrayPathP& separate) {
  int result = -1;
  KyrSubdPath* reference = new KyrSubdPath;
  auto cleanUp = [&] {
    for (int i = 0; i < subPaths.GetCount(); ++i) delete subPaths[i];
    subPaths.Reset();
    delete reference;
    reference = nullptr;
  };
  try {
    FilterSubPaths(subPaths, reference);
    bool fromSubPaths = false;
    bool chosen = false;
    if (reference->GetBarCount() != 0 && reference->_NbExt == reference->GetBarCount()) {
      subPaths.Add(reference);
      reference = nullptr;
    } else if (reference->GetBarCount() == 0) {
      delete reference;
      reference = nullptr;
    } else {
      chosen = true;
    }
    const bool healing = Healing();
    if (!chosen) {
      if (healing) {
        KyrSubdArrayPathP closed(4);
        KyrSubdPath::CloseOpenPaths(subPaths, closed);
        subPaths.Reset();
        for (int i = 0; i < closed.GetCount(); ++i) subPaths.Add(closed[i]);
      }
      KyrSubdPath* candidate = nullptr;
      for (int i = 0; i < subPaths.GetCount() && !candidate; ++i) {
        KyrSubdPath* x = subPaths[i];
        bool inside = false;
        for (int k = 0; k < subPaths.GetCount() && !inside; ++k) {
          KyrSubdPath* y = subPaths[k];
          if (y == x || y->_Closed != KyrSubdBooleanTrue) continue;
          inside = InsideOrOn(y, x) == 1;
        }
        if (!inside) candidate = x;
      }
      if (!candidate) KyrSubdBlockThrowInternalError();
      if (subPaths.Remove(candidate) < 0) KyrSubdBlockThrowInternalError();
      reference = candidate;
      fromSubPaths = true;
    }
    KyrSubdBoolean referenceOrientation = KyrSubdBooleanUnset;
    if (subPaths.GetCount() != 0) {
      if (reference->GetBarCount() == 0)
        throw *KyrSubdPathIntError(0x2000d).Setup(__FILE__, __LINE__);
      referenceOrientation = LoopOrientation(reference);
      if (referenceOrientation != KyrSubdBooleanTrue && referenceOrientation != KyrSubdBooleanFalse)
        KyrSubdBlockThrowInternalError(0x20006);
    }
    for (int k = 0; k < subPaths.GetCount();) {
      KyrSubdPath* x = subPaths[k];
      const bool isDouble = x->IsDoubleBarCycle() == KyrSubdBooleanTrue;
      int orientation = 0;
      if (!isDouble) {
        if (x->GetBarCount() == 0) throw *KyrSubdPathIntError(0x2000d).Setup(__FILE__, __LINE__);
        orientation = LoopOrientation(x);
        if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse) {
          // A sub-loop without a turning sense (one that encloses nothing) is taken as
          // turning neither way while healing; anywhere else it is a broken graph.
          if (!healing) KyrSubdBlockThrowInternalError();
          orientation = 0;
        }
      }
      const int xInR = InsideOrOn(reference, x);
      const int rInX = fromSubPaths ? 0 : InsideOrOn(x, reference);
      const bool turnsFalse = isDouble || orientation == KyrSubdBooleanFalse;
      const bool turnsTrue = isDouble || orientation == KyrSubdBooleanTrue;
      const bool retained =
          (referenceOrientation == KyrSubdBooleanTrue && turnsFalse && xInR == 1) ||
          (referenceOrientation == KyrSubdBooleanFalse && turnsTrue && rInX == 1) ||
          (referenceOrientation == KyrSubdBooleanFalse && turnsFalse && xInR == 0 && rInX == 0);
      const bool separateLoop = orientation == KyrSubdBooleanTrue && rInX == 0;
      if (retained) {
        if (separateLoop) KyrSubdBlockThrowInternalError();
        result = 1;
        if (healing) {
          ++k;
        } else {
          subPaths.RemoveByIndex(k);
          delete x;
        }
        continue;
      }
      RemoveBarsOf(x, 0);
      subPaths.RemoveByIndex(k);
      if (separateLoop)
        KeepSeparateLoop(x, separate);
      else
        delete x;
    }
    Recompute();
    if (_Closed != KyrSubdBooleanTrue || IsChained() != KyrSubdBooleanTrue) {
      if (!healing) KyrSubdBlockThrowInternalError();
      while (subPaths.GetCount() != 0) {
        KyrSubdPath* x = subPaths[0];
        subPaths.RemoveByIndex(0);
        KyrSubdArrayConnectorP common(3);
        reference->CollectCommonConnectors(x, common);
        if (common.GetCount() == 0) {
          RemoveBarsOf(x, 0);
          KeepSeparateLoop(x, separate);
        } else {
          delete x;
        }
      }
      Recompute();
      if (_Closed != KyrSubdBooleanTrue || IsChained() != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError();
    }
  } catch (const KyrError&) {
    cleanUp();
    throw;
  }
  cleanUp();
  return result;
}

// A connected set of 3D bars: its bars and free-bar count, its path, the hand-over of its
// contours, and the taking of its free bars.

#include "KyrSubdConnected3DBarSet.h"

#include <functional>
#include <memory>

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubd3DContour.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdC3BSIntError.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"

namespace {

// The bar at `position` of `bars`; a missing entry is the internal error.
KyrSubd3DBar* BarAt(const KyrSubdSet3DBarP& bars, int position) {
  auto* bar = static_cast<KyrSubd3DBar*>(bars.Get(position));
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  return bar;
}

}  // namespace

// The bars of a set about to be deleted, and the connectors it holds through them, forget it:
// they live on in their contours' paths and must not name a deleted set.
void KyrSubdConnected3DBarSet::DisownMembers(KyrSubdConnected3DBarSet* set) {
  if (!set) return;
  KyrSubdSet3DBarP& bars = set->_Bars;
  for (int i = 0; i < bars.Size(); ++i) {
    KyrSubd3DBar* bar = BarAt(bars, i);
    KyrSubdArray3DConnectorP& around = bar->GetConnectors();
    for (int j = 0; j < around.GetCount(); ++j)
      if (around[j] && around[j]->GetSet() == set) around[j]->SetSet(nullptr);
    if (bar->GetSet() == set) bar->SetSet(nullptr);
  }
}

KyrSubdConnected3DBarSet::KyrSubdConnected3DBarSet() = default;

KyrSubdConnected3DBarSet::~KyrSubdConnected3DBarSet() {
  delete _Path;
  _Path = nullptr;
}

void KyrSubdConnected3DBarSet::AddBar(KyrSubd3DBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  _Bars.Insert(bar);
  bar->SetSet(this);
  if (bar->IsFree() == 1) ++_NbFreeBars;
}

void KyrSubdConnected3DBarSet::RemoveBar(KyrSubd3DBar* bar) {
  if (!bar || !_Bars.Locate(bar)) KyrSubdBlockThrowInternalError(0x2000d);
  _Bars.Remove(bar);
  bar->SetSet(nullptr);
  if (bar->IsFree() == 1) --_NbFreeBars;
}

KyrSubd3DPath* KyrSubdConnected3DBarSet::GetPath() {
  if (_Path) return _Path;
  for (int i = 0; i < _Bars.Size(); ++i) {
    KyrSubd3DBar* bar = BarAt(_Bars, i);
    if (bar->IsFree() == 1) continue;
    if (!_Path) _Path = new KyrSubd3DPath();
    if (!_Path) KyrSubdBlockThrowInternalError();
    _Path->AddBar(bar);
  }
  return _Path;
}

void KyrSubdConnected3DBarSet::SetPath(KyrSubd3DPath* path) {
  _Path = path;
  if (path) path->SetAllFirstTrue();
}

KyrSubd3DContourMax* KyrSubdConnected3DBarSet::GetContour() {
  KyrSubd3DContourMax* contour = nullptr;
  if (_Kind == KyrSubdBooleanTrue) {
    if (_MaxContours.GetCount() != 0)
      throw *KyrSubdC3BSIntError(0x20003).Setup(__FILE__, __LINE__);
    contour = new KyrSubd3DContourMax();
    _MaxContours.Add(contour);
  } else if (_Kind == KyrSubdBooleanFalse) {
    if (_MaxContours.GetCount() != 1)
      throw *KyrSubdC3BSIntError(0x20003).Setup(__FILE__, __LINE__);
    contour = _MaxContours[0];
  } else {
    KyrSubdBlockThrowInternalError(0x20006);
  }
  if (!contour) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < _MinContours.GetCount(); ++i) contour->GetChildren().Add(_MinContours[i]);
  return contour;
}

void KyrSubdConnected3DBarSet::MakeSingleShellContours() {
  if (_NbFreeBars != 0) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubd3DPath* path = GetPath();
  if (!path) KyrSubdBlockThrowInternalError(0x2000d);
  _MinContours.Add(new KyrSubd3DContourMin(path));
  _MaxContours.Add(new KyrSubd3DContourMax(path));
  _Path = nullptr;
}

KyrSubdConnected3DBarSet* KyrSubdConnected3DBarSet::NewSetFromBar(
    KyrSubdConnected3DBarSet* previous, KyrSubd3DBar* bar) {
  if (!bar || !previous) KyrSubdBlockThrowInternalError(0x2000d);
  // The kind is checked before the set is made, so that a refusal leaves nothing behind.
  if (previous->_Kind != KyrSubdBooleanTrue && previous->_Kind != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  auto* set = new KyrSubdConnected3DBarSet();
  if (previous->_Kind == KyrSubdBooleanTrue) set->_Kind = KyrSubdBooleanTrue;
  // The seed leaves the set it belonged to, so that no set keeps a bar it no longer owns.
  if (KyrSubdConnected3DBarSet* former = bar->GetSet()) former->RemoveBar(bar);
  set->AddBar(bar);
  bar->PropagateOwner(previous);
  return set;
}

KyrSubd3DBar* KyrSubdConnected3DBarSet::PickSeedBar(int noQueue) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel("")
                                  : KyrSoftwareConfiguration().GetOrxLevel("");
  KyrSubdArray3DBarP& pending = KyrSubd3DBar::GetPendingBars();
  if (pending.GetCount() > 0 && noQueue == 0 &&
      level >= KyrOrxVersionLevel_NonManifold_Propagation_NewApproach) {
    KyrSubd3DBar* first = pending[0];
    pending.RemoveByIndex(0);
    return first;
  }
  KyrSubd3DBar* firstFree = nullptr;
  for (int i = 0; i < _Bars.Size(); ++i) {
    KyrSubd3DBar* bar = BarAt(_Bars, i);
    if (bar->IsFree() != 1) continue;
    if (bar->HasTwinnedConnector() == 1) return bar;
    if (!firstFree) firstFree = bar;
  }
  return firstFree;
}

KyrSubd3DBar* KyrSubdConnected3DBarSet::TakeFreeBar(KyrSubdArray3DConnectorP* connectors,
                                                    KyrSubd3DBar* bar,
                                                    KyrSubdArray3DConnectorP& split) {
  if (!connectors || !bar) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubd3DBar* opposite = bar->CreateOppositeBar();
  if (!opposite) KyrSubdBlockThrowInternalError();
  bar->SettleConnectors(split);
  for (int i = 0; i < split.GetCount(); ++i) {
    KyrSubd3DConnector* connector = split[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    if (connectors->Remove(connector) < 0 && connector->GetNbDelayedTwins() == 0)
      KyrSubdBlockThrowInternalError(0x2000d);
    connectors->Add(connector->GetLeft3DConnector());
    connectors->Add(connector->GetRight3DConnector());
  }
  return opposite;
}

void KyrSubdConnected3DBarSet::CollectDelayedFathers(KyrSubdArray3DConnectorP& fathers) {
  for (int i = 0; i < _Bars.Size(); ++i) {
    KyrSubdArray3DConnectorP& around = BarAt(_Bars, i)->GetConnectors();
    for (int j = 0; j < around.GetCount(); ++j) {
      KyrSubd3DConnector* connector = around[j];
      if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
      if (KyrSubd3DConnector* father = connector->GetDelayedFather()) fathers.FindOrAdd(father);
    }
  }
}

void KyrSubdConnected3DBarSet::DisposeSplitConnectors(KyrSubdArray3DConnectorP* connectors) {
  if (!connectors) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < connectors->GetCount(); ++i) {
    KyrSubd3DConnector* connector = (*connectors)[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    if (connector->GetNbDelayedTwins() > 0) continue;
    int result = 1;
    connector->Detach(result, -1, -1);
    if (result == -1) KyrSubdBlockThrowInternalError();
    delete connector;
  }
  connectors->Reset();
}

// A platform error met while the fathers are rebuilt is dropped: the fathers left are skipped
// and the contour computation goes on. A member not built yet is never hidden.
void KyrSubdConnected3DBarSet::ResolveFathersAroundEdges(
    KyrSubd3DBar* bar, KyrSubdArray3DConnectorP*, KyrSubdArray3DConnectorP* graphConnectors) {
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  try {
    KyrSubdArray3DConnectorP fathers;
    CollectDelayedFathers(fathers);
    for (int i = 0; i < fathers.GetCount(); ++i) {
      KyrSubd3DConnector* father = fathers[i];
      if (!father) KyrSubdBlockThrowInternalError(0x2000d);
      if (father->GetCutting3DBars().GetCount() == 0)
        father->ResolveDelayedTwinsAroundEdge(graphConnectors);
    }
  } catch (const KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
  }
}

KyrSubdBoolean KyrSubdConnected3DBarSet::KindOfPiece(KyrSubdBoolean kind,
                                                     const std::function<int()>& orientation,
                                                     bool lastPiece, bool& outerChosen) {
  if (kind != KyrSubdBooleanUnset) return kind;
  // The orientation is read at most once, and only while it can still decide.
  int known = KyrSubdBooleanUnset;
  bool read = false;
  auto orientationOnce = [&] {
    if (!read) {
      known = orientation();
      read = true;
    }
    return known;
  };
  if (!outerChosen && (lastPiece || orientationOnce() == -1)) {
    outerChosen = true;
    return KyrSubdBooleanFalse;
  }
  if (outerChosen || orientationOnce() == 1) return KyrSubdBooleanTrue;
  return KyrSubdBooleanUnset;
}

// Every free bar is taken with a new opposite bar and its connectors settled; once none is
// left, the set falls apart into its closed pieces, each a cell or, for a kind -1 set, the
// component's outside.
void KyrSubdConnected3DBarSet::BuildContoursByPropagation(KyrSubdArray3DConnectorP* connectors) {
  KyrSubdArray3DConnectorP split;
  while (_NbFreeBars > 0) {
    KyrSubd3DBar* bar = PickSeedBar(0);
    if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
    // A queued bar already taken, or of another set, is passed over: taking it again would give
    // it a second opposite bar.
    if (bar->IsFree() != 1 || bar->GetSet() != this) continue;
    split.Reset();
    KyrSubd3DBar* opposite = TakeFreeBar(connectors, bar, split);
    if (!opposite) KyrSubdBlockThrowInternalError(0x2000d);
    bar->SetSides(KyrSubdBooleanTrue, bar->GetSecondSide(), bar->GetThirdSide());
    opposite->SetSides(KyrSubdBooleanTrue, opposite->GetSecondSide(), opposite->GetThirdSide());
    AddBar(opposite);
    --_NbFreeBars;
    ResolveFathersAroundEdges(bar, &split, connectors);
    for (KyrSubd3DBar* side : {bar, opposite}) {
      KyrSubdArray3DConnectorP& around = side->GetConnectors();
      for (int i = 0; i < around.GetCount(); ++i) {
        if (!around[i]) KyrSubdBlockThrowInternalError(0x2000d);
        around[i]->SetSet(this);
      }
    }
    DisposeSplitConnectors(&split);
  }

  KyrSubdArray3DBarP& pending = KyrSubd3DBar::GetPendingBars();
  if (pending.GetCount() > 0) pending.Reset();
  bool outerChosen = false;
  while (_Bars.Size() > 0) {
    KyrSubd3DBar* seed = BarAt(_Bars, 0);
    RemoveBar(seed);
    if (_Kind != KyrSubdBooleanTrue && _Kind != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(0x20006);
    std::unique_ptr<KyrSubdConnected3DBarSet> piece(new KyrSubdConnected3DBarSet());
    if (_Kind == KyrSubdBooleanTrue) piece->_Kind = KyrSubdBooleanTrue;
    piece->AddBar(seed);
    seed->PropagateOwner(this);
    KyrSubd3DPath* path = piece->GetPath();
    if (!path) KyrSubdBlockThrowInternalError(0x2000d);
    piece->_Kind = KindOfPiece(
        piece->_Kind, [path] { return path->GetOrientation(); }, _Bars.Size() == 0, outerChosen);
    if (piece->_Kind == KyrSubdBooleanTrue)
      _MinContours.Add(new KyrSubd3DContourMin(path));
    else if (piece->_Kind == KyrSubdBooleanFalse)
      _MaxContours.Add(new KyrSubd3DContourMax(path));
    else
      KyrSubdBlockThrowInternalError(0x20006);
    piece->_Path = nullptr;
    _MinContours.Concat(piece->_MinContours);
    _MaxContours.Concat(piece->_MaxContours);
    DisownMembers(piece.get());
  }
}


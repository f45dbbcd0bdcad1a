// The spreading of a connected 3D bar set through the graph: a bar hands its set to its
// connectors, a connector to its delayed twins and its bars, either recursively (older levels)
// or by a walk over the set's members that replaces the recursion.

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrTopOpInError.h"

namespace {

// Whether the spreading walks the set's members instead of recursing.
bool FlatSpreading() {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const char* name = "Orx_Versionning_VolumeDisconnect_NoRecursivePropagation";
  const int level = configuration ? configuration->GetOrxLevel(name)
                                  : KyrSoftwareConfiguration().GetOrxLevel(name);
  return level >= KyrOrxVersionLevel_VolumeDisconnect_NoRecursivePropagation;
}

// The treatment of one connector of a bar of `owner`: a connector of a third set records
// `owner` as its second set (it must be a delayed twin); a free one, or one of `previous`,
// joins `owner` and spreads.
void SpreadToConnector(KyrSubd3DConnector* connector, KyrSubdConnected3DBarSet* previous,
                       KyrSubdConnected3DBarSet* owner, bool flat) {
  if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdConnected3DBarSet* set = connector->GetSet();
  if (set && set != previous) {
    if (set == owner) return;
    if (!connector->GetDelayedFather()) KyrSubdBlockThrowInternalError(0x2000d);
    connector->SetSecondSet(owner);
    return;
  }
  connector->SetSet(owner);
  if (flat)
    connector->PropagateOwnerFlat(previous);
  else
    connector->PropagateOwner(previous);
}

// A bar met by a connector of `owner`: a free bar joins, a bar of `previous` moves; `spread`
// lets it spread on. A bar of a third set: `thirdSetIsCut` raises the incomplete cut of its
// skin (the skins did not cut the volume through), otherwise the internal error.
void TakeBar(KyrSubd3DBar* bar, KyrSubdConnected3DBarSet* previous,
             KyrSubdConnected3DBarSet* owner, bool spread, bool thirdSetIsCut) {
  if (!bar) return;
  KyrSubdConnected3DBarSet* set = bar->GetSet();
  if (set == owner) return;
  if (set && set != previous) {
    if (!thirdSetIsCut) KyrSubdBlockThrowInternalError(0x2000d);
    if (!bar->GetSkin()) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    KYR_THROW(KyrTopOpInError("TopObInBoolIncompleteCut_ERR_4503", "KyrTopologicalObjects"));
  }
  if (set) set->RemoveBar(bar);
  owner->AddBar(bar);
  if (spread) bar->PropagateOwner(previous);
}

// What both forms of the connector's spreading share; `flat` leaves the bars' own spreading to
// the walk of the bar side.
void SpreadFromConnector(KyrSubd3DConnector* connector, KyrSubdConnected3DBarSet* previous,
                         bool flat) {
  if (connector->GetDelayedFather()) return;
  KyrSubdConnected3DBarSet* owner = connector->GetSet();
  if (!owner) KyrSubdBlockThrowInternalError(0x2000d);
  if (KyrSubdArray3DConnectorP* twins = connector->GetDelayedTwins()) {
    for (int i = 0; i < twins->GetCount(); ++i) {
      KyrSubd3DConnector* twin = (*twins)[i];
      if (!twin) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdConnected3DBarSet* set = twin->GetSet();
      if (set && set != previous) continue;
      KyrSubd3DConnector* father = twin->GetDelayedFather();
      twin->SetDelayedFather(nullptr);
      twin->SetSet(owner);
      try {
        twin->PropagateOwner(previous);
      } catch (...) {
        twin->SetDelayedFather(father);
        throw;
      }
      twin->SetDelayedFather(father);
    }
  }
  TakeBar(connector->GetLeft3DBar(), previous, owner, !flat, !flat);
  TakeBar(connector->GetRight3DBar(), previous, owner, !flat, false);
  KyrSubdArray3DBarP& cuttings = connector->GetCutting3DBars();
  for (int i = 0; i < cuttings.GetCount(); ++i)
    TakeBar(cuttings[i], previous, owner, !flat, false);
}

}  // namespace

void KyrSubd3DBar::PropagateOwner(KyrSubdConnected3DBarSet* previous) {
  KyrSubdConnected3DBarSet* owner = GetSet();
  if (!FlatSpreading()) {
    for (int i = 0; i < _ConnectorArray.GetCount(); ++i)
      SpreadToConnector(_ConnectorArray[i], previous, owner, false);
    return;
  }
  if (!owner) KyrSubdBlockThrowInternalError(0x2000d);
  // The walk visits the bars that join the set on the way too.
  for (int position = 0; position < owner->GetBars().Size(); ++position) {
    auto* bar = static_cast<KyrSubd3DBar*>(owner->GetBars().Get(position));
    if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArray3DConnectorP& connectors = bar->_ConnectorArray;
    for (int i = 0; i < connectors.GetCount(); ++i)
      SpreadToConnector(connectors[i], previous, owner, true);
  }
}

void KyrSubd3DConnector::PropagateOwner(KyrSubdConnected3DBarSet* previous) {
  SpreadFromConnector(this, previous, false);
}

void KyrSubd3DConnector::PropagateOwnerFlat(KyrSubdConnected3DBarSet* previous) {
  SpreadFromConnector(this, previous, true);
}

// Building result shells and volumes from composite shells, and sewing.

#include <vector>

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DGraph.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayConnected3DBarSetP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVolume.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// The result body of the running subdivision session, required.
KyrVqBody* ResultBody() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!body) KyrSubdBlockThrowInternalError();
  return body;
}

}  // namespace

// An unbound composite shell gets a new shell of the result body, to which every skin links its
// faces; a bound one hands its shell over, taken out of the volume that federates it.
KyrVqShell* KyrSubdCompositeShell::ProvideShell() {
  if (!_Shell) {
    KyrVqShell* shell = ResultBody()->CreateShellInContainer(10);
    if (!shell) KyrSubdBlockThrowInternalError();
    SetShell(shell);
    if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::ProvideShell");
    return shell;
  }
  KyrSubdUpperDimContainer* federator = _Shell->GetFederator();
  if (!federator || !KyrSubdOccurence::IsLive(federator)) KyrSubdBlockThrowInternalError();
  const short location = _Shell->GetLocation();
  if (location != 1 && location != -1) KyrSubdBlockThrowInternalError(0x20007);
  KyrSubdVolume* volume = federator->CastToVolume();
  if (!volume) KyrSubdBlockThrowInternalError();
  volume->RemoveShell(_Shell);
  return _Shell;
}

KyrSubdCompositeShell* KyrSubdCompositeShell::Duplicate(int) {
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::Duplicate");
  auto* copy = new KyrSubdCompositeShell();
  if (!copy) KyrSubdBlockThrowInternalError();
  return copy;
}

// The three members below work on the bars of the three-dimensional decomposition graph.
// Each component skin gets a bar on the side its component shell faces the federator; a bar on
// the path of a split volume stands on its first side, a bar of a regrouping on its second.
void KyrSubdCompositeShell::Fill3DGraph(KyrSubdArray3DConnectorP* connectors, KyrSubd3DPath* path,
                                        int mode) {
  if (!connectors) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdComponentShell* component = _Components[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
    auto* bar = new KyrSubd3DBar();
    if (!bar) KyrSubdBlockThrowInternalError();
    skin->Set3DBar(bar, component->GetOriVsFederator());
    if (path) {
      bar->SetSides(KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
      path->AddBar(bar);
    } else {
      bar->SetSides(KyrSubdBooleanFalse, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
    }
  }
  for (int i = 0; i < _Components.GetCount(); ++i)
    _Components[i]->GetSkin()->BuildScarConnectors(connectors, this, path, mode);
}

namespace {

// A bar leaves its skin and its connectors before it is deleted, so that the graph's clean-up
// finds no side naming it.
void ReleaseBar(KyrSubd3DBar* bar) {
  int result = 1;
  bar->Unlink(result);
  delete bar;
}

}  // namespace

// One model shell of the result body per connected set of bars; each skin of a set links its
// faces to that shell on the side of its bar.
void KyrSubdCompositeShell::SplitIntoConnectedShells(KyrSubdArrayVqShellP& shells) {
  // The switch "RelimitByVolume_ExternalShell" has no exported level: its threshold is never
  // reached, so an empty set still makes an empty shell and no bar is left to sweep.
  const bool externalShell = KyrSubdGraphGeneralLevel() >= kKyrOrxNeverReachedVersionLevel;
  KyrSubd3DGraph graph;
  try {
    Fill3DGraph(&graph.GetConnectors(), nullptr, 1);
    graph.BuildConnectedBarSets(nullptr);
    KyrVqBody* body = ResultBody();
    KyrSubdArrayConnected3DBarSetP& sets = graph.GetConnectorBarSets();
    for (int i = 0; i < sets.GetCount(); ++i) {
      KyrSubdConnected3DBarSet* set = sets[i];
      if (!set) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdSet3DBarP& bars = set->GetBars();
      if (bars.Size() == 0 && externalShell) continue;
      KyrVqDomain* domain = body->CreateDomainInContainer(2, 3, 3);
      KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
      if (!shell) KyrSubdBlockThrowInternalError();
      std::vector<KyrSubd3DBar*> taken;
      for (int k = 0; k < bars.Size(); ++k)
        if (auto* bar = static_cast<KyrSubd3DBar*>(bars.Get(k))) taken.push_back(bar);
      for (KyrSubd3DBar* bar : taken) {
        KyrSubdIntersectionSkin* skin = bar->GetSkin();
        if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
        skin->LinkFacesToShell(shell, skin->Get3DBarOrientation());
        set->RemoveBar(bar);
        ReleaseBar(bar);
      }
      shells.Add(shell);
    }
    if (externalShell) {
      for (int i = 0; i < _Components.GetCount(); ++i) {
        KyrSubdIntersectionSkin* skin = _Components[i] ? _Components[i]->GetSkin() : nullptr;
        if (skin && skin->Get3DBar()) ReleaseBar(skin->Get3DBar());
      }
    }
  } catch (const KyrError&) {
    // The bars still on the skins go with the connectors; the failure is passed on.
    for (int i = 0; i < _Components.GetCount(); ++i) {
      KyrSubdIntersectionSkin* skin = _Components[i] ? _Components[i]->GetSkin() : nullptr;
      if (KyrSubdOccurence::IsLive(skin) && skin->Get3DBar()) ReleaseBar(skin->Get3DBar());
    }
    graph.Clean(1);
    throw;
  }
  graph.Clean(-1);
}

void KyrSubdCompositeShell::MergeSkinsOfConnectedSets(KyrSubdArrayIntersectionSkinP&) {
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::MergeSkinsOfConnectedSets");
}

// Side 1 keeps the skins IN or BOUNDARY of the other operand, side -1 the OUT ones.
int KyrSubdCompositeShell::RelimitSkins(KyrSubdBoolean) {
  if (_Components.GetCount() == 0) {
    if (!_Shell) KyrSubdBlockThrowInternalError();
    ClearShellBinding();
    return 1;
  }
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::RelimitSkins");
}

void KyrSubdCompositeShell::RelimitSkinsForSewing() {
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::RelimitSkinsForSewing");
  KyrVqShell* shell = _Shell;
  ClearShellBinding();
  if (shell && !shell->IsFrozen()) shell->Isolate();
}

void KyrSubdCompositeShell::TransferSharedSkinFaces() {
  if (_Components.GetCount() > 0)
    KYR_NOT_YET_BUILT("KyrSubdCompositeShell::TransferSharedSkinFaces");
}

KyrVqShell* KyrSubdCompositeShell::TransferAndAddToBody() {
  TransferSharedSkinFaces();
  if (!_Shell) KyrSubdBlockThrowInternalError();
  ResultBody()->AddDomainImpl(_Shell, 3);
  return _Shell;
}

void KyrSubdCompositeShell::CompleteVolume() {
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::CompleteVolume");
  TransferSharedSkinFaces();
}

// The sewn shell must be oriented as the shells around it say: outward (1) when one of them
// bounds a volume from outside, inward (-1) when they are inner shells only.
KyrSubdVolume* KyrSubdCompositeShell::BuildVolume(KyrSubdArrayOccurenceP* volumes,
                                                  KyrSubdArrayVqShellP* outers,
                                                  KyrSubdArrayVqShellP* inners) {
  if (!volumes || !outers || !inners || !_Shell) KyrSubdBlockThrowInternalError();
  // The switch "SewSkin_LumpMultiVolume" has no exported level: its threshold is never reached.
  if (KyrSubdGraphGeneralLevel() < kKyrOrxNeverReachedVersionLevel)
    TransferSharedSkinFaces();
  else
    CompleteVolume();
  // The shell's own orientation query asks its composite shell with mode 1; with the binding
  // cleared for the time of the call, the answer comes from the component skins.
  KyrVqShell* shell = _Shell;
  _Shell = nullptr;
  int orientation = 0;
  try {
    orientation = CalculateOrientation(1);
  } catch (...) {
    _Shell = shell;
    throw;
  }
  _Shell = shell;
  if (volumes->GetCount() == 0) KyrSubdBlockThrowInternalError();
  int expected = 1;
  if (outers->GetCount() == 0) {
    if (inners->GetCount() == 0) KyrSubdBlockThrowInternalError();
    expected = -1;
  }
  if (orientation != expected)
    throw KyrTopOpInError("TopObInBoolImpossibleSewing_ERR_4505", "KyrTopologicalObjects");
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::BuildVolume");
}

void KyrSubdCompositeShell::JournalUndecidedSkins(KyrSubdArrayArrayVqEdgePP* edgeLists) {
  if (!edgeLists) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_Journal || parameters->_JournalMode != 1) return;
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::JournalUndecidedSkins");
}

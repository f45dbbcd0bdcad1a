// Building result shells and volumes from composite shells, and sewing.

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "KyrError.h"
#include "KyrGeometry.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DGraph.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayConnected3DBarSetP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVolume.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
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
    for (int i = 0; i < _Components.GetCount(); ++i) {
      KyrSubdComponentShell* component = ComponentAt(i);
      LiveSkinAt(i)->LinkFacesToShell(shell, component->GetOrientation());
    }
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

// The copy has no volume and reads its faces through itself. With mode 0 its components stand
// on the same skins; otherwise on the skins' duplicates, made on first need with the faces and a
// twin copy of the scar.
KyrSubdCompositeShell* KyrSubdCompositeShell::Duplicate(int mode) {
  auto* copy = new KyrSubdCompositeShell();
  if (!copy) KyrSubdBlockThrowInternalError();
  copy->SetFaceSource(1);
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdComponentShell* component = ComponentAt(i);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionSkin* target = skin;
    if (mode != 0) {
      target = skin->GetDuplicate();
      if (!target) {
        target = new KyrSubdIntersectionSkin();
        if (!target) KyrSubdBlockThrowInternalError();
        skin->TransferFaces(target, KyrSubdBooleanTrue, static_cast<int16_t>(mode));
        skin->CopyScarTo(target);
      }
    }
    auto* made = new KyrSubdComponentShell();
    if (!made) KyrSubdBlockThrowInternalError();
    target->AddComponentShell(made);
    copy->AppendComponent(made, component->GetOrientation());
  }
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
  // The switch "RelimitByVolume_ExternalShell" has no exported level: unless a level is forced
  // for it, its threshold is never reached, so an empty set still makes an empty shell and no
  // bar is left to sweep.
  static KyrReadOnce<int> externalShellThreshold;
  const bool externalShell = KyrSubdGraphGeneralLevel() >= externalShellThreshold.Get([] {
    return KyrSubdBooleanThresholdLevel("RelimitByVolume_ExternalShell");
  });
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

// One intersection skin per connected set of bars: it takes over the scars and the faces of the
// skins of the set, each on the side of its bar.
void KyrSubdCompositeShell::MergeSkinsOfConnectedSets(KyrSubdArrayIntersectionSkinP& skins) {
  KyrSubd3DGraph graph;
  try {
    Fill3DGraph(&graph.GetConnectors(), nullptr, 1);
    graph.BuildConnectedBarSets(nullptr);
    KyrSubdArrayConnected3DBarSetP& sets = graph.GetConnectorBarSets();
    for (int i = 0; i < sets.GetCount(); ++i) {
      KyrSubdConnected3DBarSet* set = sets[i];
      if (!set) KyrSubdBlockThrowInternalError(0x2000d);
      auto* merged = new KyrSubdIntersectionSkin();
      if (!merged) KyrSubdBlockThrowInternalError();
      KyrSubdSet3DBarP& bars = set->GetBars();
      std::vector<KyrSubd3DBar*> taken;
      for (int k = 0; k < bars.Size(); ++k) {
        auto* bar = static_cast<KyrSubd3DBar*>(bars.Get(k));
        if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
        taken.push_back(bar);
      }
      for (KyrSubd3DBar* bar : taken) {
        KyrSubdIntersectionSkin* skin = bar->GetSkin();
        if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
        if (KyrSubdOccurence* container = skin->GetContainer())
          container->UnlinkLowerDimContent(skin, 0);
        merged->AbsorbScar(skin);
        skin->TransferFaces(merged, skin->Get3DBarOrientation(), 0);
        set->RemoveBar(bar);
        ReleaseBar(bar);
      }
      skins.Add(merged);
    }
  } catch (const KyrError&) {
    for (int i = 0; i < _Components.GetCount(); ++i) {
      KyrSubdIntersectionSkin* skin = _Components[i] ? _Components[i]->GetSkin() : nullptr;
      if (KyrSubdOccurence::IsLive(skin) && skin->Get3DBar()) ReleaseBar(skin->Get3DBar());
    }
    graph.Clean(1);
    throw;
  }
  graph.Clean(-1);
}

// Side 1 keeps the skins IN or BOUNDARY of the other operand, side -1 the OUT ones.
int KyrSubdCompositeShell::RelimitSkins(KyrSubdBoolean side) {
  auto unbind = [this] {
    if (!_Shell) KyrSubdBlockThrowInternalError();
    ClearShellBinding();
  };
  auto removed = [side](KyrSubdIntersectionSkin* skin) {
    const KyrSubdPosition position = skin->RetrievePositionVs3DDisconnector();
    if (position != KyrSubdPositionOut && position != KyrSubdPositionIn &&
        position != KyrSubdPositionBoundary)
      KyrSubdBlockThrowInternalError();
    return side == KyrSubdBooleanTrue ? position == KyrSubdPositionOut
                                      : position != KyrSubdPositionOut;
  };
  bool any = false;
  for (int i = _Components.GetCount() - 1; i >= 0; --i) any = removed(LiveSkinAt(i)) || any;
  if (!any) {
    unbind();
    return 1;
  }
  // The switch "RelimitSkin_FreeEdgesJournal" has no exported level: its threshold is never
  // reached, so removed skins do not journal their free edges.
  const bool freeEdgesJournal = KyrSubdGraphGeneralLevel() >= kKyrOrxNeverReachedVersionLevel;
  for (int i = _Components.GetCount() - 1; i >= 0; --i) {
    KyrSubdComponentShell* component = ComponentAt(i);
    KyrSubdIntersectionSkin* skin = LiveSkinAt(i);
    if (!removed(skin)) {
      if (_Shell) skin->UnlinkFacesFromShell(_Shell);
      continue;
    }
    DropComponent(component);
    if (skin->GetSharings().GetCount() != 0) KyrSubdBlockThrowInternalError();
    if (freeEdgesJournal) skin->ReportDeletedBoundaryEdges();
    skin->ReleaseScars(0, nullptr, nullptr);
    skin->Isolate();
    KyrSubdOccurence* released = skin;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
  }
  KyrVqShell* shell = _Shell;
  ClearShellBinding();
  if (shell && !shell->IsFrozen()) shell->Isolate();
  return 2;
}

// The sewing keeps the skins closed in the bound shell; a skin left without sharing leaves its
// scar edges and is released.
void KyrSubdCompositeShell::RelimitSkinsForSewing() {
  for (int i = _Components.GetCount() - 1; i >= 0; --i) {
    KyrSubdComponentShell* component = ComponentAt(i);
    KyrSubdIntersectionSkin* skin = LiveSkinAt(i);
    if (skin->IsClosedInShell(this) == 1) {
      if (_Shell) skin->UnlinkFacesFromShell(_Shell);
      continue;
    }
    DropComponent(component);
    if (skin->GetSharings().GetCount() != 0) KyrSubdBlockThrowInternalError();
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    for (int k = 0; k < scar.GetCount(); ++k) {
      KyrSubdEdgeCurve* edge = scar[k];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      edge->TakeOffScarIS(skin);
      edge->SetShared(nullptr);
    }
    scar.Reset();
    skin->Isolate();
    KyrSubdOccurence* released = skin;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
  }
  KyrVqShell* shell = _Shell;
  ClearShellBinding();
  if (shell && !shell->IsFrozen()) shell->Isolate();
}

// A skin this composite shell shares with another one brings its faces into this composite
// shell's shell from the shell of the other one, which holds them (the sewing only adds a
// component shell on a kept skin and leaves its faces where they were); a shell that is not
// frozen is preferred, since a frozen one gives no face up. The shell is then complete: it is
// the one made the volume's or the result body's.
void KyrSubdCompositeShell::TransferSharedSkinFaces() {
  // The switch "SewSkin_LumpMultiVolume" has no exported level: its threshold is never reached.
  const bool manySharings = KyrSubdGraphGeneralLevel() >= kKyrOrxNeverReachedVersionLevel;
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdComponentShell* component = ComponentAt(i);
    KyrSubdIntersectionSkin* skin = LiveSkinAt(i);
    KyrSubdArrayComponentShellP& sharings = skin->GetSharings();
    const int count = sharings.GetCount();
    if (count == 1) continue;
    if (count != 2 && !(count > 2 && manySharings)) KyrSubdBlockThrowInternalError();
    bool mine = false;
    KyrSubdComponentShell* chosen = nullptr;
    for (int k = 0; k < count; ++k) {
      KyrSubdComponentShell* other = sharings[k];
      if (other == component) {
        mine = true;
        continue;
      }
      if (!other) KyrSubdBlockThrowInternalError(0x2000d);
      if (!chosen) {
        chosen = other;
        continue;
      }
      KyrVqShell* current = chosen->GetOwner() ? chosen->GetOwner()->GetShell() : nullptr;
      KyrVqShell* later = other->GetOwner() ? other->GetOwner()->GetShell() : nullptr;
      if (current && current->IsFrozen() && later && !later->IsFrozen()) chosen = other;
    }
    if (!mine || !chosen || !chosen->GetOwner() || !chosen->GetOwner()->GetShell() || !_Shell)
      KyrSubdBlockThrowInternalError();
    skin->MoveFacesToShell(_Shell, chosen->GetOwner()->GetShell(), component->GetOrientation());
  }
}

KyrVqShell* KyrSubdCompositeShell::TransferAndAddToBody() {
  TransferSharedSkinFaces();
  if (!_Shell) KyrSubdBlockThrowInternalError();
  ResultBody()->AddDomainImpl(_Shell, 3);
  return _Shell;
}

namespace {

// The keys of the scars of `skin` that count for completing a volume: the model edges of its
// scar edge curves lying on a live face of the input model.
std::vector<KyrVqCell*> QualifyingScarKeys(KyrSubdIntersectionSkin* skin) {
  std::vector<KyrVqCell*> keys;
  KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
  for (int i = 0; i < scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = scar[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingFace* face = edge->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(face) || !face->CastToFaceSurface()) continue;
    if (KyrVqCell* key = edge->GetClass()) keys.push_back(key);
  }
  return keys;
}

KyrSubdBoolean Product(std::initializer_list<KyrSubdBoolean> values) {
  int product = 1;
  for (KyrSubdBoolean value : values) {
    if (value != KyrSubdBooleanTrue && value != KyrSubdBooleanFalse) return KyrSubdBooleanUnset;
    product *= value == KyrSubdBooleanTrue ? 1 : -1;
  }
  return product == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

}  // namespace

// Closes the composite shell with skins of its neighbours before sewing: a skin shared twice
// whose free border (scar keys not on the singly shared skins) is left open adopts, one after
// the other, the neighbour's skins that continue that border.
void KyrSubdCompositeShell::CompleteVolume() {
  // The switch "SewSkin_CompleteVol_Avoid_CPU_Loop" has no exported level: unless a level is
  // forced for it, its threshold is never reached. The scan still adopts each candidate once at
  // most: a candidate adopted again can toggle the same keys back and forth for ever.
  static KyrReadOnce<int> everySkinThreshold;
  const bool everySkinCandidate = KyrSubdGraphGeneralLevel() >= everySkinThreshold.Get([] {
    return KyrSubdBooleanThresholdLevel("SewSkin_CompleteVol_Avoid_CPU_Loop");
  });
  std::unordered_set<KyrVqCell*> single;
  std::vector<KyrSubdComponentShell*> open;
  auto usedHere = [this](KyrSubdIntersectionSkin* skin) {
    for (int i = 0; i < _Components.GetCount(); ++i)
      if (ComponentAt(i)->GetSkin() == skin) return true;
    return false;
  };
  for (int i = 0; i < _Components.GetCount(); ++i) {
    const int sharings = LiveSkinAt(i)->GetSharings().GetCount();
    if (sharings == 1) {
      for (KyrVqCell* key : QualifyingScarKeys(LiveSkinAt(i))) single.insert(key);
    } else if (sharings != 2) {
      KyrSubdBlockThrowInternalError();
    }
  }
  for (int i = 0; i < _Components.GetCount(); ++i) {
    if (LiveSkinAt(i)->GetSharings().GetCount() != 2) continue;
    for (KyrVqCell* key : QualifyingScarKeys(LiveSkinAt(i)))
      if (!single.count(key)) {
        open.push_back(ComponentAt(i));
        break;
      }
  }
  for (KyrSubdComponentShell* c : open) {
    KyrSubdIntersectionSkin* s = c->GetSkin();
    std::unordered_set<KyrVqCell*> border;
    for (KyrVqCell* key : QualifyingScarKeys(s))
      if (!single.count(key)) border.insert(key);
    KyrSubdComponentShell* o = nullptr;
    KyrSubdArrayComponentShellP& sharings = s->GetSharings();
    for (int k = 0; k < sharings.GetCount() && !o; ++k)
      if (sharings[k] && sharings[k]->GetOwner() != this) o = sharings[k];
    KyrSubdCompositeShell* neighbour = o ? o->GetOwner() : nullptr;
    if (!neighbour) KyrSubdBlockThrowInternalError();
    // A skin this composite shell already uses is no candidate: the neighbour holds `s` itself,
    // whose keys are the whole border, and adopting it would only use it twice from one side.
    std::vector<KyrSubdIntersectionSkin*> candidates;
    for (int k = 0; k < neighbour->_Components.GetCount(); ++k) {
      KyrSubdIntersectionSkin* u = neighbour->ComponentAt(k)->GetSkin();
      if (!u || usedHere(u)) continue;
      if (!everySkinCandidate && u->GetSharings().GetCount() != 2) continue;
      bool touchesSingle = false;
      for (KyrVqCell* key : QualifyingScarKeys(u))
        touchesSingle = touchesSingle || single.count(key);
      if (!touchesSingle) candidates.push_back(u);
    }
    bool matched = true;
    while (matched && !candidates.empty() && !border.empty()) {
      matched = false;
      for (std::size_t k = 0; k < candidates.size(); ++k) {
        KyrSubdIntersectionSkin* u = candidates[k];
        if (!KyrSubdOccurence::IsLive(u) || u->GetScar().GetCount() == 0) continue;
        const std::vector<KyrVqCell*> keys = QualifyingScarKeys(u);
        bool continues = false;
        for (KyrVqCell* key : keys) continues = continues || border.count(key);
        if (!continues) continue;
        u->SetPosition(KyrSubdPositionKeep);
        u->SetAction(KyrSubdPositionKeep);
        u->SetToSimplify(KyrSubdBooleanTrue);
        KyrSubdComponentShell* w = nullptr;
        for (int m = 0; m < u->GetSharings().GetCount() && !w; ++m)
          if (u->GetSharings()[m] && u->GetSharings()[m]->GetOwner() == neighbour)
            w = u->GetSharings()[m];
        if (!w) KyrSubdBlockThrowInternalError();
        auto* adopted = new KyrSubdComponentShell();
        if (!adopted) KyrSubdBlockThrowInternalError();
        u->AddComponentShell(adopted);
        AppendComponent(adopted,
                        Product({w->GetOrientation(), o->GetOrientation(), c->GetOrientation()}));
        for (KyrVqCell* key : keys)
          if (!border.erase(key)) border.insert(key);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
        matched = true;
        break;
      }
    }
  }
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

  // Inner shells of the adjacent volumes made of one skin without scar: the new volume may hold
  // them.
  std::vector<KyrVqShell*> candidates;
  for (int i = 0; i < volumes->GetCount(); ++i) {
    KyrSubdVolume* volume = (*volumes)[i] ? (*volumes)[i]->CastToVolume() : nullptr;
    KyrVqLocatedDomains* domains = volume ? volume->GetDomains() : nullptr;
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(d, domain, location);
      KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
      if (!shell || location != -1) continue;
      KyrSubdCompositeShell* composite = shell->GetComposite();
      if (!composite) KyrSubdBlockThrowInternalError();
      if (composite->_Components.GetCount() == 1 &&
          composite->LiveSkinAt(0)->GetScar().GetCount() == 0)
        candidates.push_back(shell);
    }
  }

  KyrVqBody* body = ResultBody();
  KyrVqVolume* created = body->CreateVolumeInContainer();
  KyrVqLump* lump = body->CreateLumpInContainer();
  if (!created || !lump) KyrSubdBlockThrowInternalError();
  body->AddDomainImpl(lump, 3);
  lump->AddCellImpl(created, 1);
  KyrSubdVolume* engine = created->GetSubdVolume();
  if (!engine) KyrSubdBlockThrowInternalError();

  // A dissolved neighbour hands its shell over and goes.
  auto takeOver = [](KyrVqShell* shell, KyrSubdVolume* from) {
    KyrSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) KyrSubdBlockThrowInternalError();
    composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr, -1);
    from->RemoveShell(shell);
    delete composite;
  };
  if (orientation == 1) {
    engine->AddOuterShell(_Shell, 1);
  } else if (orientation == -1) {
    if (volumes->GetCount() != 1) KyrSubdBlockThrowInternalError();
    KyrSubdVolume* volume = (*volumes)[0] ? (*volumes)[0]->CastToVolume() : nullptr;
    if (!KyrSubdOccurence::IsLive(volume)) KyrSubdBlockThrowInternalError();
    KyrVqLocatedDomains* domains = volume->GetDomains();
    KyrVqDomain* first = nullptr;
    short location = 0;
    if (domains && domains->Size() > 0) domains->Access(0, first, location);
    KyrVqShell* outer = first ? first->CastToShell() : nullptr;
    if (!outer) KyrSubdBlockThrowInternalError();
    const short kept = static_cast<short>(outer->GetOriVsFederator());
    takeOver(outer, volume);
    engine->AddOuterShell(outer, kept);
    engine->AddInnerShell(_Shell, 1);
  } else {
    KyrSubdBlockThrowInternalError();
  }

  for (KyrVqShell* shell : candidates) {
    const KyrSubdPosition position = engine->CalculateComponentsPosition(shell->GetComposite());
    if (position == KyrSubdPositionIn) {
      KyrSubdUpperDimContainer* federator = shell->GetFederator();
      KyrSubdVolume* from = federator ? federator->CastToVolume() : nullptr;
      if (!KyrSubdOccurence::IsLive(from)) KyrSubdBlockThrowInternalError();
      const short kept = static_cast<short>(shell->GetOriVsFederator());
      takeOver(shell, from);
      engine->AddInnerShell(shell, kept);
    } else if (position == KyrSubdPositionOut) {
      shell->LogFacesDeletion();
    } else {
      KyrSubdBlockThrowInternalError();
    }
  }
  return engine;
}

void KyrSubdCompositeShell::JournalUndecidedSkins(KyrSubdArrayArrayEdgePP* edgeLists) {
  if (!edgeLists) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_Journal || parameters->_JournalMode != 1) return;
  KyrOrxJournalList* journal = parameters->_Journal;
  auto listed = [edgeLists](KyrSubdEdge* edge) {
    for (int i = 0; i < edgeLists->GetCount(); ++i) {
      KyrSubdArrayEdgeP* list = (*edgeLists)[i];
      if (list && list->Find(edge) >= 0) return true;
    }
    return false;
  };
  auto report = [journal](int kind, KyrVqCell* cell) {
    if (!cell) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrIOrxObject firsts;
    KyrGeometry* geometry = cell->GetGeometry();
    firsts.Append(geometry ? static_cast<KyrIOrxObject*>(geometry->GetInterface())
                           : static_cast<KyrIOrxObject*>(nullptr));
    journal->Report(kind, firsts, KyrListPtrKyrIOrxObject());
  };
  // 1. The scar edges of the undecided skins, outside the lists, are deleted.
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = LiveSkinAt(i);
    if (skin->RetrievePositionVs3DDisconnector() != KyrSubdPositionUnknown) continue;
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    for (int k = 0; k < scar.GetCount(); ++k) {
      KyrSubdEdgeCurve* edge = scar[k];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      if (!listed(edge)) report(KyrOrxJournal::Deletion, edge->GetClass());
    }
  }
  // 2. The listed edges whose face lies on an undecided skin are kept.
  for (int i = 0; i < edgeLists->GetCount(); ++i) {
    KyrSubdArrayEdgeP* list = (*edgeLists)[i];
    if (!list) continue;
    for (int k = 0; k < list->GetCount(); ++k) {
      KyrSubdEdge* edge = (*list)[k];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBoundingFace* face = edge->RetrieveFace();
      if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionSkin* skin = face->GetShared();
      if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
      if (skin->RetrievePositionVs3DDisconnector() == KyrSubdPositionUnknown)
        report(KyrOrxJournal::Keep, edge->GetClass());
    }
  }
}

/*
 * Holds one outer composite shell and a list of inner ones as a volume, and carries whole-volume
 * requests to them, outer shell first. Links run both ways: the volume lists its shells, and each
 * is told its volume and orientation through `SetVolume`, so the methods that attach, detach or
 * move a shell change both ends. `CreateVolume` turns the group into an engine volume; `Decompose`
 * calls it, then lets a graph of bars decide whether that volume stands or the shells must be
 * rebuilt. `DissolveOnSide` and `AbsorbVolume` end the life of shells, and the latter also deletes
 * the other volume.
 */
#include "KyrSubdCompositeVolume.h"

#include <vector>

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DGraph.h"
#include "KyrSubd3DGraphVolume.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSet3DBarP.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

KYR_SUBD_DEFINE_POOL(KyrSubdCompositeVolume)

KyrSubdCompositeVolume::~KyrSubdCompositeVolume() {
  // The shells are not told that their volume goes away, so `Isolate` has to run before the
  // deletion of a volume whose shells live on, as `KyrSubdCompositeShell::Destroy` does.
  _OuterShell = nullptr;
  _InnerShells.Reset();
}

// `DestroyShells` and `DissolveOnSide` null the slots one by one while they run and empty the list
// only at the end, so a null slot met here raises an error instead of being skipped.
KyrSubdCompositeShell* KyrSubdCompositeVolume::InnerAt(int i) const {
  KyrSubdCompositeShell* shell = _InnerShells[i];
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  return shell;
}

KyrSubdCompositeShell* KyrSubdCompositeVolume::RequiredOuter() const {
  if (!_OuterShell) KyrSubdBlockThrowInternalError();
  return _OuterShell;
}

void KyrSubdCompositeVolume::SetOuterShell(KyrSubdCompositeShell* shell,
                                           KyrSubdBoolean orientation) {
  // Replacing an outer shell takes two steps, `UnsetOuterShell` then this call: a second outer
  // shell is refused before anything changes.
  if (!shell || _OuterShell) KyrSubdBlockThrowInternalError();
  _OuterShell = shell;
  shell->SetVolume(this, orientation);
}

void KyrSubdCompositeVolume::UnsetOuterShell(KyrSubdCompositeShell* shell) {
  if (!shell) KyrSubdBlockThrowInternalError();
  if (shell != _OuterShell) KyrSubdBlockThrowInternalError();
  _OuterShell = nullptr;
  shell->SetVolume(nullptr, KyrSubdBooleanUnset);
}

void KyrSubdCompositeVolume::AddInnerShell(KyrSubdCompositeShell* shell,
                                           KyrSubdBoolean orientation) {
  if (!shell) KyrSubdBlockThrowInternalError();
  // No test for duplicates is made. A shell added twice would be listed twice and receive each
  // request for the inner shells twice, so callers add it once.
  _InnerShells.Add(shell);
  shell->SetVolume(this, orientation);
}

void KyrSubdCompositeVolume::Isolate() {
  // The back links are cut while the lists can still be walked; emptying the lists first would
  // leave the shells naming this volume.
  if (_OuterShell) _OuterShell->SetVolume(nullptr, KyrSubdBooleanUnset);
  for (int i = 0; i < _InnerShells.GetCount(); ++i)
    InnerAt(i)->SetVolume(nullptr, KyrSubdBooleanUnset);
  _OuterShell = nullptr;
  _InnerShells.Reset();
}

void KyrSubdCompositeVolume::DestroyShells() {
  if (KyrSubdCompositeShell* outer = _OuterShell) {
    // The member is cleared before the shell is isolated and deleted, so this volume never names a
    // deleted shell. The inner slots below follow the same order.
    _OuterShell = nullptr;
    outer->SetVolume(nullptr, KyrSubdBooleanUnset);
    outer->Isolate();
    delete outer;
  }
  for (int i = 0; i < _InnerShells.GetCount(); ++i) {
    KyrSubdCompositeShell* inner = InnerAt(i);
    _InnerShells[i] = nullptr;
    inner->SetVolume(nullptr, KyrSubdBooleanUnset);
    inner->Isolate();
    delete inner;
  }
  _InnerShells.Reset();
}

KyrSubdUpperDimContainer* KyrSubdCompositeVolume::GetFederator() {
  KyrVqShell* shell = RequiredOuter()->GetShell();
  return shell ? shell->GetFederator() : nullptr;
}

// ---- Members applied to every shell -------------------------------------------------------

void KyrSubdCompositeVolume::Fill3DGraph(KyrSubdArray3DConnectorP* connectors, KyrSubd3DPath* path,
                                         int mode) {
  // The path goes to the outer shell alone; the inner shells receive null.
  RequiredOuter()->Fill3DGraph(connectors, path, mode);
  for (int i = 0; i < _InnerShells.GetCount(); ++i)
    InnerAt(i)->Fill3DGraph(connectors, nullptr, mode);
}

void KyrSubdCompositeVolume::CollectAdjacentVolumes(KyrListPtrOf<KyrSubdCompositeVolume>& volumes) {
  RequiredOuter()->CollectAdjacentVolumes(volumes);
  for (int i = 0; i < _InnerShells.GetCount(); ++i) InnerAt(i)->CollectAdjacentVolumes(volumes);
}

void KyrSubdCompositeVolume::MarkSkinsToSimplify(KyrSubdArrayIntersectionSkinP& walls) {
  // Has to run before `DissolveOnSide`: the marks set on the skins here are what the dissolution
  // reads to choose the cells to simplify. Each shell must still name its volume, or its own
  // method raises an error.
  RequiredOuter()->MarkSkinsToSimplify(walls);
  for (int i = 0; i < _InnerShells.GetCount(); ++i) InnerAt(i)->MarkSkinsToSimplify(walls);
}

void KyrSubdCompositeVolume::ToggleSelection() {
  RequiredOuter()->ToggleSelection();
  for (int i = 0; i < _InnerShells.GetCount(); ++i) InnerAt(i)->ToggleSelection();
  // The volume's own value changes last, so an error raised by a shell leaves it as it was.
  if (_Selection == KyrSubdBooleanTrue || _Selection == KyrSubdBooleanFalse)
    _Selection = static_cast<KyrSubdBoolean>(-_Selection);
}

// ---- Copies, result volumes, dissolution and merging ------------------------------------

KyrSubdCompositeVolume* KyrSubdCompositeVolume::Duplicate(int mode) {
  KyrSubdCompositeShell* outer = RequiredOuter();
  auto* copy = new KyrSubdCompositeVolume();
  if (!copy) KyrSubdBlockThrowInternalError();
  copy->SetOuterShell(outer->Duplicate(mode), outer->GetOriVsVolume());
  for (int i = 0; i < _InnerShells.GetCount(); ++i) {
    KyrSubdCompositeShell* inner = InnerAt(i);
    copy->AddInnerShell(inner->Duplicate(mode), inner->GetOriVsVolume());
  }
  // The other fields keep the values of a new volume: the copy has no lump, a confusion mark of 0
  // and `_HasSharedSkins` at -1 until `ComputeHasSharedSkins` is run on it.
  copy->_Merged = _Merged;
  copy->_Selection = _Selection;
  return copy;
}

KyrSubdVolume* KyrSubdCompositeVolume::CreateVolume() {
  KyrSubdCompositeShell* outer = RequiredOuter();
  // An outer shell not yet bound passes, since `ProvideShell` supplies its model shell below. A
  // bound one is refused while its federator is live, before any model volume is made.
  if (KyrVqShell* bound = outer->GetShell()) {
    KyrSubdUpperDimContainer* federator = bound->GetFederator();
    if (federator && KyrSubdOccurence::IsLive(federator)) KyrSubdBlockThrowInternalError();
  }
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!body) KyrSubdBlockThrowInternalError();
  KyrVqVolume* volume = body->CreateVolumeInContainer();
  KyrSubdVolume* engine = volume ? volume->GetSubdVolume() : nullptr;
  if (!engine || !KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
  engine->AddOuterShell(outer->ProvideShell(), static_cast<short>(outer->GetOriVsVolume()));
  for (int i = 0; i < _InnerShells.GetCount(); ++i) {
    KyrSubdCompositeShell* inner = InnerAt(i);
    engine->AddInnerShell(inner->ProvideShell(), static_cast<short>(inner->GetOriVsVolume()));
  }
  return engine;
}

void KyrSubdCompositeVolume::ComputeHasSharedSkins() {
  // The answer is left in the field, not returned. It starts at -1 and the walk stops at the first
  // shell that answers 1, so later shells are not asked.
  _HasSharedSkins = -1;
  auto ask = [this](KyrSubdCompositeShell* shell) {
    const int answer = shell->HasDoubleSharedSkin();
    if (answer == 1) {
      _HasSharedSkins = 1;
      return true;
    }
    if (answer != -1) KyrSubdBlockThrowInternalError(0x20006);
    return false;
  };
  if (ask(RequiredOuter())) return;
  for (int i = 0; i < _InnerShells.GetCount(); ++i)
    if (ask(InnerAt(i))) return;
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

// Each composite shell of a volume that bounds one volume is one connected piece of bars: then
// the volume made first stands. Otherwise that volume is undone and the graph's first volume
// gives the composite shells again.
void KyrSubdCompositeVolume::Decompose() {
  // Made before the graph and outside the `try`: a failure here has no bars to release.
  KyrSubdVolume* engine = CreateVolume();
  KyrSubd3DGraph graph;
  // Once the sets made their contours, the contours' paths hold the bars: the graph's clean-up
  // deletes them then.
  bool barsInPaths = false;
  try {
    Fill3DGraph(&graph.GetConnectors(), nullptr, 0);
    graph.BuildConnectedBarSets(nullptr);
    KyrSubdArrayConnected3DBarSetP& sets = graph.GetConnectorBarSets();
    // One set is expected for the outer shell and one for each inner shell. With two inner shells,
    // three sets keep the engine volume, while four send the volume to the rebuild.
    if (sets.GetCount() == _InnerShells.GetCount() + 1) {
      for (int i = 0; i < sets.GetCount(); ++i) {
        KyrSubdConnected3DBarSet* set = sets[i];
        if (!set) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdSet3DBarP& bars = set->GetBars();
        std::vector<KyrSubd3DBar*> taken;
        // The bars are copied out first because `RemoveBar` changes the set being read.
        for (int k = 0; k < bars.Size(); ++k)
          if (auto* bar = static_cast<KyrSubd3DBar*>(bars.Get(k))) taken.push_back(bar);
        for (KyrSubd3DBar* bar : taken) {
          set->RemoveBar(bar);
          ReleaseBar(bar);
        }
      }
    } else {
      if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
      // The composite shells are unbound before the engine volume is isolated and released, since
      // they outlive it here.
      engine->UnbindCompositeShells();
      KyrSubdOccurence* undone = engine;
      undone->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(undone);
      engine = nullptr;
      barsInPaths = true;
      graph.ComputeSingleShellContours();
      graph.BuildSingleContourTree();
      graph.BuildGraphVolumes();
      KyrSubdArray3DGraphVolumeP& volumes = graph.GetGraphVolumes();
      // With no graph volume, the composite shells stay as they are and no engine volume replaces
      // the one undone.
      if (volumes.GetCount() > 0) {
        if (!volumes[0]) KyrSubdBlockThrowInternalError(0x2000d);
        DestroyShells();
        volumes[0]->ExportToCompositeVolume(this);
        CreateVolume();
      }
    }
  } catch (const KyrError&) {
    // The bars still on the skins go with the connectors; the failure is passed on.
    auto releaseBars = [](KyrSubdCompositeShell* shell) {
      if (!shell) return;
      KyrSubdArrayComponentShellP& components = shell->GetComponents();
      for (int i = 0; i < components.GetCount(); ++i) {
        KyrSubdIntersectionSkin* skin = components[i] ? components[i]->GetSkin() : nullptr;
        if (KyrSubdOccurence::IsLive(skin) && skin->Get3DBar()) ReleaseBar(skin->Get3DBar());
      }
    };
    if (!barsInPaths) {
      releaseBars(_OuterShell);
      // The slots are read directly, not through `InnerAt`, whose error on a null slot would
      // replace the one being passed on.
      for (int i = 0; i < _InnerShells.GetCount(); ++i) releaseBars(_InnerShells[i]);
    }
    graph.Clean(1);
    throw;
  }
  graph.Clean(-1);
}

void KyrSubdCompositeVolume::DissolveOnSide(KyrSubdBoolean side, KyrSubdArrayVqEdgeP* watched,
                                            KyrSubdArrayVqEdgeP* edges, KyrCellHashTable* cells) {
  if (KyrSubdCompositeShell* outer = _OuterShell) {
    // The same `watched` list passes from shell to shell. On side 1 each dissolution keeps only
    // the surviving edges: if five go in and two vanish with the outer shell, the first inner
    // shell receives three. On side -1 the list comes back whole, while `edges` and `cells`, when
    // given, gather the entries of all the shells.
    outer->DissolveOnSide(side, watched, edges, cells, -1);
    delete outer;
    _OuterShell = nullptr;
  }
  for (int i = 0; i < _InnerShells.GetCount(); ++i) {
    KyrSubdCompositeShell* inner = InnerAt(i);
    inner->DissolveOnSide(side, watched, edges, cells, -1);
    delete inner;
    _InnerShells[i] = nullptr;
  }
  _InnerShells.Reset();
}

void KyrSubdCompositeVolume::AbsorbVolume(KyrSubdCompositeVolume* other,
                                          KyrSubdCompositeShell* shell) {
  if (!other || !shell) KyrSubdBlockThrowInternalError();
  auto take = [this](KyrSubdCompositeShell* moved, bool asOuter) {
    // Read first, because `SetVolume` with null resets the orientation that the shell must keep in
    // its new volume.
    const KyrSubdBoolean orientation = moved->GetOriVsVolume();
    moved->SetVolume(nullptr, KyrSubdBooleanUnset);
    if (KyrVqShell* bound = moved->GetShell()) moved->UnsetShell(bound);
    if (asOuter)
      SetOuterShell(moved, orientation);
    else
      AddInnerShell(moved, orientation);
  };
  // At 1, `shell` is an outer shell and only the inner shells of `other` move. At -1 it is an
  // inner one, and this volume, which must have no outer shell yet, takes that of `other`. For
  // example, if `other` has outer O and inner A and B, and `shell` is A, then O becomes the outer
  // shell here, B an inner one, and A is deleted.
  const int location = shell->GetLocationInVolume();
  if (location == 1) {
    for (int i = 0; i < other->_InnerShells.GetCount(); ++i) take(other->InnerAt(i), false);
  } else if (location == -1) {
    if (_OuterShell) KyrSubdBlockThrowInternalError();
    KyrSubdCompositeShell* outer = other->RequiredOuter();
    other->_OuterShell = nullptr;
    take(outer, true);
    for (int i = 0; i < other->_InnerShells.GetCount(); ++i) {
      KyrSubdCompositeShell* inner = other->InnerAt(i);
      if (inner != shell) take(inner, false);
    }
  } else {
    KyrSubdBlockThrowInternalError(0x20006);
  }
  // The moved shells now belong to this volume, so `other` drops its list before it is deleted.
  other->_InnerShells.Reset();
  if (other->_OuterShell == shell) other->_OuterShell = nullptr;
  delete other;
  shell->SetVolume(nullptr, KyrSubdBooleanUnset);
  // A shell still bound would keep a pointer to the deleted composite shell.
  shell->ClearShellBinding();
  delete shell;
}

// The volume decomposition graph: connected sets seeded from the split volume's path and from
// the connectors, their contours, the contour tree, the graph volumes and their export, and
// the clean-up that checks nothing is left alive.

#include "KyrSubd3DGraph.h"

#include <exception>

#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubd3DContour.h"
#include "KyrSubd3DGraphVolume.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

namespace {

// The level of `name` in the session's configuration (the newest without one).
int LevelOf(const char* name) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel(name)
                       : KyrSoftwareConfiguration().GetOrxLevel(name);
}

KyrSubdConnected3DBarSet* SetAt(KyrSubdArrayConnected3DBarSetP& sets, int i) {
  KyrSubdConnected3DBarSet* set = sets[i];
  if (!set) KyrSubdBlockThrowInternalError(0x2000d);
  return set;
}

// Releases with `status` and deletes every contour of `contours`, then empties it.
template <class Contours>
void DropContours(Contours& contours, int status) {
  for (int i = 0; i < contours.GetCount(); ++i) {
    auto* contour = contours[i];
    if (!contour) KyrSubdBlockThrowInternalError(0x2000d);
    contour->Release(status);
    delete contour;
    contours[i] = nullptr;
  }
  contours.Reset();
}

}  // namespace

KyrSubd3DGraph::KyrSubd3DGraph() {
  KyrSubd3DBar::ResetSerialCounter();
  KyrSubd3DBar::ResetLiveCounter();
  KyrSubd3DConnector::ResetSerialCounter();
  KyrSubd3DConnector::ResetLiveCounter();
}

KyrSubd3DGraph::~KyrSubd3DGraph() noexcept(false) {
  for (KyrSubdArrayConnected3DBarSetP* sets : {&_PathBarSets, &_ConnectorBarSets}) {
    for (int i = 0; i < sets->GetCount(); ++i) delete SetAt(*sets, i);
    sets->Reset();
  }
  _RootContour = nullptr;
}

void KyrSubd3DGraph::BuildConnectedBarSets(KyrSubd3DPath* path) {
  if (path) {
    KyrSubdArray3DBarP& bars = path->GetBars();
    for (int i = 0; i < bars.GetCount(); ++i) {
      KyrSubd3DBar* bar = bars[i];
      if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
      if (bar->GetSet()) continue;
      auto* set = new KyrSubdConnected3DBarSet();
      set->SetKind(KyrSubdBooleanTrue);
      _PathBarSets.Add(set);
      set->AddBar(bar);
      bar->PropagateOwner(nullptr);
    }
    if (_PathBarSets.GetCount() == 0) KyrSubdBlockThrowInternalError(0x2000d);
    if (_PathBarSets.GetCount() == 1) {
      SetAt(_PathBarSets, 0)->SetPath(path);
    } else {
      delete path;
      for (int i = 0; i < _PathBarSets.GetCount(); ++i) SetAt(_PathBarSets, i)->GetPath();
    }
  }
  for (int i = _Connectors.GetCount() - 1; i >= 0; --i) {
    KyrSubd3DConnector* connector = _Connectors[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    if (connector->GetNonManifoldMark() == KyrSubdBooleanTrue) {
      _Connectors.RemoveByIndex(i);
      int result = 1;
      connector->Detach(result, -1, -1);
      if (result == -1) KyrSubdBlockThrowInternalError();
      delete connector;
      continue;
    }
    if (connector->GetSet()) continue;
    auto* set = new KyrSubdConnected3DBarSet();
    set->SetKind(KyrSubdBooleanFalse);
    _ConnectorBarSets.Add(set);
    connector->SetSet(set);
    connector->PropagateOwner(nullptr);
  }
}

// A platform error leaves no contour behind in the sets: the caller's Clean after a failure has
// only connectors and bars to destroy.
void KyrSubd3DGraph::ComputeContours() {
  const bool bySplitting = LevelOf("") < KyrOrxVersionLevel_NonManifold_Propagation_NewApproach;
  try {
    for (KyrSubdArrayConnected3DBarSetP* sets : {&_PathBarSets, &_ConnectorBarSets}) {
      for (int i = 0; i < sets->GetCount(); ++i) {
        KyrSubdConnected3DBarSet* set = SetAt(*sets, i);
        if (bySplitting)
          set->BuildContoursBySplitting(&_Connectors);
        else
          set->BuildContoursByPropagation(&_Connectors);
      }
    }
  } catch (const KyrError&) {
    for (KyrSubdArrayConnected3DBarSetP* sets : {&_PathBarSets, &_ConnectorBarSets}) {
      for (int i = 0; i < sets->GetCount(); ++i) {
        KyrSubdConnected3DBarSet* set = SetAt(*sets, i);
        DropContours(set->GetMinContours(), -1);
        DropContours(set->GetMaxContours(), -1);
      }
    }
    throw;
  }
}

// Each set is placed in turn; a failure drops the contour it concerns and the walk goes on, so
// that every placed contour is reachable from the root when the first failure is thrown again.
// A member not built yet is never held back.
void KyrSubd3DGraph::BuildContourTree() {
  _RootContour = new KyrSubd3DContourMin(nullptr);
  _RootContour->SetContainsAll(1);
  std::exception_ptr firstFailure;
  auto place = [&](KyrSubdConnected3DBarSet* set, bool pathSet) {
    KyrSubd3DContourMax* contour = nullptr;
    try {
      contour = set->GetContour();
      if (!contour) KyrSubdBlockThrowInternalError(0x2000d);
      if (pathSet) {
        _RootContour->GetChildren().Add(contour);
        if (_PathBarSets.GetCount() == 1) contour->SetContainsAll(1);
      } else {
        _RootContour->Insert(contour);
      }
    } catch (const KyrError& error) {
      if (contour) {
        contour->Release(1);
        delete contour;
      }
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      if (!firstFailure) firstFailure = std::current_exception();
    }
  };
  for (int i = 0; i < _PathBarSets.GetCount(); ++i) place(SetAt(_PathBarSets, i), true);
  for (int i = 0; i < _ConnectorBarSets.GetCount(); ++i)
    place(SetAt(_ConnectorBarSets, i), false);
  if (firstFailure) std::rethrow_exception(firstFailure);
}

void KyrSubd3DGraph::ComputeSingleShellContours() {
  if (_PathBarSets.GetCount() != 0) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < _ConnectorBarSets.GetCount(); ++i)
    SetAt(_ConnectorBarSets, i)->MakeSingleShellContours();
}

void KyrSubd3DGraph::BuildSingleContourTree() {
  if (_PathBarSets.GetCount() != 0) KyrSubdBlockThrowInternalError(0x2000d);
  _RootContour = new KyrSubd3DContourMin(nullptr);
  // As in BuildContourTree, a contour that cannot be placed is released with its bars and
  // deleted, the others are still placed, and the first failure is thrown at the end: no bar
  // is left to a contour that nothing holds.
  std::exception_ptr firstFailure;
  for (int i = 0; i < _ConnectorBarSets.GetCount(); ++i) {
    KyrSubd3DContourMax* contour = nullptr;
    try {
      contour = SetAt(_ConnectorBarSets, i)->GetContour();
      if (!contour) KyrSubdBlockThrowInternalError(0x2000d);
      _RootContour->Insert(contour);
    } catch (const KyrError& error) {
      if (contour) {
        contour->Release(1);
        delete contour;
      }
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
  if (_RootContour->GetChildren().GetCount() != 1) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubd3DContourMax* child = _RootContour->GetChildren()[0];
  if (!child) KyrSubdBlockThrowInternalError(0x2000d);
  child->Simplify();
}

void KyrSubd3DGraph::BuildGraphVolumes() {
  if (!_RootContour) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DContourMaxP& children = _RootContour->GetChildren();
  for (int i = 0; i < children.GetCount(); ++i) {
    if (!children[i]) KyrSubdBlockThrowInternalError(0x2000d);
    children[i]->BuildGraphVolumes(&_GraphVolumes);
  }
}

void KyrSubd3DGraph::ExportGraphVolumes(KyrSubdVolume* volume, KyrSubdArrayOccurenceP* results) {
  if (!KyrSubdOccurence::IsLive(volume) || !results) KyrSubdBlockThrowInternalError(0x2000d);
  const int level = LevelOf("Orx_Versionning_DiscoVol_OptimizeExport");
  KyrVqDomain* firstDomain = volume->GetDomains()->FirstShellFound();
  KyrVqShell* firstShell = firstDomain ? firstDomain->CastToShell() : nullptr;
  if (!firstShell) KyrSubdBlockThrowInternalError(0x2000d);

  int chosen = -1;
  KyrSubdCompositeShell* composite = nullptr;
  if (level >= KyrOrxVersionLevel_DiscoVol_OptimizeExport &&
      volume->IsModifiable() == KyrSubdBooleanTrue) {
    composite = firstShell->GetComposite();
    if (!composite) KyrSubdBlockThrowInternalError(0x2000d);
    int best = 0;
    for (int i = 0; i < _GraphVolumes.GetCount(); ++i) {
      KyrSubd3DGraphVolume* graphVolume = _GraphVolumes[i];
      if (!graphVolume || !graphVolume->GetOuterContour()) KyrSubdBlockThrowInternalError(0x2000d);
      const int count = graphVolume->GetOuterContour()->GetSkinFaceCount();
      if (count > best) {
        best = count;
        chosen = i;
      }
    }
  }
  for (int i = 0; i < _GraphVolumes.GetCount(); ++i) {
    KyrSubd3DGraphVolume* graphVolume = _GraphVolumes[i];
    if (!graphVolume) KyrSubdBlockThrowInternalError(0x2000d);
    if (level >= KyrOrxVersionLevel_Boolean_DeadEndInConfusedLoop &&
        graphVolume->IsBoundedByFaces() == -1)
      continue;
    KyrSubdVolume* created = volume->CreateNewVolume();
    if (!KyrSubdOccurence::IsLive(created)) KyrSubdBlockThrowInternalError(0x2000d);
    if (i == chosen) {
      graphVolume->ExportToVolume(created, firstShell, composite);
      volume->RemoveShell(firstShell);
      firstShell->SetTouched(false);
    } else {
      graphVolume->ExportToVolume(created, nullptr, composite);
    }
    results->Add(created);
  }
}

void KyrSubd3DGraph::ExportToCompositeVolume(KyrSubdCompositeVolume* volume) {
  if (_GraphVolumes.GetCount() != 1 || !_GraphVolumes[0]) KyrSubdBlockThrowInternalError(0x2000d);
  _GraphVolumes[0]->ExportToCompositeVolume(volume);
}

void KyrSubd3DGraph::Clean(int status) {
  KyrSubdArray3DConnectorP fathers;
  int rootStatus = -1;
  if (_RootContour) {
    rootStatus = 1;
    DropContours(_RootContour->GetChildren(), status);
    _RootContour->Release(-1);
    delete _RootContour;
    _RootContour = nullptr;
  }
  // Released with status 1, the tree took every contour below it, those of the graph volumes
  // too: they are not deleted twice.
  const bool contoursGone = rootStatus == 1 && status == 1;
  for (int i = 0; i < _GraphVolumes.GetCount(); ++i) {
    KyrSubd3DGraphVolume* graphVolume = _GraphVolumes[i];
    if (!graphVolume) KyrSubdBlockThrowInternalError(0x2000d);
    if (!contoursGone) graphVolume->DeleteContours();
    delete graphVolume;
  }
  _GraphVolumes.Reset();

  int allDetached = 1;
  for (int i = 0; i < _Connectors.GetCount(); ++i) {
    KyrSubd3DConnector* connector = _Connectors[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubd3DConnector* father = connector->GetDelayedFather();
    int result = 1;
    connector->Detach(result, status, rootStatus);
    // A father that the list holds itself is deleted with the list, never twice.
    if (status == 1 && rootStatus == -1 && father && fathers.Find(father) < 0 &&
        _Connectors.Find(father) < 0) {
      int fatherResult = 1;
      father->Detach(fatherResult, 1, -1);
      fathers.Add(father);
    }
    if (result == -1) allDetached = -1;
  }
  // The fathers go first; their detaching has already taken their twins off their twin lists.
  for (int i = 0; i < fathers.GetCount(); ++i) delete fathers[i];
  for (int i = 0; i < _Connectors.GetCount(); ++i) delete _Connectors[i];
  _Connectors.Reset();

  if (status == -1 && (allDetached == -1 || KyrSubd3DBar::GetNbLiveBars() != 0 ||
                       KyrSubd3DConnector::GetNbLiveConnectors() != 0))
    KyrSubdBlockThrowInternalError(0x2000d);
}

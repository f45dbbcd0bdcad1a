// Dissolution of composite shells into their model shells, internal walls and destruction.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSimplifyOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdDebug.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdLentJournal.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

// The scratch mark of a model cell's flag word (the mark the skins read when a component leaves
// them: `IsTemporaryUsed`): set on the faces of the bound shell for the time of the dissolution,
// every face's former value given back at the end.

// The model faces of `shell` with whether each carries the scratch mark.
std::vector<std::pair<KyrVqFace*, bool>> RememberMarks(const KyrVqShell* shell) {
  std::vector<std::pair<KyrVqFace*, bool>> marks;
  if (!shell) return marks;
  const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    faces.Access(i, face, orientation);
    if (face) marks.emplace_back(face, face->IsTemporaryUsed());
  }
  return marks;
}

void GiveBackMarks(const std::vector<std::pair<KyrVqFace*, bool>>& marks) {
  for (const auto& [face, marked] : marks)
    marked ? face->SetTemporaryUsed() : face->ResetTemporaryUsed();
}

// The level of `name` in the session's configuration, 0 without one.
int SessionLevelOf(const char* name) {
  const KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

// The number of uses of `edge`: the saturated count, or the true one at saturation.
unsigned long UsesOf(const KyrVqEdge* edge) {
  const unsigned count = edge->GetUseCount();
  return count == KyrOrxObject::kUseCountSaturation ? edge->GetTrueUseCount() : count;
}

// The faces of the session's list (its touched faces) that the skin still holds leave the list:
// the skin is released, and the caller that reads the list after the dissolution of all the
// shells must not meet them. Every face of the list must be alive.
void ForgetSessionFacesOf(const KyrSubdIntersectionSkin* skin) {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdArrayOccurenceP* faces = parameters ? parameters->_TouchedFaces : nullptr;
  if (!faces) return;
  for (int i = faces->GetCount() - 1; i >= 0; --i) {
    KyrSubdOccurence* face = (*faces)[i];
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    auto* bounding = dynamic_cast<KyrSubdBoundingFace*>(face);
    if (bounding && bounding->GetShared() == skin) faces->RemoveByIndex(i);
  }
}

}  // namespace

// The bound shell keeps the faces its skins gave it; the components are freed and the skins
// nobody uses any more released. On side 1 the shell is simplified here and the watched edges
// that survive come back to the caller in their order; on side -1 the caller's edge list and
// cell table are filled for one simplification of all the shells.
void KyrSubdCompositeShell::DissolveOnSide(KyrSubdBoolean side, KyrSubdArrayVqEdgeP* watched,
                                           KyrSubdArrayVqEdgeP* edges, KyrCellHashTable* cells,
                                           int mode) {
  if (side != KyrSubdBooleanTrue && side != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  if (side == KyrSubdBooleanFalse && (edges == nullptr) != (cells == nullptr))
    KyrSubdBlockThrowInternalError();
  KyrSubdArrayVqEdgeP scarEdges(4);
  std::unique_ptr<KyrSubdArrayVqEdgeP> kept;
  if (watched) {
    kept.reset(new KyrSubdArrayVqEdgeP(5));
    if (!kept) KyrSubdBlockThrowInternalError();
    for (int i = 0; i < watched->GetCount(); ++i) {
      KyrVqEdge* edge = (*watched)[i];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      kept->Add(edge);
    }
  }
  const std::vector<std::pair<KyrVqFace*, bool>> shellMarks = RememberMarks(_Shell);
  std::vector<std::pair<KyrVqFace*, bool>> skinMarks;
  KyrCellHashTable* table = nullptr;
  bool marksGivenBack = false;
  bool referenced = false;
  try {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    const bool noSimplification =
        (parameters && parameters->_NoSimplification == 1) || IsSubdNoSimplActive(nullptr) == 1;
    bool requested = false;
    if (side == KyrSubdBooleanTrue) {
      if (!noSimplification) {
        requested = true;
        TreatBoundarySkins();
        table = BuildSimplificationTable(nullptr);
      }
      CollectScarClasses(scarEdges);
    } else if (edges && cells) {
      if (!noSimplification) {
        TreatBoundarySkins();
        if (BuildSimplificationTable(cells)) KyrSubdBlockThrowInternalError();
      }
      CollectScarClasses(*edges);
    }
    _FaceSource = 1;
    // The skins' model faces lose the mark for the walk, the bound shell's faces carry it: a
    // component whose skin still shares faces of the bound shell is detached from it.
    for (int i = 0; i < _Components.GetCount(); ++i) {
      KyrSubdComponentShell* component = _Components[i];
      KyrSubdIntersectionSkin* skin = component ? component->GetSkin() : nullptr;
      if (!KyrSubdOccurence::IsLive(skin)) continue;
      KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
      for (int f = 0; f < faces.GetCount(); ++f) {
        auto* face = faces[f] ? dynamic_cast<KyrVqFace*>(faces[f]->GetClass()) : nullptr;
        if (!face) continue;
        skinMarks.emplace_back(face, face->IsTemporaryUsed());
        face->ResetTemporaryUsed();
      }
    }
    for (const auto& use : shellMarks) use.first->SetTemporaryUsed();
    const int wallLevel = SessionLevelOf("Orx_Versionning_Boolean_SimplifShellWithInternalWall");
    static const int wallThreshold =
        KyrSubdBooleanThresholdLevel("Boolean_SimplifShellWithInternalWall");
    const bool shellHasFaces = _Shell && _Shell->GetNbFaces() > 0;
    for (int i = _Components.GetCount() - 1; i >= 0; --i) {
      KyrSubdComponentShell* component = _Components[i];
      KyrSubdIntersectionSkin* skin = component ? component->GetSkin() : nullptr;
      if (KyrSubdOccurence::IsLive(skin)) {
        if (component->GetOwner() == this && shellHasFaces)
          skin->DetachComponentShell(component);
        else
          skin->RemoveComponentShell(component);
        if (skin->GetSharings().GetCount() > 0) {
          // An internal wall: its other side belongs to another result shell.
          if (wallLevel < wallThreshold) _FaceSource = -1;
        } else {
          if (side == KyrSubdBooleanFalse) ForgetSessionFacesOf(skin);
          skin->ReleaseScars(0, kept.get(), mode == 1 ? _Shell : nullptr);
          KyrSubdOccurence* released = skin;
          released->Isolate();
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
        }
      }
      _Components.RemoveByIndex(i);
      delete component;
    }
    GiveBackMarks(skinMarks);
    GiveBackMarks(shellMarks);
    marksGivenBack = true;
    if (side == KyrSubdBooleanTrue) {
      if (kept) {
        for (int i = 0; i < kept->GetCount(); ++i) (*kept)[i]->AddRef();
        referenced = true;
      }
      if (scarEdges.GetCount() > 0) {
        if (!_Shell) KyrSubdBlockThrowInternalError();
        if (_FaceSource == 1)
          KyrSubdBooleanOperators::MergedCurvesSimplifyInSession(_Shell, scarEdges, table, 0);
      }
      // The shell lets go of this composite shell before its simplification, but the
      // simplification works on that shell: this composite shell forgets it only afterwards.
      if (_Shell) {
        if (_Shell->GetComposite() != this) KyrSubdBlockThrowInternalError(0x2000c);
        _Shell->SetComposite(nullptr);
      }
      try {
        if (requested) SimplifyCells(table);
      } catch (...) {
        _Shell = nullptr;
        throw;
      }
      _Shell = nullptr;
    }
  } catch (...) {
    if (!marksGivenBack) {
      GiveBackMarks(skinMarks);
      GiveBackMarks(shellMarks);
    }
    if (referenced)
      for (int i = 0; i < kept->GetCount(); ++i) (*kept)[i]->Release();
    delete table;
    throw;
  }
  if (kept) {
    watched->Reset();
    for (int i = 0; i < kept->GetCount(); ++i) {
      KyrVqEdge* edge = (*kept)[i];
      if (!referenced || UsesOf(edge) > 1) watched->Add(edge);
    }
    if (referenced)
      for (int i = 0; i < kept->GetCount(); ++i) (*kept)[i]->Release();
  }
  delete table;
  ClearShellBinding();
}

void KyrSubdCompositeShell::TreatBoundarySkins() {
  if (!_Shell) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = LiveSkinAt(i);
    if (skin->RetrievePositionVs3DDisconnector() == KyrSubdPositionBoundary)
      skin->ResolveEquivalentFaces(_Shell);
  }
}

// Without skins to simplify there is nothing to count, and no table is made.
KyrCellHashTable* KyrSubdCompositeShell::BuildSimplificationTable(KyrCellHashTable* cells) {
  if (!_Shell) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionSkinP toSimplify;
  int count = 0;
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = LiveSkinAt(i);
    const KyrSubdBoolean marked = skin->GetToSimplify();
    if (marked != KyrSubdBooleanTrue && marked != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(0x20006);
    if (marked != KyrSubdBooleanTrue) continue;
    toSimplify.Add(skin);
    count += skin->GetScar().GetCount();
    if (skin->GetAddEdgToSimplify()) count += skin->GetAddEdgToSimplify()->GetCount();
  }
  if (count == 0) return nullptr;
  KyrCellHashTable* made = nullptr;
  if (!cells) {
    made = new KyrCellHashTable(count);
    if (!made) KyrSubdBlockThrowInternalError();
    cells = made;
  }
  for (int i = 0; i < _Components.GetCount(); ++i)
    LiveSkinAt(i)->CollectCellsToSimplify(&toSimplify, cells);
  return made;
}

void KyrSubdCompositeShell::CollectScarClasses(KyrSubdArrayVqEdgeP& edges) {
  if (!_Shell) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _Components.GetCount(); ++i) LiveSkinAt(i)->CollectScarClasses(edges);
}

// The simplification runs only on a shell read through itself, with cells to simplify.
// The simplification operator reports into a journal of its own that ends in the session's:
// it empties its journal when it starts. From the sewing-journal level on, the session lends
// no journal for the time of the step and only the cells that the result simplification keeps
// are offered.
void KyrSubdCompositeShell::SimplifyCells(KyrCellHashTable* cells) {
  if (!cells || cells->Size() == 0 || _FaceSource != 1) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel("Orx_Versionning_SewJournal") : 0;
  KyrVqBody* body = parameters->_ContainerBody;
  if (!body || !_Shell) KyrSubdBlockThrowInternalError();
  auto* bodyItf = dynamic_cast<KyrBody*>(body->GetInterface());
  auto* shellItf = dynamic_cast<KyrDomain*>(_Shell->GetInterface());
  if (!bodyItf || !shellItf) KyrSubdBlockThrowInternalError();
  KyrOrxJournalList* journal = parameters->_Journal;
  KyrSubdLentJournal lent(configuration, journal);
  KyrTopData data(configuration, lent.Get());
  KyrSimplifyOperator simplification(body->GetFactory(), &data);
  if (level < KyrOrxVersionLevel_Sew_Journal) {
    simplification.SetBody(bodyItf, shellItf);
    simplification.SimplifyByCells(cells);
    simplification.Run();
    return;
  }
  parameters->_Journal = nullptr;
  try {
    std::unique_ptr<KyrCellHashTable> kept(KyrSubdBooleanOperators::GetCellsToSimplify(
        configuration, bodyItf, cells, KyrListPtrKyrBody(), journal));
    if (kept) {
      simplification.SetBody(bodyItf, shellItf);
      simplification.SimplifyByCells(kept.get());
      simplification.Run();
    }
  } catch (...) {
    parameters->_Journal = journal;
    throw;
  }
  parameters->_Journal = journal;
}

void KyrSubdCompositeShell::MarkSkinsToSimplify(KyrSubdArrayIntersectionSkinP& walls) {
  if (!_Volume) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = LiveSkinAt(i);
    const int count = skin->GetSharings().GetCount();
    if (count != 1 && count != 2) KyrSubdBlockThrowInternalError(0x20006);
    if (skin->IsInternalWall(walls) == -1) skin->SetToSimplify(KyrSubdBooleanTrue);
  }
}

void KyrSubdCompositeShell::Destroy(KyrSubdBoolean recursive) {
  if (KyrSubdCompositeVolume* volume = _Volume) {
    volume->Isolate();
    delete volume;
  }
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdComponentShell* component = ComponentAt(i);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
    skin->RemoveComponentShell(component);
    delete component;
    KyrSubdArrayComponentShellP& sharings = skin->GetSharings();
    if (sharings.GetCount() == 0) {
      skin->Isolate();
      KyrSubdOccurence* released = skin;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
      continue;
    }
    if (recursive != KyrSubdBooleanTrue) continue;
    bool imported = false;
    for (int j = 0; j < sharings.GetCount(); ++j) {
      if (!sharings[j] || !sharings[j]->GetOwner()) KyrSubdBlockThrowInternalError();
      if (sharings[j]->GetOwner()->GetImportedSkins() == KyrSubdBooleanTrue) imported = true;
    }
    if (imported) continue;
    while (sharings.GetCount() > 0) {
      KyrSubdCompositeShell* owner = sharings[sharings.GetCount() - 1]->GetOwner();
      owner->Destroy(KyrSubdBooleanFalse);
      delete owner;
    }
  }
  _Components.Reset();
  if (_Shell) {
    if (_Shell->GetComposite() != this) KyrSubdBlockThrowInternalError(0x2000c);
    _Shell->SetComposite(nullptr);
    _Shell = nullptr;
  }
}

// The run of the expansion of volumes to skins: one subdivision session in which both bodies
// are activated and filled into multi-volumes, the skins are intersected with the volumes, the
// 3D disconnection grows the volumes up to the skins lying outside them, and both
// multi-volumes are cleaned; every error goes on once the session, the collector and the
// journals are cleaned.

#include <exception>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrListTypes.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopExpandVolumeToSkins.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopOpErrorConverter.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopologyHashTable.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVq_NOrx.h"

namespace {

// The level of a switch of the boolean versioning table, read once per process (-2: 32000).
int SwitchLevel(KyrReadOnce<int>& once, const char* name) {
  return once.Get([name] {
    const int forced = Get_BOO_Versionning_OrxLevel(name);
    return forced == -2 ? 32000 : forced;
  });
}

int DoCompatibleIntersectionLevel() {
  static KyrReadOnce<int> once;
  return SwitchLevel(once, "ExpandVol_DoCompatibleIntersection");
}

int DontSimplifFinalVolsLevel() {
  static KyrReadOnce<int> once;
  return SwitchLevel(once, "ExpandVol_OLK_DBG_DontSimplifFinalVols");
}

// Inserts `part` into `local` and compacts it.
void Insert(KyrOrxJournalList* local, KyrOrxJournalList* part) {
  local->InsertJournal(part);
  local->Tass();
}

// Cleans `multiVolume` when it is not dead yet: its composites go, it is destroyed and handed
// to the garbage collector, and the pointer is cleared (the collector owns it now).
void Clean(KyrSubdMultiVolume*& multiVolume) {
  if (!KyrSubdOccurence::IsLive(multiVolume)) {
    multiVolume = nullptr;  // a dead one is the collector's already
    return;
  }
  multiVolume->DestroyComposites(static_cast<KyrSubdBoolean>(-1));
  multiVolume->Destroy();
  KyrSubdOccurence* occurrence = multiVolume;
  multiVolume = nullptr;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace

int KyrExtTopExpandVolumeToSkins::RunOperator() {
  KyrTopOperator* topOperator = GetTopOperator();
  if (!volume_ || !skins_ || !topOperator) KyrSubdBlockThrowInternalError(0x2000d);
  delete runJournal_;
  runJournal_ = nullptr;
  KyrSubdIntersectionSkin::ResetCounter();
  KyrSubdPerfoMeasureStart("KyrExtTopExpandVolumeToSkins::Run");
  KyrSubdPerfoCumulMeasureStart(1);

  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("level") : 0;
  KyrVqBody* volumeBody = KyrOrxTopologyImpl::GetImplementVqBody(volume_);
  KyrVqBody* skinBody = KyrOrxTopologyImpl::GetImplementVqBody(skins_);

  auto* volumes = new KyrSubdMultiVolume();
  auto* skins = new KyrSubdMultiVolume();
  KyrSubdMultiVolume* smartVolumes = nullptr;
  KyrSubdMultiVolume* smartSkins = nullptr;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrSubdOperation previousOperation = KyrSubdOperationUnset;
  KyrSubdArrayIntersectionSkinP* removedSkins = nullptr;
  KyrSubdArrayVolumeP* resultVolumes = nullptr;
  bool someOutside = false;
  std::exception_ptr kept;        // the error of the intersection or of the disconnection
  bool incompleteCut = false;     // the kept error is the disconnection's IncompleteCut
  std::exception_ptr cleanError;  // the error of the clean-up
  std::exception_ptr pending;     // an error of the session's own steps

  try {
    if (!parameters || !factory) KyrSubdBlockThrowInternalError(0x2000d);
    parameters->_CallingOperator = topOperator;
    if (!parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = ownCollector;
    }
    runJournal_ = new KyrOrxJournalList(configuration);
    if (KyrBody* previous = GetResult()) {
      if (KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(previous)) factory->Remove(impl);
      SetResult(nullptr);
    }
    KyrBody* made = factory->CreateBody(1, "");
    KyrVqBody* result = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
    if (!result) KyrSubdBlockThrowInternalError(0x2000d);
    parameters->_ContainerBody = result;
    parameters->SetConfiguration(configuration);
    previousOperation = parameters->_OperationType;
    parameters->_OperationType = KyrSubdOperationVolumeExpansion;

    // Activation of both bodies and their multi-volumes.
    auto* activation = new KyrOrxJournalList(configuration);
    parameters->_Journal = activation;
    {
      KyrTopData data(configuration, activation);
      auto* booleanOp = new KyrTopBooleanOperator(factory, &data, made);
      try {
        KyrBody* activated = skins_;
        KyrDomain* noDomain = nullptr;
        booleanOp->ActivateBodies(activated, volume_, noDomain, nullptr, nullptr, nullptr);
      } catch (KyrError&) {
        delete booleanOp;
        Insert(runJournal_, activation);
        throw;
      }
      delete booleanOp;
    }
    if (!volumeBody || !skinBody) KyrSubdBlockThrowInternalError(0x2000d);
    volumeBody->EnsureInverseCache(result, "ExpandVolumeToSkins", 0);
    skinBody->EnsureInverseCache(result, "ExpandVolumeToSkins", 0);
    volumes->FillWithBody(volumeBody);
    skins->FillWithBody(skinBody);
    Insert(runJournal_, activation);

    // Intersection of the skins with the volumes.
    auto* intersection = new KyrOrxJournalList(configuration);
    parameters->_Journal = intersection;
    if (level >= DoCompatibleIntersectionLevel()) {
      try {
        KyrSubdOccurence* first = nullptr;
        KyrSubdOccurence* second = nullptr;
        volumes->Smartify(skins, first, second);
        smartVolumes = dynamic_cast<KyrSubdMultiVolume*>(first);
        smartSkins = dynamic_cast<KyrSubdMultiVolume*>(second);
        if (!KyrSubdOccurence::IsLive(smartVolumes) || !KyrSubdOccurence::IsLive(smartSkins))
          KyrSubdBlockThrowInternalError(0x2000d);
        smartVolumes->MutualDisconnectShells(smartSkins);
        KyrSubdArrayIntersectionSkinP thisSkins(2), otherSkins(2);
        smartVolumes->MutuallyPositionSkins(smartSkins, configuration, thisSkins, otherSkins);
        someOutside = true;
      } catch (KyrError&) {
        kept = std::current_exception();
      }
    } else {
      removedSkins = new KyrSubdArrayIntersectionSkinP(5);
      try {
        someOutside = IntersectSkins(volumes, skins, *removedSkins, intersection);
        if (!someOutside) {
          delete removedSkins;
          removedSkins = nullptr;
        }
      } catch (KyrError&) {
        kept = std::current_exception();
        delete removedSkins;
        removedSkins = nullptr;
      }
    }
    Insert(runJournal_, intersection);

    if (!kept) {
      SetResult(made);
      if (someOutside) {
        auto* disconnection = new KyrOrxJournalList(configuration);
        parameters->_Journal = disconnection;
        resultVolumes = new KyrSubdArrayVolumeP(2);
        try {
          Disconnect(volumes, skins, result, removedSkins, disconnection, *resultVolumes);
        } catch (KyrTopOpInError& error) {
          kept = std::current_exception();
          incompleteCut = error.GetMessageId() == "TopObInBoolIncompleteCut_ERR_4503";
        } catch (KyrError&) {
          kept = std::current_exception();
        }
        Insert(runJournal_, disconnection);
      }
    }

    // The multi-volumes of a failed run go to the model dump when its switches ask for them.
    if (kept && KyrVq_NOrx::GetDebug("Disco3D_ExpandVol_Err")) {
      KyrListPtrKyrIOrxObject bodies;
      KyrSubdMultiVolume* const made[4] = {volumes, skins, smartVolumes, smartSkins};
      for (int i = 0; i < 4; ++i) {
        if (!KyrSubdOccurence::IsLive(made[i]) || (i >= 2 && made[i] == made[i - 2])) continue;
        if (KyrBody* body = made[i]->BuildBodyForNOrx()) bodies.Append(body);
      }
      if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("Disco3D_ExpandVolumeToSkins_withError"))
        dump->SaveObjects(bodies, "Disco3D_ExpandVolumeToSkins_withError");
    }

    // Clean-up of both sides' multi-volumes.
    auto* cleaning = new KyrOrxJournalList(configuration);
    parameters->_Journal = cleaning;
    try {
      if (smartSkins == skins) smartSkins = nullptr;
      if (smartVolumes == volumes) smartVolumes = nullptr;
      Clean(smartSkins);
      Clean(skins);
      Clean(smartVolumes);
      Clean(volumes);
    } catch (KyrError&) {
      cleanError = std::current_exception();
    }

    if (kept) {
      if (incompleteCut && resultVolumes) {
        for (int i = 0; i < resultVolumes->GetCount(); ++i) {
          KyrSubdOccurence* volume = (*resultVolumes)[i];
          if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(volume);
        }
        delete resultVolumes;
        resultVolumes = nullptr;
      }
      Insert(runJournal_, cleaning);
      std::rethrow_exception(kept);
    }
    if (cleanError) {
      Insert(runJournal_, cleaning);
      std::rethrow_exception(cleanError);
    }
    if (someOutside && resultVolumes) {
      // The composites of the result volumes are simplified unless the level keeps them.
      const auto side = static_cast<KyrSubdBoolean>(level < DontSimplifFinalVolsLevel() ? 1 : -1);
      for (int i = 0; i < resultVolumes->GetCount(); ++i) {
        KyrSubdVolume* volume = (*resultVolumes)[i];
        if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
        volume->DestroyComposites(side);
      }
    }
    Insert(runJournal_, cleaning);
  } catch (...) {
    pending = std::current_exception();
  }
  delete resultVolumes;
  delete removedSkins;
  KyrSubdPerfoCumulMeasureStop(1);
  KyrSubdPerfoMeasureStop();
  if (parameters) {
    if (ownCollector && parameters->_GarbageCollector == ownCollector) {
      parameters->_GarbageCollector = nullptr;
      parameters->_CallingOperator = nullptr;
    }
    parameters->_OperationType = previousOperation;
    parameters->_Journal = nullptr;
  }
  session->SubdCleaner(nullptr);
  delete session;
  if (ownCollector) {
    ownCollector->Flush();
    delete ownCollector;
  }
  // Multi-volumes the clean-up did not reach (a failure before it) are deleted here.
  delete volumes;
  delete skins;

  // The journal of the run reaches the operator's journal through its result queries (which
  // insert it once); without operator journal it becomes the data's journal.
  if (!topOperator->GetJournal()) GetTopData().SetJournal(runJournal_);
  if (pending) {
    // The engine's refusal of one body given as both inputs is the caller's same-input error.
    try {
      std::rethrow_exception(pending);
    } catch (KyrSubdInternalError& error) {
      if (error.GetId() == 0x2000d && volume_ == skins_) {
        error.Flush();
        pending = std::make_exception_ptr(
            KyrTopOpInError("TopOpInSameInput_ERR_5050", "KyrTopologicalOperators"));
      }
    } catch (KyrError&) {
      // Thrown below as it is.
    }
    std::rethrow_exception(KyrTopOpErrorConverter(pending));
  }
  return 0;
}

namespace {

// Calls `visit` on each closed shell (the outer and inner shells, locations 1 and -1) of each
// volume of `volumes`, in order; a null volume is an internal error.
template <class Visit>
void ForEachClosedShell(KyrSubdMultiVolume* volumes, Visit visit) {
  KyrSubdArrayVolumeP& volumeArray = volumes->GetVolumes();
  for (int v = 0; v < volumeArray.GetCount(); ++v) {
    KyrSubdVolume* volume = volumeArray[v];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqLocatedDomains* domains = volume->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqShell* shell = (*domains)[d] ? (*domains)[d]->CastToShell() : nullptr;
      if (shell && (shell->GetLocation() == 1 || shell->GetLocation() == -1)) visit(shell);
    }
  }
}

// Both twin links of `face` are cleared, and the partners' links back to it.
void ClearConfusionLinks(KyrSubdFace* face) {
  if (KyrSubdFace* confused = face->GetConfusedFace()) {
    if (confused->GetConfusedFace() == face) confused->SetConfusedFace(nullptr);
    face->SetConfusedFace(nullptr);
  }
  if (KyrSubdFace* flattened = face->GetFlattenedFace()) {
    if (flattened->GetFlattenedFace() == face) flattened->SetFlattenedFace(nullptr);
    face->SetFlattenedFace(nullptr);
  }
}

// The multi-volume a smart duplicate answers (it must be live).
KyrSubdMultiVolume* SmartDuplicateOf(KyrSubdMultiVolume* multiVolume, KyrVqBody* result,
                                     KyrVqSmartBodyDuplicator* duplicator) {
  auto* duplicate =
      dynamic_cast<KyrSubdMultiVolume*>(multiVolume->SmartDuplicate(result, duplicator));
  if (!KyrSubdOccurence::IsLive(duplicate)) KyrSubdBlockThrowInternalError();
  return duplicate;
}

// Disconnects the shells of `duplicate`, selects them against `other`, and heals the scars of
// all its skins.
void DisconnectSelectAndHeal(KyrSubdMultiVolume* duplicate, KyrSubdMultiVolume* other) {
  duplicate->DisconnectShells();
  other->SelectShells(duplicate, nullptr, 0);
  KyrSubdArrayIntersectionSkinP all(2);
  duplicate->RetrieveAllSkins(&all, nullptr, nullptr);
  KyrSubdMultiVolume::HealScarForEdgeInIntersectionSkin(all);
  all.Reset();
}

// The occurrences of `array` (may be null), from the last to the first: a copy, since their
// removal changes the array.
std::vector<KyrSubdOccurence*> LastToFirst(const KyrSubdArrayOccurenceP* array) {
  std::vector<KyrSubdOccurence*> occurrences;
  for (int i = array ? array->GetCount() - 1 : -1; i >= 0; --i) occurrences.push_back((*array)[i]);
  return occurrences;
}

// Isolates `occurrence`, destroys it and hands it to the garbage collector.
void Dispose(KyrSubdOccurence* occurrence) {
  occurrence->Isolate();
  occurrence->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// The older cleaning of the intersection data, from the faces of the closed shells of the
// volumes: the intersection edges whose cell is not kept in `kept`, then every content of the
// face's own dimension, go; the face forgets the faces it was confused with.
void CleanIntersectionDataOfFaces(KyrSubdMultiVolume* volumes, KyrVqTopologyHashTable& kept) {
  ForEachClosedShell(volumes, [&kept](KyrVqShell* shell) {
    const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
    for (int f = 0; f < faces.Size(); ++f) {
      KyrSubdBoundingFace* face = nullptr;
      KyrSubdBoolean orientation = KyrSubdBooleanUnset;
      faces.AccessSubd(f, face, orientation);
      if (!KyrSubdOccurence::IsLive(face)) continue;
      for (KyrSubdOccurence* content : LastToFirst(face->GetLowerDimContents())) {
        auto* edge = dynamic_cast<KyrSubdIntersectionEdge*>(content);
        if (!KyrSubdOccurence::IsLive(edge)) continue;
        KyrVqEdge* cell = edge->GetVqEdge();
        if (cell && kept.Locate(cell)) continue;
        Dispose(edge);
      }
      for (KyrSubdOccurence* content : LastToFirst(face->GetIsoDimContents()))
        if (KyrSubdOccurence::IsLive(content)) Dispose(content);
      ClearConfusionLinks(face);
    }
  });
}

// The newer cleaning of the intersection data, from the kept skins (the last first): of each
// edge curve of a skin whose cell is not kept in `kept`, the engine edges of that cell that no
// intersection-skin scar holds (the two scar marks, bits 28 and 29 of the edge's flag word,
// clear) go.
void CleanIntersectionDataOfSkins(KyrSubdArrayIntersectionSkinP& skins,
                                  KyrVqTopologyHashTable& kept) {
  for (int i = skins.GetCount() - 1; i >= 0; --i) {
    KyrSubdIntersectionSkin* skin = skins[i];
    if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
    try {
      KyrSubdArrayEdgeCurveP& curves = skin->GetScar();
      for (int c = 0; c < curves.GetCount(); ++c) {
        KyrSubdEdgeCurve* curve = curves[c];
        if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqEdge* cell = curve->GetVqEdge();
        if (!cell || kept.Locate(cell)) continue;
        KyrSubdArrayMemEdgeP& edges = cell->GetSubdEdges();
        std::vector<KyrSubdEdge*> lastToFirst;
        for (int e = edges.GetCount() - 1; e >= 0; --e) lastToFirst.push_back(edges[e]);
        for (KyrSubdEdge* edge : lastToFirst) {
          if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
          if (!KyrSubdOccurence::IsLive(edge) || (edge->GetFlagWord() & 0x30000000u) != 0) continue;
          Dispose(edge);
        }
      }
    } catch (KyrError& error) {
      error.SetSource(__FILE__, __LINE__);
      throw;
    }
  }
}

// The contents of `occurrence` of its own dimension are taken from it, destroyed and collected.
void DisposeIsoDimContents(KyrSubdOccurence* occurrence) {
  for (KyrSubdOccurence* content : LastToFirst(occurrence->GetIsoDimContents())) {
    if (!KyrSubdOccurence::IsLive(content)) continue;
    occurrence->UnlinkIsoDimContent(content, 0);
    content->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(content);
  }
}

// A bounding edge loses its contents, its contents of its own dimension and those of its two
// vertices; the vertices' cells and its own cell lose their touched marks, and its cell's
// report is undone.
void CleanBoundingEdge(KyrSubdBoundingEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  for (KyrSubdOccurence* content : LastToFirst(edge->GetLowerDimContents())) {
    if (!KyrSubdOccurence::IsLive(content)) continue;
    edge->UnlinkLowerDimContent(content, 0);
    content->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(content);
  }
  DisposeIsoDimContents(edge);
  for (KyrSubdBoundingVertex* vertex : {edge->GetStart(), edge->GetEnd()}) {
    if (!KyrSubdOccurence::IsLive(vertex)) continue;
    DisposeIsoDimContents(vertex);
    if (KyrVqCell* cell = vertex->GetClass()) cell->SetTouched(false);
  }
  if (KyrVqEdge* cell = edge->GetVqEdge()) {
    cell->SetTouched(false);
    cell->SetReportDone(-1);
  }
}

// A face loses the touched marks of its loops (their edges cleaned), of its vertices in face
// and of itself.
void ClearTouchedFace(KyrVqFace* face) {
  if (!face || !face->GetSubdFace()) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) {
      loop->ExpandDefinition();
      KyrVqEdgeDomainSubdWalks::ForEachEdge(loop, CleanBoundingEdge);
      loop->SetTouched(false);
    } else if (KyrVqVertexInFace* inFace = domain ? domain->CastToVertexInFace() : nullptr) {
      if (KyrVqCell* vertex = inFace->GetCellImpl(1)) vertex->SetTouched(false);
      inFace->SetTouched(false);
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
  face->SetTouched(false);
}

// A lump loses the touched marks of its volumes that still hold something (their shells, the
// faces of the touched ones, and their vertices in volume) and of itself.
void ClearTouchedLump(KyrVqLump* lump) {
  for (int c = 1; c <= lump->GetNbCellUses(); ++c) {
    KyrVqCell* cell = lump->GetCellImpl(c);
    KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdVolume* subdVolume = volume->GetSubdVolume();
    if (!subdVolume || subdVolume->HasActiveContents(0) != KyrSubdBooleanTrue) continue;
    KyrVqLocatedDomains* domains = subdVolume->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqDomain* domain = (*domains)[d];
      if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) {
        if (shell->IsTouched())
          for (int f = 1; f <= shell->GetNbCellUses(); ++f) {
            KyrVqCell* member = shell->GetCellImpl(f);
            ClearTouchedFace(member ? member->CastToFace() : nullptr);
          }
        shell->SetTouched(false);
      } else if (KyrVqVertexInVolume* inVolume =
                     domain ? domain->CastToVertexInVolume() : nullptr) {
        if (KyrVqCell* vertex = inVolume->GetCellImpl(1)) vertex->SetTouched(false);
        inVolume->SetTouched(false);
      }
    }
    volume->SetTouched(false);
  }
  lump->SetTouched(false);
}

// The volume body's lumps go into the result as they are, and both bodies lose the touched
// marks the intersection left: each domain of the volume body must be a lump, each of the skin
// body a closed shell.
void TakeLumpsAsTheyAre(KyrVqBody* volumeBody, KyrVqBody* skinBody, KyrVqBody* result) {
  KyrVqLocatedDomains* lumps = volumeBody->GetDomains();
  for (int d = 0; lumps && d < lumps->Size(); ++d) {
    KyrVqLump* lump = (*lumps)[d] ? (*lumps)[d]->CastToLump() : nullptr;
    if (!lump) KyrSubdBlockThrowInternalError(0x2000d);
    result->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
    ClearTouchedLump(lump);
  }
  KyrVqLocatedDomains* shells = skinBody->GetDomains();
  for (int d = 0; shells && d < shells->Size(); ++d) {
    KyrVqShell* shell = (*shells)[d] ? (*shells)[d]->CastToShell() : nullptr;
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    for (int f = 1; f <= shell->GetNbCellUses(); ++f) {
      KyrVqCell* member = shell->GetCellImpl(f);
      ClearTouchedFace(member ? member->CastToFace() : nullptr);
    }
  }
}

int CleanInterDataFromSurfacicSkinsLevel() {
  static KyrReadOnce<int> once;
  return SwitchLevel(once, "ExpandVol_CleanInterData_FromSurfacicSkins");
}

}  // namespace

bool KyrExtTopExpandVolumeToSkins::IntersectSkins(KyrSubdMultiVolume* volumes,
                                                  KyrSubdMultiVolume* skins,
                                                  KyrSubdArrayIntersectionSkinP& kept,
                                                  KyrOrxJournalList* journal) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* result = parameters ? parameters->_ContainerBody : nullptr;
  if (!result || !volumes || !skins) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("level") : 0;

  const KyrSubdBoolean intersected =
      volumes->IntersectTopologyMulti(skins, parameters->_CurrentOccurences, nullptr);
  ForEachClosedShell(volumes, [](KyrVqShell* shell) { shell->TouchFacesWithFullDoms(); });
  KyrSubdArrayVqShellP& skinShells = skins->GetShells();
  for (int i = 0; i < skinShells.GetCount(); ++i)
    if (skinShells[i]) skinShells[i]->TouchFacesWithFullDoms();
  if (intersected == KyrSubdBooleanTrue) skins->TouchLoops();

  KyrVqBody* skinBody = KyrOrxTopologyImpl::GetImplementVqBody(skins_);
  KyrTopData data(configuration, journal);
  KyrVqSmartBodyDuplicator* duplicator =
      level >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4
          ? new KyrVqSmartBodyDuplicator(GetFactory(), skinBody, result, data)
          : new KyrVqSmartBodyDuplicator(GetFactory(), skinBody, result, journal);
  KyrVqTopologyHashTable cells(20);
  KyrSubdArrayIntersectionSkinP outside(10);
  try {
    KyrSubdMultiVolume* skinsDuplicate = SmartDuplicateOf(skins, result, duplicator);
    DisconnectSelectAndHeal(skinsDuplicate, volumes);
    KyrSubdArrayIntersectionSkinP onBoundary(2);
    skinsDuplicate->PositionAllSkinsVsMultiVolume(volumes, &onBoundary);

    KyrSubdArrayVqShellP& shells = skinsDuplicate->GetShells();
    for (int i = 0; i < shells.GetCount(); ++i) {
      KyrVqShell* shell = shells[i];
      if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdCompositeShell* composite = shell->GetComposite();
      KyrSubdArrayComponentShellP* components = composite ? &composite->GetComponents() : nullptr;
      for (int c = 0; components && c < components->GetCount(); ++c) {
        KyrSubdComponentShell* component = (*components)[c];
        KyrSubdIntersectionSkin* skin = component ? component->GetSkin() : nullptr;
        if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
        if (!KyrSubdOccurence::IsLive(skin)) continue;
        const KyrSubdPosition position = skin->GetPosition();
        if (position != KyrSubdPositionOut) {
          kept.Add(skin);
          if (position == KyrSubdPositionBoundary || position == KyrSubdPositionGeomBoundary) {
            KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
            for (int f = 0; f < faces.GetCount(); ++f)
              if (faces[f]) ClearConfusionLinks(faces[f]);
            skin->SetPosition(KyrSubdPositionUnset);
            skin->SetPropagPosiVs3DDisco(KyrSubdPositionUnset);
          }
          continue;
        }
        KyrSubdArrayEdgeP boundary(2);
        skin->CollectBoundaryEdgeCurves(boundary);
        if (boundary.GetCount() > 0) {
          kept.Add(skin);
          continue;
        }
        outside.Add(skin);
        KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
        for (int e = 0; e < scar.GetCount(); ++e) {
          if (!scar[e]) KyrSubdBlockThrowInternalError();
          if (KyrVqEdge* edge = scar[e]->GetVqEdge()) cells.Insert(edge);
        }
      }
    }
    const bool someOutside = outside.GetCount() > 0;

    if (intersected == KyrSubdBooleanTrue) {
      skins->CleanLower2Dim();
      volumes->CleanLower2Dim();
      if (level < CleanInterDataFromSurfacicSkinsLevel())
        CleanIntersectionDataOfFaces(volumes, cells);
      else
        CleanIntersectionDataOfSkins(kept, cells);
    }
    if (!someOutside) {
      KyrVqBody* volumeBody = KyrOrxTopologyImpl::GetImplementVqBody(volume_);
      if (!volumeBody || !skinBody) KyrSubdBlockThrowInternalError(0x2000d);
      TakeLumpsAsTheyAre(volumeBody, skinBody, result);
    } else {
      if (intersected == KyrSubdBooleanTrue) volumes->TouchLoops();
      KyrSubdMultiVolume* volumesDuplicate = SmartDuplicateOf(volumes, result, duplicator);
      DisconnectSelectAndHeal(volumesDuplicate, skinsDuplicate);
    }
    delete duplicator;
    return someOutside;
  } catch (KyrError&) {
    delete duplicator;
    throw;
  }
}

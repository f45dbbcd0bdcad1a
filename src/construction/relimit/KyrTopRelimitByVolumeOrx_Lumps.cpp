// The first run's relimitation of the lumps and shells of the body to relimit: the topology
// intersection of the part with the solid in multi-volumes, the smart duplication of what was
// cut, the disconnection of the shells and the positions of their skins.

#include "HashTableAssocList.h"
#include "KyrBody.h"
#include "KyrDisco3DCompatibleOp.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSubdVolume.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrTopRelimitByVolumeOrx_Shared.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"

namespace {

using KyrTopRelimitByVolumeOrxShared::EndSession;
using KyrTopRelimitByVolumeOrxShared::PublicOf;
using KyrTopRelimitByVolumeOrxShared::ReleaseCollector;
using KyrTopRelimitByVolumeOrxShared::Threshold;

// Hands a multi-volume to the engine's garbage list (or deletes it) and forgets it.
void Collect(KyrSubdMultiVolume*& multiVolume) {
  if (!multiVolume) return;
  KyrSubdOccurence* occurrence = multiVolume;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  multiVolume = nullptr;
}

// Settles in the volume of `other` that holds it each skin of `mine` positioned IN without a
// container. Under the compatible operation the propagation over the skins' loops may position
// a skin before the positioning against the other operand, which then answers that stored
// position without settling the skin; the 3D disconnection takes an IN skin without container
// for an OUT one, and the relimitation lost the volumes inside the solid.
void SettleInsideSkins(KyrSubdMultiVolume* mine, KyrSubdMultiVolume* other) {
  if (!KyrSubdOccurence::IsLive(mine) || !KyrSubdOccurence::IsLive(other)) return;
  KyrSubdArrayIntersectionSkinP skins(4);
  mine->RetrieveAllSkins(nullptr, &skins, nullptr);
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skins[i];
    if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
    if (skin->GetPosition() != KyrSubdPositionIn || skin->GetContainer()) continue;
    KyrSubdVolume* found = nullptr;
    if (skin->PositionVsVolumes(other->GetVolumes(), found) == KyrSubdPositionIn && found)
      found->LinkLowerDimContent(skin, 0);
  }
}

// Makes a boundary piece of each skin of `skins`, all of which must lie on the solid's
// geometric boundary.
void MakeBoundarySkins(KyrSubdArrayIntersectionSkinP& skins) {
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skins[i];
    if (!skin || skin->GetPosition() != KyrSubdPositionGeomBoundary)
      KyrSubdBlockThrowInternalError();
    skin->SetPosition(KyrSubdPositionBoundary);
    skin->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
  }
}

// Releases the scars of the intersection skins on `shell`; a shell that lost its composite
// shell cannot be cleaned (0x2000d).
void CleanScars(KyrVqShell* shell) {
  KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
  if (!composite) KyrSubdBlockThrowInternalError();
  composite->CleanSkinScars(1);
}

}  // namespace

// Points the engine session at a step that relimits into `container`: a garbage collector of
// its own when the session has none (kept in `collector` for the caller to release), the first
// run's journal written in `journalMode`, vertices and edges reported under the operator's
// journal mode 1, and the compatible operation when the boundary is wanted.
void KyrTopRelimitByVolumeOrx::SetUpSession(KyrSubdParameters* parameters,
                                            KyrSubdGarbageCollector*& collector, int journalMode,
                                            KyrVqBody* container,
                                            KyrSoftwareConfiguration* configuration) {
  if (!parameters->_GarbageCollector) {
    collector = new KyrSubdGarbageCollector();
    parameters->_GarbageCollector = collector;
  }
  parameters->_Journal = _FirstRunJournal;
  parameters->_JournalMode = journalMode;
  if (_JournalMode == 1) {
    parameters->_VertexReportingMode = 1;
    parameters->_EdgeReportingMode = 1;
  }
  parameters->_ContainerBody = container;
  parameters->SetConfiguration(configuration);
  if (_BoundaryWanted) parameters->_OperationType = KyrSubdOperationCompatible;
}

// Activates the part `activated` against the solid in the work body `work` (its engine form
// `container`); `activated` becomes the activated part and `activationDone` tells the caller's
// clean-up that it did. Answers the engine form of the activated part, with the inverse caches
// of it and of the solid made in `container`.
KyrVqBody* KyrTopRelimitByVolumeOrx::ActivateAgainstSolid(KyrGeoFactory* factory, KyrTopData& data,
                                                          KyrBody* work, KyrVqBody* container,
                                                          KyrBody*& activated,
                                                          bool& activationDone) {
  {
    KyrTopBooleanOperator booleanOp(factory, &data, work);
    KyrDomain* d1 = nullptr;
    booleanOp.ActivateBodies(activated, PublicOf(_SolidBody), d1, nullptr, nullptr, nullptr);
    activationDone = true;
  }
  KyrVqBody* part = activated ? KyrOrxTopologyImpl::GetImplementVqBody(activated) : nullptr;
  if (!part) KyrSubdBlockThrowInternalError();
  _SolidBody->EnsureInverseCache(container, kClassName, 0);
  part->EnsureInverseCache(container, kClassName, 0);
  return part;
}

// Fills `partVolume` with `part` and `solidVolume` with the solid (each set before it is filled,
// so that the caller's clean-up finds it), hands both to the session's fast-run context when it
// takes part, and intersects the solid's topology with the part's, collecting the boundary cells
// when they are wanted. Answers the fast-run context when it takes part, else null.
KyrSubdContextForFastRunExt* KyrTopRelimitByVolumeOrx::IntersectWithSolid(
    KyrSubdParameters* parameters, KyrVqBody* part, KyrSubdMultiVolume*& partVolume,
    KyrSubdMultiVolume*& solidVolume, KyrSubdArrayOccurenceP* occurrences) {
  partVolume = new KyrSubdMultiVolume();
  partVolume->FillWithBody(part);
  solidVolume = new KyrSubdMultiVolume();
  solidVolume->FillWithBody(_SolidBody);
  KyrSubdContextForFastRunExt* fastRun = KyrSubdMultiVolumeWalk::ActiveFastRunContext(parameters);
  if (fastRun) {
    fastRun->AddOperationMultiVolume(partVolume);
    fastRun->AddOperationMultiVolume(solidVolume);
  }
  solidVolume->IntersectTopologyMulti(partVolume, occurrences, nullptr);
  if (_BoundaryWanted) CollectBoundaryCells(occurrences);
  return fastRun;
}

void KyrTopRelimitByVolumeOrx::RelimitPart3D() {
  if (!_Part3D || !_SolidBody) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = Configuration();
  const int l1 = configuration ? configuration->GetOrxLevel("RelimitByVolume_Support_Volumes") : 0;
  static const int volumeThreshold = Threshold("RelimitByVolume_Support_Volumes",
                                               KyrOrxVersionLevel_RelimitByVolume_Support_Volumes);
  static const int shellsThreshold =
      Threshold("RelimitByVolume_Facto_ShellsVolumes",
                KyrOrxVersionLevel_RelimitByVolume_Facto_ShellsVolumes);
  static const int touchThreshold =
      Threshold("TouchLoopsBeforeDuplicate", KyrOrxVersionLevel_TouchLoopsBeforeDuplicate);
  if (l1 < volumeThreshold && l1 < shellsThreshold) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();

  KyrBody* work = factory->CreateBody(1, "");
  _WorkBody = work ? KyrOrxTopologyImpl::GetImplementVqBody(work) : nullptr;
  if (!_WorkBody) KyrSubdBlockThrowInternalError();
  int nl = 0, ns = 0, nw = 0, nv = 0;
  _Part3D->CountDomainsPerType(nl, ns, nw, nv);
  if (nw != 0 || nv != 0) KyrSubdBlockThrowInternalError();

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrTopData data(configuration, _FirstRunJournal);
  KyrSubdArrayOccurenceP* occurrences = _BoundaryWanted ? new KyrSubdArrayOccurenceP(10) : nullptr;
  KyrSubdArrayOccurenceP* origins = nullptr;  // the intersection edges whose origins are reported
  KyrSubdGarbageCollector* collector = nullptr;
  KyrBody* activated = PublicOf(_Part3D);
  bool activationDone = false;
  try {
    SetUpSession(parameters, collector, 1, _WorkBody, configuration);
    KyrVqBody* part =
        ActivateAgainstSolid(factory, data, work, _WorkBody, activated, activationDone);

    KyrSubdContextForFastRunExt* fastRun =
        IntersectWithSolid(parameters, part, _RelimitedMultiVolume, _SolidMultiVolume, occurrences);
    const bool fastRunActive = fastRun != nullptr;

    if (fastRunActive) {
      KyrSubdArrayOccurenceP operands(2);
      operands.Add(_RelimitedMultiVolume);
      if (nl > 0) operands.Add(_SolidMultiVolume);
      fastRun->ToDoBeforeSmartDuplication(&operands, nullptr);
    }
    if (l1 >= touchThreshold) {
      _RelimitedMultiVolume->TouchLoops();
      if (nl > 0) _SolidMultiVolume->TouchLoops();
    }
    {
      KyrVqSmartBodyDuplicator duplicator(factory, nullptr, _WorkBody, data);
      _RelimitedMultiVolume->SmartDuplicate(_WorkBody, &duplicator);
      if (nl > 0) _SolidMultiVolume->SmartDuplicate(_WorkBody, &duplicator);
      if (fastRunActive) fastRun->ToDoAfterSmartDuplication(&duplicator);
    }

    if (_BoundaryWanted && occurrences) {
      origins = OriginOccurrences(occurrences);
      occurrences->RemoveAllFrom(0);
      parameters->_OutputOccurences = occurrences;
    }

    KyrSubdIntersectionSkin::ResetCounter();
    if (fastRunActive) fastRun->ToDoBeforeShellDisconnection(parameters->_Journal);
    _RelimitedMultiVolume->DisconnectShells();
    if (nl > 0) _SolidMultiVolume->DisconnectShells();
    if (origins && _JournalMode == 1 && _FirstRunJournal) ReportIntersectionOrigins(origins);
    if (fastRunActive) fastRun->ToDoAfterShellDisconnection();

    _SolidMultiVolume->SelectShells(_RelimitedMultiVolume, nullptr, 0);
    if (nl > 0) _RelimitedMultiVolume->SelectShells(_SolidMultiVolume, nullptr, 0);
    KyrSubdArrayIntersectionSkinP skins(2);
    _RelimitedMultiVolume->PositionAllSkinsVsMultiVolume(_SolidMultiVolume, &skins);
    if (nl > 0) _SolidMultiVolume->PositionAllSkinsVsMultiVolume(_RelimitedMultiVolume, &skins);
    SettleInsideSkins(_RelimitedMultiVolume, _SolidMultiVolume);
    if (nl > 0) SettleInsideSkins(_SolidMultiVolume, _RelimitedMultiVolume);

    if (nl > 0 && _FirstRunJournal) {
      // The first run's deletions: the solid's pieces outside the part, and the part's pieces
      // on the sides that the first run's selection type drops.
      const int selection = _SelectionType;
      KyrListPtrKyrIOrxObject deleted;
      auto collect = [&](KyrSubdMultiVolume* multiVolume, bool solid) {
        if (!KyrSubdOccurence::IsLive(multiVolume)) return;
        KyrSubdArrayIntersectionSkinP onShells(4);
        multiVolume->RetrieveAllSkins(nullptr, &onShells, nullptr);
        for (int i = 0; i < onShells.GetCount(); ++i) {
          KyrSubdIntersectionSkin* skin = onShells[i];
          if (!skin) KyrSubdBlockThrowInternalError();
          const KyrSubdPosition p = skin->GetPosition();
          const bool dropped = solid ? p == KyrSubdPositionOut
                                     : (p == KyrSubdPositionOut && !(selection & 2)) ||
                                           (p == KyrSubdPositionIn && !(selection & 1));
          if (!dropped) continue;
          KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
          for (int f = 0; f < faces.GetCount(); ++f) {
            KyrSubdBoundingFace* face = faces[f];
            if (!KyrSubdOccurence::IsLive(face)) continue;
            KyrVqCell* model = face->GetClass();
            if (model && deleted.Locate(model->GetInterface()) == 0)
              deleted.Append(model->GetInterface());
          }
        }
      };
      collect(_SolidMultiVolume, true);
      collect(_RelimitedMultiVolume, false);
      if (deleted.Size() > 0) _FirstRunJournal->ReportDeletion(deleted);
    }
    MakeBoundarySkins(skins);

    if (nl > 0) {
      KyrDisco3DCompatibleOp* disco = KyrCreateDisco3DCompatibleOp(
          configuration, factory, _RelimitedMultiVolume, _SolidMultiVolume);
      if (!disco) KyrOrxnull(kClassName, __LINE__);
      if (disco) {
        try {
          disco->SetResultBody(_WorkBody);
          disco->_Operation = KyrSubdOperationRelimitByVolume;
          disco->Run();
          if (!_InnerVolumes) _InnerVolumes = new KyrSubdArrayVolumeP(nl);
          if (!_OuterVolumes) _OuterVolumes = new KyrSubdArrayVolumeP(nl);
          disco->GetCurves(*_OuterVolumes, *_InnerVolumes, 1);
          KyrSubdArrayIntersectionSkinP** mine[] = {&_SolidSkinsIn, &_SolidSkinsOut,
                                                    &_SolidSkinsOther, &_SolidSkinsFree};
          KyrSubdArrayIntersectionSkinP** theirs[] = {
              &disco->_SameOriSkins, &disco->_OppositeOriSkins, &disco->_TwoLinkSkins,
              &disco->_UnlinkedSkins};
          for (int k = 0; k < 4; ++k) {
            delete *mine[k];
            *mine[k] = *theirs[k];
            *theirs[k] = nullptr;
          }
          // The full wires follow the volumes, the vertices in faces standing as engine
          // vertices meanwhile.
          KyrSubdArrayVertexP vertices(5);
          _WorkBody->ActivateVerticesInFace(vertices);
          auto dropVertices = [&vertices] {
            KyrSubdArrayOccurenceP occurrences;
            for (int i = 0; i < vertices.GetCount(); ++i)
              if (vertices[i]) occurrences.Add(vertices[i]);
            vertices.RemoveAllFrom(0);
            KyrSubdVertexInFace::DestroyArray(&occurrences);
          };
          try {
            if (disco->_VolumeAssociations) {
              KyrSubdMultiVolume::MoveFullWiresToResultVols(
                  _RelimitedMultiVolume, _SolidMultiVolume, disco->_VolumeAssociations, _WorkBody,
                  configuration);
            } else {
              _SolidMultiVolume->MoveFullWiresToResultVols(*_InnerVolumes, _WorkBody,
                                                           configuration);
              _RelimitedMultiVolume->MoveFullWiresToResultVols(*_OuterVolumes, _WorkBody,
                                                               configuration);
            }
          } catch (...) {
            dropVertices();
            throw;
          }
          dropVertices();
        } catch (KyrError& error) {
          delete disco;
          error.SetSource(__FILE__, __LINE__);
          throw;
        }
        delete disco;
      }
    }
    // The scars of the intersection skins are released on the result volumes and on the
    // relimited part.
    for (KyrSubdArrayVolumeP* volumes : {_OuterVolumes, _InnerVolumes}) {
      if (!volumes) continue;
      for (int i = 0; i < volumes->GetCount(); ++i)
        KyrSubdMultiVolumeWalk::EachShellOf((*volumes)[i], CleanScars);
    }
    {
      KyrSubdArrayVqShellP shells(4);
      _RelimitedMultiVolume->GetAllShells(shells);
      for (int i = 0; i < shells.GetCount(); ++i) CleanScars(shells[i]);
    }
    // Without lumps the solid was intersected but not disconnected: its faces still hold the
    // intersection's edges, which the clean-up of its temporary data takes with the rest.
    if (nl > 0) _SolidMultiVolume->CleanLower2Dim();
    KyrSubdBooleanOperators::CleanTemporaryBoolean(PublicOf(_SolidBody), 0);
    // The four skin arrays must hold live skins. Their bounding faces would hand the first
    // run's journal the faces they were associated with, but no step of this engine links a
    // bounding face to another face, so there is nothing to report or to unlink.
    if (_FirstRunJournal) {
      for (KyrSubdArrayIntersectionSkinP* array :
           {_SolidSkinsIn, _SolidSkinsOut, _SolidSkinsOther, _SolidSkinsFree}) {
        if (!array) continue;
        for (int i = 0; i < array->GetCount(); ++i)
          if (!(*array)[i]) KyrSubdBlockThrowInternalError();
      }
    }
    if (activated && activated != PublicOf(_Part3D))
      RemoveFromFactory(KyrOrxTopologyImpl::GetImplementVqBody(activated));
    ReleaseCollector(parameters, collector);
    EndSession(session, parameters, occurrences, nullptr);
    delete occurrences;
    delete origins;
  } catch (KyrError& error) {
    EndSession(session, parameters, occurrences, &error);
    Collect(_RelimitedMultiVolume);
    Collect(_SolidMultiVolume);
    KyrSubdBooleanCleaner(
        _SolidBody, activationDone ? KyrOrxTopologyImpl::GetImplementVqBody(activated) : _Part3D, 1,
        GetTopOperator(), nullptr, 1);
    if (activated && activated != PublicOf(_Part3D))
      RemoveFromFactory(KyrOrxTopologyImpl::GetImplementVqBody(activated));
    ReleaseCollector(parameters, collector);
    delete occurrences;
    delete origins;
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
}

void KyrTopRelimitByVolumeOrx::RelimitShellsPart() {
  if (!_PartShells || !_SolidBody) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = Configuration();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Completed_Journal") : 0;
  static const int touchThreshold =
      Threshold("TouchLoopsBeforeDuplicate", KyrOrxVersionLevel_TouchLoopsBeforeDuplicate);

  KyrBody* work = factory->CreateBody(1, "");
  _ShellsWorkBody = work ? KyrOrxTopologyImpl::GetImplementVqBody(work) : nullptr;
  if (!_ShellsWorkBody) KyrSubdBlockThrowInternalError();

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrTopData data(configuration, _FirstRunJournal);
  KyrSubdArrayOccurenceP* occurrences = _BoundaryWanted ? new KyrSubdArrayOccurenceP(10) : nullptr;
  KyrSubdArrayOccurenceP* origins = nullptr;  // the intersection edges whose origins are reported
  KyrSubdGarbageCollector* collector = nullptr;
  KyrSubdMultiVolume* solid = nullptr;  // the solid's multi-volume lives for this step only
  KyrBody* activated = PublicOf(_PartShells);
  bool activationDone = false;
  try {
    // From the progress-bar level the session would carry the top operator's progress bar;
    // the platform reports no progress.
    SetUpSession(parameters, collector,
                 level < KyrOrxVersionLevel_RelimitByVolume_MigrateJournal ? -1 : 1,
                 _ShellsWorkBody, configuration);
    KyrVqBody* part =
        ActivateAgainstSolid(factory, data, work, _ShellsWorkBody, activated, activationDone);

    KyrSubdContextForFastRunExt* fastRun =
        IntersectWithSolid(parameters, part, _ShellsMultiVolume, solid, occurrences);
    const bool fastRunActive = fastRun != nullptr;

    if (fastRunActive) {
      KyrSubdArrayOccurenceP operands(1);
      operands.Add(_ShellsMultiVolume);
      fastRun->ToDoBeforeSmartDuplication(&operands, nullptr);
    }
    if (level >= touchThreshold) _ShellsMultiVolume->TouchLoops();
    {
      KyrVqSmartBodyDuplicator duplicator(factory, nullptr, _ShellsWorkBody, data);
      _ShellsMultiVolume->SmartDuplicate(_ShellsWorkBody, &duplicator);
      if (fastRunActive) fastRun->ToDoAfterSmartDuplication(&duplicator);
    }

    // Every skin on the solid's boundary becomes a boundary piece of the shells.
    KyrSubdArrayVqShellP& shells = _ShellsMultiVolume->GetShells();
    if (level < KyrOrxVersionLevel_MultiVolume_SeparationDisconnectPosition) {
      for (int i = 0; i < shells.GetCount(); ++i) {
        KyrSubdArrayIntersectionSkinP skins(5);
        _ShellsMultiVolume->RelimitShell(shells[i], &skins);
        MakeBoundarySkins(skins);
        CleanScars(shells[i]);
      }
    } else {
      if (_BoundaryWanted && occurrences) {
        origins = OriginOccurrences(occurrences);
        occurrences->RemoveAllFrom(0);
        parameters->_OutputOccurences = occurrences;
      }
      KyrSubdIntersectionSkin::ResetCounter();
      if (fastRunActive) fastRun->ToDoBeforeShellDisconnection(parameters->_Journal);
      _ShellsMultiVolume->DisconnectShells();
      if (origins && _JournalMode == 1 && _FirstRunJournal) ReportIntersectionOrigins(origins);
      solid->SelectShells(_ShellsMultiVolume, nullptr, 0);
      if (fastRunActive) fastRun->ToDoAfterShellDisconnection();
      KyrSubdArrayIntersectionSkinP skins(2);
      _ShellsMultiVolume->PositionAllSkinsVsMultiVolume(solid, &skins);
      MakeBoundarySkins(skins);
      for (int i = 0; i < shells.GetCount(); ++i) CleanScars(shells[i]);
    }
    // The solid was intersected but not disconnected: its faces still hold the intersection's
    // edges, which the clean-up of its temporary data takes with the rest.
    KyrSubdBooleanOperators::CleanTemporaryBoolean(PublicOf(_SolidBody), 0);
    ReleaseMultiVolume(solid);
    if (activated && activated != PublicOf(_PartShells))
      RemoveFromFactory(KyrOrxTopologyImpl::GetImplementVqBody(activated));
    ReleaseCollector(parameters, collector);
    EndSession(session, parameters, occurrences, nullptr);
    delete occurrences;
    delete origins;
  } catch (KyrError& error) {
    EndSession(session, parameters, occurrences, &error);
    Collect(_ShellsMultiVolume);
    Collect(solid);
    KyrSubdBooleanCleaner(
        _SolidBody,
        activationDone ? KyrOrxTopologyImpl::GetImplementVqBody(activated) : _PartShells, 1,
        GetTopOperator(), nullptr, 1);
    if (activated && activated != PublicOf(_PartShells))
      RemoveFromFactory(KyrOrxTopologyImpl::GetImplementVqBody(activated));
    ReleaseCollector(parameters, collector);
    delete occurrences;
    delete origins;
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
}

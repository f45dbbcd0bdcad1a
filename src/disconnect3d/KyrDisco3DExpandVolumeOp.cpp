/*
 * Makes expanded volumes from trimming volumes (operand 1) and a set of skins (operand 2) by
 * filling the hooks called by KyrDisco3DEngineCaller::Run. While the skins are prepared, those of
 * operand 1 are recorded in _RemovedSkins and the usable ones of operand 2 in _OutSkins. After the
 * disconnection the exterior cell is split into cavities, and CreateExpandVolume turns each cavity
 * into volumes gathered in _ResultVols. The volumes and the removed or kept faces are read after
 * the run. The skin lists point to skins owned by the base class, so they must be read before the
 * collections are reset.
 */
#include "KyrDisco3DExpandVolumeOp.h"

#include <utility>

#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DUtilities.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrVqVolume.h"

// The operator is returned even when the examination has written an error message; the caller owns
// it.
KyrDisco3DExpandVolumeOp* KyrCreateDisco3DExpandVolumeOp(const KyrSoftwareConfiguration* configuration,
                                                         KyrGeoFactory* factory,
                                                         KyrSubdMultiVolume* trimming,
                                                         KyrSubdMultiVolume* skins) {
  if (!factory || !trimming || !skins) KyrOrxnull(__FILE__, __LINE__);
  auto* op = new KyrDisco3DExpandVolumeOp(configuration, factory, trimming, skins);
  op->ExamineTrimmingContainer();
  return op;
}

// The containers are borrowed and are read again in PrepareOperands, so they must live at least
// until the run.
KyrDisco3DExpandVolumeOp::KyrDisco3DExpandVolumeOp(const KyrSoftwareConfiguration* configuration,
                                                   KyrGeoFactory* factory,
                                                   KyrSubdMultiVolume* trimming,
                                                   KyrSubdMultiVolume* skins)
    : KyrDisco3DEngineCaller(configuration, factory),
      _TrimmingContainer(trimming),
      _SkinContainer(skins) {
  // The expand-volume operator's creation values; the collection flags keep the caller's.
  _CreateFullShells = 0;
  _PreliminaryAddVolumicDiscoCells = 1;
  _OptimisationMode = 1;
  _ClientCBPreference = 1;
  _OutOfCompatibleSession = 0;
  _InaccurateContactCheck = 1;
  _SortTheVolumes = 1;
  _SortCompoBySkinNum = 1;
  _SplitClosedConnectors = 0;
  _FixMissingFlattenSkins = 0;
}

// Only the arrays are deleted. The skins in them are deleted afterwards by the base destructor,
// and the result volumes are left alone.
KyrDisco3DExpandVolumeOp::~KyrDisco3DExpandVolumeOp() {
  _TrimmingContainer = _SkinContainer = nullptr;
  _ResultVols.Reset();
  delete _RemovedSkins;
  delete _KeptSkins;
  delete _OutSkins;
  delete _ISToRemove;
  _RemovedSkins = _KeptSkins = _OutSkins = nullptr;
  _ISToRemove = nullptr;
}

// Writes messages only and stops nothing: it is PrepareOperands that raises an error when there is
// no volume.
void KyrDisco3DExpandVolumeOp::ExamineTrimmingContainer() {
  if (!_TrimmingContainer) return;
  const int volumes = _TrimmingContainer->GetVolumes().GetCount();
  const int shells = _TrimmingContainer->GetShells().GetCount();
  if (volumes > 0 && shells == 0) return;
  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  err << "\n";
  if (volumes == 0 && shells > 0) {
    err << "ERROR : KyrDisco3DExpandVolumeOp does not support ExpandVolume on Shells." << "\n";
    err << "        Aborting." << "\n";
    return;
  }
  err << "ERROR : KyrDisco3DExpandVolumeOp does not currently support ExpandVolume on mixed bodies"
      << "\n";
  err << "        (containing both volumes and shells)." << "\n";
  err << "        The KyrTopExpandVolume operator shouldn't even have been created..." << "\n";
  err << "        Aborting." << "\n";
}

// Each switch can only move its flag away from the constructor's value and nothing here moves it
// back, so a choice made in one run holds for later runs of the same operator.
void KyrDisco3DExpandVolumeOp::SetOptions() {
  if (_Level < 0) InitLevel();
  if (_Level < 0) KyrSubdBlockThrowInternalError(0x2000d);
  // This switch has its own default threshold, so the level alone can turn it on. The others fall
  // back to 32000 and in practice need a forced level.
  if (IsSwitchActive("Compatible_Create_FullShells", KyrOrxVersionLevel_Compatible_Create_FullShells))
    _CreateFullShells = 1;
  if (IsSwitchActive("Disco3D_ForceEngineSimpleRun")) _OptimisationMode = 0;
  if (IsSwitchActive("Disco3D_PreferCtndCB")) _ClientCBPreference = 0;
  // Run therefore needs session parameters to exist beforehand. The operation type is read here,
  // before DisconnectInSession sets the compatible one, and decides whether buildDiscoResult
  // refuses skins with domain -1.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  if (parameters->_OperationType != KyrSubdOperationCompatible) _OutOfCompatibleSession = 1;
  if (IsSwitchActive("Disco3D_DoNotPreliminaryAddVolumicDiscoCells"))
    _PreliminaryAddVolumicDiscoCells = 0;
  // This switch turns off both sorts, of the skins within a composition and of the compositions;
  // the next one leaves the sort by skin number on.
  if (IsSwitchActive("Disco3D_DoNotSortFinalShellsCompoBySkinNum")) {
    _SortTheVolumes = 0;
    _SortCompoBySkinNum = 0;
  }
  if (IsSwitchActive("Disco3D_DoNotSortTheVolumes")) _SortTheVolumes = 0;
  if (IsSwitchActive("SplitClosedConnectors")) _SplitClosedConnectors = 1;
  // The flag for untouched free shells is not set with these, because it depends on the trimming
  // volumes; PrepareOperands works it out.
  _KeepEmptyVolumesInside = 1;
  _KeepOtherEmptyVolumes = 1;
  _KeepUntouchedInnerShells = 1;
  _KeepUntouchedInsideShells = 1;
}

// The count is set to zero in PrepareOperands and raised in AcceptSkin, so this check makes sense
// only between PrepareSkins and the engine's run.
bool KyrDisco3DExpandVolumeOp::CheckBeforeDisconnection() {
  if (_NbOutSkins < 1) KyrSubdBlockThrowInternalError();
  return true;
}

// Either raises an error or returns true; it never reports that there is nothing to disconnect.
bool KyrDisco3DExpandVolumeOp::PrepareOperands() {
  if (!_TrimmingContainer || !_SkinContainer) KyrSubdBlockThrowInternalError();
  KyrSubdArrayVolumeP& volumes = _TrimmingContainer->GetVolumes();
  if (volumes.GetCount() == 0) {
    KyrOrxOutput& err = KyrOrxOutput::GetErr();
    err << "\n";
    err << "ERROR : KyrDisco3DExpandVolumeOp currently supports ExpandVolume only on Volumes." << "\n";
    err << "        No volume found in trimming volumes." << "\n";
    err << "        Aborting." << "\n";
    KyrSubdBlockThrowInternalError();
  }
  // Untouched free shells take part only when no trimming volume holds anything active.
  bool active = false;
  for (int i = 0; i < volumes.GetCount() && !active; ++i) {
    if (!volumes[i]) KyrSubdBlockThrowInternalError(0x2000d);
    active = volumes[i]->HasActiveContents(1) == KyrSubdBooleanTrue;
  }
  _KeepUntouchedFreeShells = active ? 0 : 1;
  _NbOutSkins = 0;
  // CollectOperand appends, so without this a second run would find the skins of the first one as
  // well.
  ResetCollections();
  CollectOperand(_TrimmingContainer, 1);
  CollectOperand(_SkinContainer, 2);
  for (KyrSubdArrayDisco3DSkinP** array : {&_RemovedSkins, &_KeptSkins, &_OutSkins}) {
    // The old arrays may point to skins that ResetCollections has just deleted, so each is
    // replaced by an empty one. MarkRemoved, AcceptSkin and CreateCurrentResultVol rely on them
    // being there.
    delete *array;
    *array = new KyrSubdArrayDisco3DSkinP(8);
  }
  return true;
}

// Without a list every intersection skin is accepted. The list must be set before Run to have an
// effect, since the skins are collected early in it.
bool KyrDisco3DExpandVolumeOp::AcceptIntersectionSkin(KyrSubdIntersectionSkin* skin) {
  return !_ISToRemove || _ISToRemove->Find(skin) < 0;
}

// Sets the outside position on the skin and on its intersection skin together, so that the two
// agree. It needs the array made in PrepareOperands.
void KyrDisco3DExpandVolumeOp::MarkRemoved(KyrDisco3DSkin* skin) {
  if (!skin->_IS || !_RemovedSkins) KyrSubdBlockThrowInternalError();
  skin->_Position = KyrSubdPositionOut;
  skin->_IS->SetPropagPosiVs3DDisco(KyrSubdPositionOut);
  skin->_IS->SetPosition(KyrSubdPositionOut);
  _RemovedSkins->Add(skin);
}

// Sorts the skins outside the boundary groups and records them as a side effect, so it must be
// asked once per skin and run. A skin of operand 1 is listed as removed even when the answer is
// false.
bool KyrDisco3DExpandVolumeOp::AcceptSkin(KyrDisco3DSkin* skin) {
  if (!skin) KyrSubdBlockThrowInternalError();
  if (skin->_Operand == 1) {
    MarkRemoved(skin);
    // A full skin lies in the matter of a volume: it bounds nothing of the expansion.
    return skin->_FullVol == nullptr;
  }
  // The position of a skin of operand 2 must be settled as in or out by now; any other value is an
  // internal error.
  if (skin->_Position != KyrSubdPositionOut && skin->_Position != KyrSubdPositionIn)
    KyrSubdBlockThrowInternalError();
  if (skin->_Position == KyrSubdPositionIn) return false;
  // A skin with a free boundary cannot close a region against the volumes.
  if (skin->HasBoundaryEdgeCurves()) return false;
  if (!_OutSkins) KyrSubdBlockThrowInternalError();
  _OutSkins->Add(skin);
  // Counted only after every refusal above, so the number covers skins that really go to the
  // engine.
  ++_NbOutSkins;
  return true;
}

namespace {
// Removes `skin` from `skins`; it must be there.
void TakeOut(KyrSubdArrayDisco3DSkinP& skins, KyrDisco3DSkin* skin) {
  if (skins.Remove(skin) < 0) KyrSubdBlockThrowInternalError();
}
}  // namespace

// Unlike the base rule, the skin of operand 1 is always the one kept, and flat partners are always
// dropped. Example: A of operand 1 has the twin B of operand 2, and B has the flat partner P. The
// base would keep B; here A is kept while P and B are dropped, so three skins in give 1 + 2 out.
void KyrDisco3DExpandVolumeOp::SplitBoundarySkins(KyrSubdArrayDisco3DSkinP& boundary,
                                                  KyrSubdArrayDisco3DSkinP& kept,
                                                  KyrSubdArrayDisco3DSkinP& dropped) {
  while (boundary.GetCount() > 0) {
    KyrDisco3DSkin* s = boundary[boundary.GetCount() - 1];
    boundary.RemoveByIndex(boundary.GetCount() - 1);
    if (!s) KyrSubdBlockThrowInternalError();
    KyrDisco3DSkin* f = s->_FlatSkinSameOp;
    if (f) TakeOut(boundary, f);
    // A popped flat partner has no twin link, so it changes places with its partner, which must
    // have one.
    if (!s->_BdrySkin) {
      if (!f) KyrSubdBlockThrowInternalError();
      std::swap(s, f);
      if (!s->_BdrySkin) KyrSubdBlockThrowInternalError();
    }
    KyrDisco3DSkin* t = s->_BdrySkin;
    TakeOut(boundary, t);
    KyrDisco3DSkin* u = t->_FlatSkinSameOp;
    if (u) TakeOut(boundary, u);
    if (f) dropped.Add(f);
    if (u) dropped.Add(u);
    if (s->_Operand == 1) {
      kept.Add(s);
      dropped.Add(t);
    } else {
      kept.Add(t);
      dropped.Add(s);
    }
  }
}

// The kept flag is ignored: a boundary skin is recorded by its operand alone, so a dropped twin of
// operand 2 also enters _OutSkins.
void KyrDisco3DExpandVolumeOp::NotifyBoundarySkin(KyrDisco3DSkin* skin, bool) {
  if (!skin) KyrSubdBlockThrowInternalError();
  skin->DissolveGroup();
  if (skin->_Operand == 1) {
    MarkRemoved(skin);
  } else if (skin->_Operand == 2) {
    if (!_OutSkins) KyrSubdBlockThrowInternalError();
    _OutSkins->Add(skin);
  } else {
    KyrSubdBlockThrowInternalError();
  }
}

KyrDisco3DEngine* KyrDisco3DExpandVolumeOp::CreateEngine(KyrVqBody* body,
                                                         const KyrSoftwareConfiguration* configuration) {
  return new KyrDisco3DOperatorEngine(body, configuration, false);
}

// Only the cavities are returned, and their list passes to RunEngine, which deletes it. The
// exterior composition is just the source of the split and is deleted on both ways out.
KyrListPtrDisco3DCellCompo* KyrDisco3DExpandVolumeOp::BuildCellCompos(KyrDisco3DEngine* engine) {
  KyrDisco3DCellCompo* exterior = nullptr;
  KyrListPtrDisco3DCellCompo* cavities = nullptr;
  try {
    exterior = buildDiscoResult(engine);
    if (!exterior) KyrSubdBlockThrowInternalError();
    // Inside skins on the exterior composition are refused by the split.
    cavities = exterior->SplitInnerLists(nullptr, false);
    if (!cavities) KyrOrxnull(__FILE__, __LINE__);
  } catch (KyrError&) {
    // RunEngine has not received the list when an error leaves this method, so its own cleaning
    // would miss these compositions.
    if (cavities) {
      for (int i = 1; i <= cavities->Size(); ++i) delete (*cavities)[i];
      delete cavities;
    }
    delete exterior;
    throw;
  }
  delete exterior;
  return cavities;
}

// Called once per cavity; all calls share the same four arrays, so results add up over the run.
// The full-shell choice is not used by this operator.
void KyrDisco3DExpandVolumeOp::CreateCurrentResultVol(KyrDisco3DCellCompo* compo, KyrVqBody* body,
                                                      bool) {
  if (!compo || !body) KyrSubdBlockThrowInternalError();
  if (!_RemovedSkins || !_KeptSkins || !_OutSkins) KyrSubdBlockThrowInternalError();
  compo->CreateExpandVolume(body, _ResultVols, *_RemovedSkins, *_KeptSkins, *_OutSkins);
}

// Called by RunEngine after a failure, to take the volumes made so far out of the model.
void KyrDisco3DExpandVolumeOp::RemoveCurrentResults() {
  if (!_Factory) return;
  for (int i = 0; i < _ResultVols.GetCount(); ++i) {
    KyrSubdVolume* volume = _ResultVols[i];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqVolume* model = volume->GetVqVolume();
    // A volume whose removal is already under way must not be removed again.
    if (model && !model->IsBeingRemoved()) _Factory->Remove(model);
  }
}

// The pointer returned is really a KyrListPtrKyrIOrxObject, which the caller must cast back and
// owns. Arrays not made yet are skipped, so before a run the list can be empty but not null.
void* KyrDisco3DExpandVolumeOp::GetRemovedGeometry() {
  auto* faces = new KyrListPtrKyrIOrxObject(8);
  try {
    if (_RemovedSkins) KyrDisco3DUtilities::AppendFacesOfSkins(*_RemovedSkins, *faces, 2);
    if (_OutSkins) KyrDisco3DUtilities::AppendFacesOfSkins(*_OutSkins, *faces, 1);
    if (_ISToRemove) KyrDisco3DUtilities::AppendFacesOfIntersectionSkins(*_ISToRemove, *faces, 1);
  } catch (...) {
    // A failure while the faces are gathered would otherwise leak the half-filled list.
    delete faces;
    throw;
  }
  return faces;
}

// _KeptSkins starts empty in each run and is only handed to CreateExpandVolume, so before a run
// this gives an empty list. The caller owns the list.
KyrListPtrKyrIOrxObject* KyrDisco3DExpandVolumeOp::GetKeptGeometry() {
  auto* faces = new KyrListPtrKyrIOrxObject(8);
  try {
    if (_KeptSkins) KyrDisco3DUtilities::AppendFacesOfSkins(*_KeptSkins, *faces, 2);
  } catch (...) {
    delete faces;
    throw;
  }
  return faces;
}

// Takes over the array and sets the caller's pointer to null, so that it has a single owner. A
// list set earlier is deleted.
void KyrDisco3DExpandVolumeOp::SetIntersectionSkinsToRemove(KyrSubdArrayIntersectionSkinP*& skins) {
  if (!skins) KyrOrxnull(__FILE__, __LINE__);
  delete _ISToRemove;
  _ISToRemove = skins;
  skins = nullptr;
  // An empty list is the same as none, so it is dropped and AcceptIntersectionSkin accepts without
  // searching.
  if (_ISToRemove && _ISToRemove->GetCount() == 0) {
    delete _ISToRemove;
    _ISToRemove = nullptr;
  }
}

// Hands out the pointers and keeps its own list. Example: with two volumes already in the array
// and three results, the array ends with three when reset is true and with five otherwise.
void KyrDisco3DExpandVolumeOp::GetResultVolumes(KyrSubdArrayVolumeP& volumes, bool reset) {
  if (reset && volumes.GetCount() > 0) volumes.Reset();
  volumes.Concat(_ResultVols);
}

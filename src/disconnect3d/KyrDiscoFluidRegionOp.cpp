/*
 * Turns the space left free by two operands into result volumes and reports the skins that bound
 * none of them. The operands are collected first, then BuildCellCompos selects cells of the engine
 * and marks all collected skins as removed. CreateCurrentResultVol makes a volume from each
 * composition it is given and takes the bounding skins off that mark. GetRemovedGeometry therefore
 * has to come after the volumes are made, or it still lists the faces of their boundaries.
 */
#include "KyrDiscoFluidRegionOp.h"

#include "BasicList.h"
#include "HashTableAssocList.h"
#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DConnector.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DUtilities.h"
#include "KyrDisco3DVol.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrVqVolume.h"

KyrDiscoFluidRegionOp* KyrCreateDiscoFluidRegionOp(const KyrSoftwareConfiguration* configuration,
                                                   KyrGeoFactory* factory, KyrSubdMultiVolume* first,
                                                   KyrSubdMultiVolume* second) {
  if (!factory || !first || !second) KyrOrxnull(__FILE__, __LINE__);
  auto* op = new KyrDiscoFluidRegionOp(configuration, factory, first, second);
  // The connector counter belongs to the class, not to an operator, so creating a second operator
  // restarts the numbering for the first one too.
  KyrDisco3DConnector::ResetConnectorNumbers();
  return op;
}

KyrDiscoFluidRegionOp::KyrDiscoFluidRegionOp(const KyrSoftwareConfiguration* configuration,
                                             KyrGeoFactory* factory, KyrSubdMultiVolume* first,
                                             KyrSubdMultiVolume* second)
    : KyrDisco3DEngineCaller(configuration, factory), _Operand1(first), _Operand2(second) {
  // The fluid-region operator's creation values; the collection flags keep the caller's.
  _CreateFullShells = 0;
  // These fields are inherited, so they are assigned in the body; an initializer list cannot name
  // base-class members.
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

KyrDiscoFluidRegionOp::~KyrDiscoFluidRegionOp() {
  _Operand1 = _Operand2 = nullptr;
  delete _RemovedSkins;
  _RemovedSkins = nullptr;
  _ResultVols.Reset();
}

void KyrDiscoFluidRegionOp::SetOptions() {
  _KeepEmptyVolumesInside = 1;
  _KeepOtherEmptyVolumes = 1;
  _KeepUntouchedInnerShells = 1;
  _KeepUntouchedInsideShells = 1;
  _KeepUntouchedFreeShells = 1;
}

bool KyrDiscoFluidRegionOp::PrepareOperands() {
  if (!_Operand1 || !_Operand2) KyrSubdBlockThrowInternalError();
  // Clearing first keeps a repeated call from adding the operands to an earlier collection.
  ResetCollections();
  CollectOperand(_Operand1, 1);
  CollectOperand(_Operand2, 2);
  return true;
}

KyrDisco3DEngine* KyrDiscoFluidRegionOp::CreateEngine(KyrVqBody* body,
                                                      const KyrSoftwareConfiguration* configuration) {
  return new KyrDisco3DOperatorEngine(body, configuration);
}

KyrListPtrDisco3DCellCompo* KyrDiscoFluidRegionOp::BuildCellCompos(KyrDisco3DEngine* engine) {
  if (!engine) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  BasicList* exterior = engine->_ExteriorCells;
  HashTableAssocList* cellVols = engine->_CellVols;
  const int n = engine->GetNumberOfDisconnectCells();
  auto* compos = new KyrListPtrDisco3DCellCompo(n > 0 ? n : 1);
  if (!exterior || !cellVols) {
    // The try block has not begun yet, so the list must be freed by hand before the throw.
    delete compos;
    KyrSubdBlockThrowInternalError();
  }
  delete _RemovedSkins;
  // A copy is needed because ForgetCompositionSkins takes entries out of it while the collected
  // skins must stay complete.
  _RemovedSkins = CopySkins();
  try {
    for (int i = 0; i < n; ++i) {
      KyrDisconnectCell* cell = engine->GetDisconnectCell(i);
      if (!cell) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      // The membership counts every volume of the cell, touched or not.
      int m = 0;
      if (KyrListPtrOrxVoid* records = cellVols->LocateAssoc(cell))
        for (int r = 1; r <= records->Size(); ++r) {
          auto* record = static_cast<KyrDisco3DVol*>((*records)[r]);
          if (!record) continue;
          if (!record->_Volume) KyrSubdBlockThrowInternalError();
          // Summing operand numbers encodes the membership: no volume gives 0, one volume of
          // operand 1 gives 1, one of operand 2 gives 2, and one of each gives 3.
          m += record->_Operand;
        }
      if (m == 2) continue;
      // Sums 1 and 3 pass when _KeepFirstOperandCells is set; otherwise 0 alone gets through.
      if (m != 0 && !_KeepFirstOperandCells) continue;
      // Two independent answers must agree: a cell has sum 0 exactly when the engine lists it as
      // exterior. A mismatch means inconsistent engine data, so no volume is built from it.
      if ((m == 0) != (exterior->Locate(cell) >= 0)) KyrSubdBlockThrowInternalError();
      KyrDisco3DCellCompo* compo = buildDiscoResult(engine, cell);
      if (!compo) KyrSubdBlockThrowInternalError();
      compo->SetAppartenance(m);
      compos->Append(compo);
    }
  } catch (KyrError&) {
    // The list does not reach the caller on an error, so the compositions built so far are deleted
    // here before the list itself.
    for (int i = 1; i <= compos->Size(); ++i) delete (*compos)[i];
    compos->RemoveAll();
    delete compos;
    throw;
  }
  return compos;
}

void KyrDiscoFluidRegionOp::CreateCurrentResultVol(KyrDisco3DCellCompo* compo, KyrVqBody* body,
                                                   bool) {
  if (!compo || !body) KyrSubdBlockThrowInternalError();
  // The skins lying inside the cell always become full shells of its volume.
  KyrSubdVolume* volume = compo->CreateVolume(_Config, body, false, true);
  // This runs even when no volume came back, so the composition's bounding skins leave the removed
  // set either way.
  ForgetCompositionSkins(compo);
  if (volume) _ResultVols.Add(volume);
}

// With skins A, B and C collected and a composition bounded by A and B, C alone stays removed. The
// outer list is required, while a null inner list is passed over.
void KyrDiscoFluidRegionOp::ForgetCompositionSkins(KyrDisco3DCellCompo* compo) {
  if (!compo || !compo->_OuterSkins || !_RemovedSkins) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  auto forget = [&](KyrListPtrDisco3DAssocSkinBoolori* list) {
    for (int i = 1; list && i <= list->Size(); ++i) {
      KyrDisco3DAssocSkinBoolori* reference = (*list)[i];
      if (!reference) continue;
      if (!reference->_Skin) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      _RemovedSkins->Remove(reference->_Skin);
    }
  };
  forget(compo->_OuterSkins);
  for (int k = 1; k <= compo->GetNbInnerLists(); ++k) forget(compo->GetInnerList(k));
}

void KyrDiscoFluidRegionOp::RemoveCurrentResults() {
  if (!_Factory) return;
  for (int i = 0; i < _ResultVols.GetCount(); ++i) {
    KyrSubdVolume* volume = _ResultVols[i];
    // CreateCurrentResultVol adds non-null volumes only, so a null entry means the array was
    // corrupted.
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqVolume* model = volume->GetVqVolume();
    // A model already being removed is skipped, which avoids asking the factory to remove it a
    // second time.
    if (model && model->GetInterface() && !model->IsBeingRemoved()) _Factory->Remove(model);
  }
}

void* KyrDiscoFluidRegionOp::GetRemovedGeometry() {
  auto* faces = new KyrListPtrKyrIOrxObject(8);
  try {
    // Before BuildCellCompos has run there is no removed set, and the caller gets an empty list
    // rather than null.
    if (_RemovedSkins) KyrDisco3DUtilities::AppendFacesOfSkins(*_RemovedSkins, *faces, 2);
  } catch (...) {
    delete faces;
    throw;
  }
  return faces;
}

/*
 * Drives the disconnection of two multi-volume operands for two operations, the compatible fusion
 * and the relimitation by a volume, and sorts the outcome into two result arrays. PrepareOperands
 * collects the operands and disconnects their boundaries, BuildCellCompos turns the engine's cells
 * that suit the operation into compositions, and CreateCurrentResultVol makes volumes from one
 * composition. The membership of a cell decides both whether it is kept and, in the relimitation,
 * which array its volume enters. Input volumes are tied to result volumes through a table that
 * PrepareOperands creates, so it has to run before results are made if those ties are wanted.
 */
#include "KyrDisco3DCompatibleOp.h"

#include "HashTableAssocList.h"
#include "KyrDisco3DConnector.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DVol.h"
#include "KyrError.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrVqVolume.h"
#include "KyrVqEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"

// Connector numbering is class-wide state and restarts here, before the operator exists, so it is
// not independent between operators alive at the same time. The new object is not kept here; the
// caller has to delete it.
KyrDisco3DCompatibleOp* KyrCreateDisco3DCompatibleOp(const KyrSoftwareConfiguration* configuration,
                                                     KyrGeoFactory* factory,
                                                     KyrSubdMultiVolume* first,
                                                     KyrSubdMultiVolume* second) {
  if (!factory || !first || !second) KyrOrxnull(__FILE__, __LINE__);
  KyrDisco3DConnector::ResetConnectorNumbers();
  return new KyrDisco3DCompatibleOp(configuration, factory, first, second);
}

KyrDisco3DCompatibleOp::KyrDisco3DCompatibleOp(const KyrSoftwareConfiguration* configuration,
                                               KyrGeoFactory* factory, KyrSubdMultiVolume* first,
                                               KyrSubdMultiVolume* second)
    : KyrDisco3DEngineCaller(configuration, factory), _Operand1(first), _Operand2(second) {
  // The compatible operator's creation values of the option flags.
  _CreateFullShells = 0;
  // Has to stay on: SetOptions raises the internal error when the switch asks to turn this off,
  // because the links between volumes and cells depend on it.
  _PreliminaryAddVolumicDiscoCells = 1;
  _KeepEmptyVolumesInside = 1;
  _KeepOtherEmptyVolumes = 0;
  _KeepUntouchedInnerShells = 1;
  _KeepUntouchedInsideShells = 1;
  _KeepUntouchedFreeShells = 1;
  _OptimisationMode = 1;
  _ClientCBPreference = 1;
  // Stays 0 until SetOptions can compare the operation type held by the session.
  _OutOfCompatibleSession = 0;
  _InaccurateContactCheck = 1;
  _SortTheVolumes = 1;
  _SortCompoBySkinNum = 1;
  _SplitClosedConnectors = 0;
  _FixMissingFlattenSkins = 1;
}

// The operands are only forgotten, not deleted, while the association table and the four skin
// arrays were allocated by this object and go with it. Those arrays are created on first entry, so
// any of them may still be null, which delete accepts.
KyrDisco3DCompatibleOp::~KyrDisco3DCompatibleOp() {
  _Operand1 = _Operand2 = nullptr;
  _ResultVols1.Reset();
  _ResultVols2.Reset();
  if (_VolumeAssociations) {
    _VolumeAssociations->RemoveAll();
    delete _VolumeAssociations;
  }
  delete _SameOriSkins;
  delete _OppositeOriSkins;
  delete _TwoLinkSkins;
  delete _UnlinkedSkins;
}

namespace {
// The pointer carries no length, so `count` has to equal the number of entries in `lines`.
void WriteBlock(const char* const* lines, int count) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  for (int i = 0; i < count; ++i) out << lines[i] << "\n";
}
}  // namespace

// Adjusts the creation values set by the constructor; a flag whose switch is inactive keeps its
// value.
void KyrDisco3DCompatibleOp::SetOptions() {
  // A negative level means it is not determined yet. If InitLevel leaves it negative, the options
  // cannot be chosen and the internal error follows.
  if (_Level < 0) InitLevel();
  if (_Level < 0) KyrSubdBlockThrowInternalError(0x2000d);
  if (IsSwitchActive("Compatible_Create_FullShells", KyrOrxVersionLevel_Compatible_Create_FullShells))
    _CreateFullShells = 1;
  if (IsSwitchActive("Disco3D_ForceEngineSimpleRun")) _OptimisationMode = 0;
  if (IsSwitchActive("Disco3D_PreferCtndCB")) _ClientCBPreference = 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  // The test is on the session's operation type, not on this operator's own _Operation, so the two
  // may differ.
  if (parameters->_OperationType != KyrSubdOperationCompatible) _OutOfCompatibleSession = 1;
  if (IsSwitchActive("Disco3D_DoNotPreliminaryAddVolumicDiscoCells")) {
    static const char* const lines[] = {
        "**",
        "** ERROR : you are trying to desactivate the preliminary integration of volumes in the "
        "DisconnectEngine ;",
        "**         that would break the links between volumes and discocells.",
        "**         For the disconnection to work without the preliminary integration of volumes, "
        "you should",
        "**         enable the define DEFINE_OLDALGO_FOR_COMPUTEAPPARTENANCE",
        "**         in NewTopologicalObjects\\PrivateInterfaces\\KyrDisco3DDefine",
        "**         (and rebuild NewTopologicalObjects) ",
        "**"};
    // Neighbouring literals without a comma join into one entry: the ten literals above make 8
    // lines. Adding or removing a comma changes this count.
    WriteBlock(lines, 8);
    KyrSubdBlockThrowInternalError();
  }
  if (!_AppartenanceViaVolumicLinks) {
    static const char* const lines[] = {
        "**",
        "** ERROR : you are trying to desactivate the computation of appartenance of the "
        "DisconnectCells though the volumic links",
        "**         but you haven't enabled the define DEFINE_OLDALGO_FOR_COMPUTEAPPARTENANCE",
        "**         in NewTopologicalObjects\\PrivateInterfaces\\KyrDisco3DDefine",
        "**         If you really want the computation of appartenance of each DisconnectCell to "
        "go through the analysis of all the skins bounding that DisconnectCell,",
        "**         please activate that define (and rebuild NewTopologicalObjects) ",
        "**"};
    WriteBlock(lines, 7);
    KyrSubdBlockThrowInternalError();
  }
  // Turning off the sort of compositions turns off the sort of volumes too; the next switch turns
  // off the volumes' sort alone.
  if (IsSwitchActive("Disco3D_DoNotSortFinalShellsCompoBySkinNum")) {
    _SortTheVolumes = 0;
    _SortCompoBySkinNum = 0;
  }
  if (IsSwitchActive("Disco3D_DoNotSortTheVolumes")) _SortTheVolumes = 0;
  if (IsSwitchActive("SplitClosedConnectors")) _SplitClosedConnectors = 1;
  if (IsSwitchActive("DontFixMissingFlattenSkins")) _FixMissingFlattenSkins = 0;
}

// Returns whether some volume of either operand has active contents. On false nothing is collected
// and no association table is made, but both boundaries have still been disconnected.
bool KyrDisco3DCompatibleOp::PrepareOperands() {
  if (!_Operand1 || !_Operand2) KyrSubdBlockThrowInternalError();
  bool active = false;
  for (KyrSubdMultiVolume* operand : {_Operand1, _Operand2}) {
    KyrSubdArrayVolumeP& volumes = operand->GetVolumes();
    for (int i = 0; i < volumes.GetCount() && !active; ++i) {
      if (!volumes[i]) KyrSubdBlockThrowInternalError(0x2000d);
      active = volumes[i]->HasActiveContents(2) == KyrSubdBooleanTrue;
    }
    if (active) break;
  }
  if (active) {
    // One active volume in one operand is enough for both to be collected. The numbers 1 and 2 are
    // the operand sides that later code tests. Collection comes before the boundaries are
    // disconnected below.
    ResetCollections();
    CollectOperand(_Operand1, 1);
    CollectOperand(_Operand2, 2);
  }
  for (KyrSubdMultiVolume* operand : {_Operand1, _Operand2}) {
    if (!KyrSubdOccurence::IsLive(operand)) KyrSubdBlockThrowInternalError();
    operand->DisconnectBoundary(KyrSubdBooleanFalse);
  }
  if (active && _AppartenanceViaVolumicLinks) {
    // A table from an earlier call is dropped, so associations of two runs do not mix.
    delete _VolumeAssociations;
    _VolumeAssociations = new HashTableAssocList(4);
    _VolumeAssociations->SetDuplicataAutorized(0);
  }
  return active;
}

// One of the three marks is enough: an untouched skin with _Position 0 passes, the same skin with
// -1 does not. The relimitation also demands a link list, though an empty one satisfies this test.
bool KyrDisco3DCompatibleOp::AcceptSkin(KyrDisco3DSkin* skin) {
  if (!skin) KyrSubdBlockThrowInternalError();
  const bool accepted = skin->_TouchedVol == 1 || skin->_FullTouched == 1 || skin->_Position != -1;
  if (_Operation == KyrSubdOperationRelimitByVolume) return accepted && skin->_Links != nullptr;
  return accepted;
}

void KyrDisco3DCompatibleOp::SplitBoundarySkins(KyrSubdArrayDisco3DSkinP& boundary,
                                                KyrSubdArrayDisco3DSkinP& kept,
                                                KyrSubdArrayDisco3DSkinP& dropped) {
  // The base class has to run first, since it fills `dropped`, which the classification then
  // reads.
  KyrDisco3DEngineCaller::SplitBoundarySkins(boundary, kept, dropped);
  ClassifyDroppedBoundarySkins(&dropped);
}

// Files each dropped skin that has a twin under one of four arrays, for the relimitation only. The
// tests are ranked: a missing link on either side wins over a double link, and the relative
// orientation counts only when neither applies.
void KyrDisco3DCompatibleOp::ClassifyDroppedBoundarySkins(KyrSubdArrayDisco3DSkinP* dropped) {
  if (_Operation != KyrSubdOperationRelimitByVolume || !dropped) return;
  // An array stays null until something falls in its category. FindOrAdd matters because a pair
  // can be met twice, once from each twin, and both visits lead to the same operand 1 skin.
  auto enter = [](KyrSubdArrayIntersectionSkinP*& array, KyrDisco3DSkin* skin) {
    if (!array) array = new KyrSubdArrayIntersectionSkinP(2);
    array->FindOrAdd(skin->_IS);
  };
  for (int i = 0; i < dropped->GetCount(); ++i) {
    KyrDisco3DSkin* s = (*dropped)[i];
    if (!s) KyrSubdBlockThrowInternalError(0x2000d);
    // The dropped skin keeps the edge of its first bounding edge as its scar edge.
    if (!s->_IS || s->_IS->GetScar().GetCount() == 0) KyrSubdBlockThrowInternalError();
    KyrSubdEdgeCurve* first = s->_IS->GetScar()[0];
    KyrVqEdge* edge = first ? first->GetVqEdge() : nullptr;
    if (!edge) KyrSubdBlockThrowInternalError();
    // Set before the twin is looked at, so skins without a twin receive their scar edge as well.
    s->SetScarEdge(edge, first->RetrieveOriClassVsIS());
    KyrDisco3DSkin* t = s->_BdrySkin;
    if (!t) continue;
    // The pair is represented by its operand 1 skin; when `s` is not from operand 1, its twin is
    // taken to be.
    KyrDisco3DSkin* onFirst = s->_Operand == 1 ? s : t;
    // A null link list and an empty one both count as unlinked.
    const bool sUnlinked = !s->_Links || s->_Links->Size() == 0;
    const bool tUnlinked = !t->_Links || t->_Links->Size() == 0;
    // Only an operand 1 skin may be unlinked. For example, if `s` is of operand 2 and unlinked
    // while `t` of operand 1 has links, neither branch fits and the internal error is raised.
    if (sUnlinked || tUnlinked) {
      if (s->_Operand == 1 && sUnlinked)
        enter(_UnlinkedSkins, s);
      else if (t->_Operand == 1 && tUnlinked)
        enter(_UnlinkedSkins, t);
      else
        KyrSubdBlockThrowInternalError();
    } else if (s->HasTwoLinks() || t->HasTwoLinks()) {
      enter(_TwoLinkSkins, onFirst);
    } else {
      const int orientation = s->GetOrientationVsTwin();
      if (orientation == 1)
        enter(_SameOriSkins, onFirst);
      else if (orientation == -1)
        enter(_OppositeOriSkins, onFirst);
      else
        KyrSubdBlockThrowInternalError();
    }
  }
}

KyrDisco3DEngine* KyrDisco3DCompatibleOp::CreateEngine(KyrVqBody* body,
                                                       const KyrSoftwareConfiguration* configuration) {
  return new KyrDisco3DOperatorEngine(body, configuration);
}

// Builds one composition for each kept cell, in the engine's cell order. The caller receives the
// list and the compositions in it; the list is empty when no cell qualifies and null when there is
// no engine.
KyrListPtrDisco3DCellCompo* KyrDisco3DCompatibleOp::BuildCellCompos(KyrDisco3DEngine* engine) {
  if (!engine) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const int n = engine->GetNumberOfDisconnectCells();
  auto* compos = new KyrListPtrDisco3DCellCompo(n > 0 ? n : 1);
  const bool relimitation = _Operation == KyrSubdOperationRelimitByVolume;
  try {
    for (int i = 0; i < n; ++i) {
      KyrDisconnectCell* cell = engine->GetDisconnectCell(i);
      if (!cell) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      // The relimitation counts every volume record of the cell, the fusion the active ones.
      const int membership = engine->GetCellAppartenance(cell, relimitation ? 1 : 0);
      // Membership 2 shows the difference: the relimitation drops such a cell, the fusion keeps
      // it. Any other operation keeps nothing.
      const bool kept = relimitation ? (membership == 1 || membership == 3)
                                     : (_Operation == KyrSubdOperationCompatible && membership != 0);
      if (!kept) continue;
      KyrDisco3DCellCompo* compo = buildDiscoResult(engine, cell);
      if (!compo) KyrSubdBlockThrowInternalError();
      compo->SetAppartenance(membership);
      // AssociateInputVolumes later finds the volume records through this cell, and the
      // relimitation asks for its membership again.
      compo->_DisconnectCell = cell;
      compos->Append(compo);
    }
  } catch (KyrError&) {
    // The list holds bare pointers, so the compositions finished so far are deleted one by one
    // before the list. These lists count from 1.
    for (int i = 1; i <= compos->Size(); ++i) delete (*compos)[i];
    compos->RemoveAll();
    delete compos;
    throw;
  }
  return compos;
}

namespace {

// Makes `input` (which must have no twin yet) and `result` twins of each other.
void MakeTwins(KyrSubdVolume* input, KyrSubdVolume* result) {
  if (input->GetConfusedVolume()) KyrSubdBlockThrowInternalError();
  input->LinkTwinVolume(result);
}

}  // namespace

// Walks the volume records of the composition's cell and ties each input volume to the result made
// from it. `membership` matters only in the relimitation; the fusion passes 0. `first` or `second`
// may be null in the fusion when the cell has no volume on that side.
void KyrDisco3DCompatibleOp::AssociateInputVolumes(KyrDisco3DCellCompo* compo, KyrSubdVolume* first,
                                                   KyrSubdVolume* second, int membership) {
  if (!_Engine || !_Engine->_CellVols || !compo->_DisconnectCell) KyrSubdBlockThrowInternalError();
  // The table stores untyped pointers; the cast below relies on every record of a cell being a
  // KyrDisco3DVol.
  KyrListPtrOrxVoid* records = _Engine->_CellVols->LocateAssoc(compo->_DisconnectCell);
  if (!records) KyrSubdBlockThrowInternalError();
  const bool relimitation = _Operation == KyrSubdOperationRelimitByVolume;
  bool associated = false;
  auto associate = [&](KyrSubdVolume* input, KyrSubdVolume* result) {
    _VolumeAssociations->AddAssoc(input, result);
    associated = true;
  };
  for (int r = 1; r <= records->Size(); ++r) {
    auto* record = static_cast<KyrDisco3DVol*>((*records)[r]);
    if (!record) continue;
    KyrSubdVolume* input = record->_Volume;
    if (!input) KyrSubdBlockThrowInternalError();
    const int operand = record->_Operand;
    if (operand != 1 && operand != 2) KyrSubdBlockThrowInternalError();
    // With membership 3, inputs of both operands are associated with the single result. With
    // membership 1, an operand 2 input is not associated; it becomes a twin of the result if it
    // has no active contents, and is otherwise left alone.
    if (relimitation) {
      // `first` is the one volume of the cell.
      if (operand == 1 || membership == 3)
        associate(input, first);
      else if (input->HasActiveContents(2) == KyrSubdBooleanFalse)
        MakeTwins(input, first);
      continue;
    }
    // An input belongs to the result of its own side. If only `first` exists, an operand 2 input
    // has no own result, so it is made a twin of `first` when it has no active contents.
    KyrSubdVolume* own = operand == 1 ? first : second;
    KyrSubdVolume* other = operand == 1 ? second : first;
    if (own)
      associate(input, own);
    else if (other && input->HasActiveContents(2) == KyrSubdBooleanFalse)
      MakeTwins(input, other);
  }
  // Twins do not count here: at least one record has to have produced an association.
  if (!associated) KyrSubdBlockThrowInternalError();
}

const char* KyrDisco3DCompatibleOp::OperationName(int operation) {
  return KyrSubdOperationText(operation);
}

void KyrDisco3DCompatibleOp::CreateCurrentResultVol(KyrDisco3DCellCompo* compo, KyrVqBody* body,
                                                    bool createFullShells) {
  if (_Operation == KyrSubdOperationCompatible) {
    if (!compo || !body) KyrSubdBlockThrowInternalError();
    KyrSubdVolume* first = nullptr;
    KyrSubdVolume* second = nullptr;
    compo->CreateTwinVolumes(_Config, body, first, second, createFullShells);
    // Either side may be absent, so a cell can add to one array or to both.
    if (first) _ResultVols1.Add(first);
    if (second) _ResultVols2.Add(second);
    if (_AppartenanceViaVolumicLinks && _VolumeAssociations)
      AssociateInputVolumes(compo, first, second, 0);
    return;
  }
  if (_Operation == KyrSubdOperationRelimitByVolume) {
    if (!compo || !body || !_Engine || !compo->_DisconnectCell) KyrSubdBlockThrowInternalError();
    // The membership of the cell, from every volume record of the engine, sorts the volume.
    const int membership = _Engine->GetCellAppartenance(compo->_DisconnectCell, 1);
    KyrSubdVolume* volume = compo->CreateVolume(_Config, body, false, createFullShells);
    if (!volume || !KyrSubdOccurence::IsLive(volume)) KyrSubdBlockThrowInternalError();
    // The accepted values, 1 and 3, are the same ones BuildCellCompos lets through for the
    // relimitation; anything else is the internal error.
    if (membership == 3)
      _ResultVols2.Add(volume);
    else if (membership == 1)
      _ResultVols1.Add(volume);
    else
      KyrSubdBlockThrowInternalError();
    if (_AppartenanceViaVolumicLinks && _VolumeAssociations)
      AssociateInputVolumes(compo, volume, nullptr, membership);
    return;
  }
  // Any other operation only writes this message to the error stream; no volume is made and the
  // call returns normally.
  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  err << "Error : unsupported operation " << OperationName(_Operation)
      << " in KyrDisco3DCompatibleOp::CreateCurrentResultVol" << "\n";
  err << "        Supported operations are : KyrSubdOperationCompatible and "
         "KyrSubdOperationRelimitByVolume"
      << "\n";
}

// Removes the models of the result volumes from the factory. The two result arrays keep their
// entries, and without a factory nothing happens.
void KyrDisco3DCompatibleOp::RemoveCurrentResults() {
  if (!_Factory) return;
  for (KyrSubdArrayVolumeP* results : {&_ResultVols1, &_ResultVols2})
    for (int i = 0; i < results->GetCount(); ++i) {
      KyrSubdVolume* volume = (*results)[i];
      if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqVolume* model = volume->GetVqVolume();
      // A volume without a model, or whose model has no interface or is already being removed, is
      // passed over, so removal is not requested twice for a model on its way out.
      if (model && model->GetInterface() && !model->IsBeingRemoved()) _Factory->Remove(model);
    }
}

// Without `emptyFirst` the results are added behind what the caller's arrays already hold. In the
// fusion the arrays stand for the two operand sides, in the relimitation for memberships 1 and 3.
void KyrDisco3DCompatibleOp::GetResultVolumes(KyrSubdArrayVolumeP& first, KyrSubdArrayVolumeP& second,
                                              bool emptyFirst) {
  if (emptyFirst) {
    first.Reset();
    second.Reset();
  }
  first.Concat(_ResultVols1);
  second.Concat(_ResultVols2);
}

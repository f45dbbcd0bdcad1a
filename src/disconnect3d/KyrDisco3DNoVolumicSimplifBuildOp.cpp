/*
 * Carries out a Boolean operation on two operands by choosing which cells of the disconnection
 * engine become result volumes. It works in one of two ways, set by _IntegrateAllSkins. Either all
 * skins are accepted and a cell is chosen by the operands it belongs to, or only skins classified
 * as kept are accepted and a cell is judged by the links of its bounding skins. SetOptions has to
 * run before the skins are sorted and the cells chosen, since shared face data forces the first
 * way. The chosen compositions are then turned into volumes one by one, and the result cells are
 * read from the array these fill.
 */
#include "KyrDisco3DNoVolumicSimplifBuildOp.h"

#include "BasicList.h"
#include "KyrCell.h"
#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DConnector.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DSharedFaces.h"
#include "KyrDisco3DSkin.h"
#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrVqVolume.h"

KyrDisco3DNoVolumicSimplifBuildOp* KyrCreateDisco3DNoVolumicSimplifBuildOp(
    const KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory, KyrSubdMultiVolume* first,
    KyrSubdMultiVolume* second, KyrSubdOperation operation) {
  if (!factory || !first || !second) KyrOrxnull(__FILE__, __LINE__);
  auto* op = new KyrDisco3DNoVolumicSimplifBuildOp(configuration, factory, first, second, operation);
  // A static call made at each creation, so it is not confined to the operator being returned.
  KyrDisco3DConnector::ResetConnectorNumbers();
  return op;
}

KyrDisco3DNoVolumicSimplifBuildOp::KyrDisco3DNoVolumicSimplifBuildOp(
    const KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory, KyrSubdMultiVolume* first,
    KyrSubdMultiVolume* second, KyrSubdOperation operation)
    : KyrDisco3DEngineCaller(configuration, factory),
      _Operand1(first),
      _Operand2(second),
      _Operation(operation) {
  // The no-volumic simplification's creation values of the option flags.
  _CreateFullShells = 0;
  // Only a starting value: SetOptions overwrites it in both of its branches.
  _PreliminaryAddVolumicDiscoCells = 0;
  _KeepEmptyVolumesInside = 1;
  _KeepOtherEmptyVolumes = 1;
  _KeepUntouchedInnerShells = 1;
  _KeepUntouchedInsideShells = 1;
  _KeepUntouchedFreeShells = 1;
  _OptimisationMode = 1;
  _ClientCBPreference = 1;
  _OutOfCompatibleSession = 0;
  _InaccurateContactCheck = 1;
  _SortTheVolumes = 1;
  _SortCompoBySkinNum = 1;
  _SplitClosedConnectors = 0;
  _FixMissingFlattenSkins = 1;
  _RemoveInsideSkins = 1;
}

KyrDisco3DNoVolumicSimplifBuildOp::~KyrDisco3DNoVolumicSimplifBuildOp() {
  // The operands are not owned and are merely forgotten; the result array is the operator's own.
  _Operand1 = _Operand2 = nullptr;
  delete _ResultVols;
  _ResultVols = nullptr;
}

void KyrDisco3DNoVolumicSimplifBuildOp::SetOptions() {
  // Shared face data needs every skin integrated, because BuildCellCompos keeps cells for the
  // shared pass by their membership, which it reads only in that mode. Without such data the
  // caller's choice of _IntegrateAllSkins stands and the preliminary integration follows it.
  if (_SharedFaceData) {
    _IntegrateAllSkins = true;
    _PreliminaryAddVolumicDiscoCells = 1;
  } else {
    _PreliminaryAddVolumicDiscoCells = _IntegrateAllSkins ? 1 : 0;
  }
}

bool KyrDisco3DNoVolumicSimplifBuildOp::PrepareOperands() {
  if (!_Operand1 || !_Operand2) KyrSubdBlockThrowInternalError();
  ResetCollections();
  CollectOperand(_Operand1, 1);
  CollectOperand(_Operand2, 2);
  return true;
}

bool KyrDisco3DNoVolumicSimplifBuildOp::AcceptSkin(KyrDisco3DSkin* skin) {
  if (!skin) KyrSubdBlockThrowInternalError();
  // In this mode the action is not looked at, so an unclassified skin is accepted here; in the
  // other mode an unset action is an internal error.
  if (_IntegrateAllSkins) return true;
  const KyrSubdPosition action = skin->GetAction();
  if (action == KyrSubdPositionUnset) KyrSubdBlockThrowInternalError();
  return action == KyrSubdPositionKeep;
}

void KyrDisco3DNoVolumicSimplifBuildOp::SplitBoundarySkins(KyrSubdArrayDisco3DSkinP& boundary,
                                                           KyrSubdArrayDisco3DSkinP& kept,
                                                           KyrSubdArrayDisco3DSkinP& dropped) {
  // Empties `boundary` from the end, each skin going to `kept` or `dropped`. Taking the last one
  // keeps the index valid even when a twin is removed from the middle.
  while (boundary.GetCount() > 0) {
    KyrDisco3DSkin* s = boundary[boundary.GetCount() - 1];
    boundary.RemoveByIndex(boundary.GetCount() - 1);
    if (!s) KyrSubdBlockThrowInternalError();
    const KyrSubdPosition a = s->GetAction();
    if (!_IntegrateAllSkins) {
      // Each boundary skin by itself, as the classification decided.
      if (a == KyrSubdPositionKeep)
        kept.Add(s);
      else if (a == KyrSubdPositionRemove)
        dropped.Add(s);
      else
        KyrSubdBlockThrowInternalError();
      continue;
    }
    KyrDisco3DSkin* t = s->_BdrySkin;
    if (!t) {
      // A flat partner without twin: its partner is treated in its own turn.
      if (!s->_FlatSkinSameOp) KyrSubdBlockThrowInternalError();
      dropped.Add(s);
      continue;
    }
    // The twin is taken out at once so that the pair is decided a single time. A twin that is no
    // longer in the array means the pairing is not mutual, hence the error.
    if (boundary.Remove(t) < 0) KyrSubdBlockThrowInternalError();
    const KyrSubdPosition b = t->GetAction();
    // When exactly one of the two is classified as kept, that one wins. Otherwise the operand
    // number decides: if both are marked Keep and `s` is of operand 2, `s` is dropped and `t` is
    // kept, so one skin of the pair remains whichever is met first.
    if (a == KyrSubdPositionKeep && b == KyrSubdPositionRemove) {
      kept.Add(s);
      dropped.Add(t);
    } else if (a == KyrSubdPositionRemove && b == KyrSubdPositionKeep) {
      dropped.Add(s);
      kept.Add(t);
    } else if (s->_Operand == 1) {
      kept.Add(s);
      dropped.Add(t);
    } else {
      dropped.Add(s);
      kept.Add(t);
    }
  }
}

KyrDisco3DEngine* KyrDisco3DNoVolumicSimplifBuildOp::CreateEngine(
    KyrVqBody* body, const KyrSoftwareConfiguration* configuration) {
  return new KyrDisco3DOperatorEngine(body, configuration);
}

namespace {

// Deletes every composition of `compos`, then the list.
void DeleteCompos(KyrListPtrDisco3DCellCompo* compos) {
  for (int i = 1; i <= compos->Size(); ++i) delete (*compos)[i];
  compos->RemoveAll();
  delete compos;
}

}  // namespace

KyrListPtrDisco3DCellCompo* KyrDisco3DNoVolumicSimplifBuildOp::BuildCellCompos(KyrDisco3DEngine* engine) {
  if (!engine) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const int n = engine->GetNumberOfDisconnectCells();
  auto* compos = new KyrListPtrDisco3DCellCompo(n > 0 ? n : 1);
  // Checked before the try block, so the still empty list has to be released by hand here.
  if (!engine->_ExteriorCells || !engine->_CellVols) {
    delete compos;
    KyrSubdBlockThrowInternalError();
  }
  try {
    for (int i = 0; i < n; ++i) {
      KyrDisconnectCell* cell = engine->GetDisconnectCell(i);
      if (!cell) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      // Here the composition must be built before the decision, since KeepComposition counts its
      // skins. Neither membership nor cell is recorded on it in this mode.
      if (!_IntegrateAllSkins) {
        KyrDisco3DCellCompo* compo = buildDiscoResult(engine, cell);
        if (!compo) KyrSubdBlockThrowInternalError();
        if (KeepComposition(compo))
          compos->Append(compo);
        else
          delete compo;
        continue;
      }
      // The membership reads as a bit set: 1 for the first operand, 2 for the second, 3 for both.
      // A cell with 2 is thus kept by union and delta but not by intersection or difference. A
      // cell in neither operand must be one of the exterior cells.
      const int m = engine->GetCellAppartenance(cell, 1);
      if (m == 0 && engine->_ExteriorCells->Locate(cell) < 0) KyrSubdBlockThrowInternalError();
      bool keep = false;
      if (_SharedFaceData) {
        // Every cell inside some operand is kept whatever the operation, as the shared pass after
        // the loop works on the whole list.
        keep = m > 0;
      } else {
        switch (_Operation) {
          case KyrSubdOperationIntersection: keep = m == 3; break;
          case KyrSubdOperationUnion: keep = m > 0; break;
          case KyrSubdOperationDifference: keep = m == 1; break;
          case KyrSubdOperationDelta: keep = m == 1 || m == 2; break;
          default: KyrSubdBlockThrowInternalError();
        }
      }
      if (!keep) continue;
      KyrDisco3DCellCompo* compo = buildDiscoResult(engine, cell);
      if (!compo) KyrSubdBlockThrowInternalError();
      compo->SetAppartenance(m);
      compo->_DisconnectCell = cell;
      compos->Append(compo);
    }
    // Runs once all cells are collected, and inside the try block so that an error raised here
    // also releases the list.
    if (_SharedFaceData) {
      KyrDisco3DSharedFaces shared(engine);
      if (_Operation == KyrSubdOperationDifference)
        shared.ApplySharedDifference(compos);
      else if (_Operation == KyrSubdOperationUnion)
        shared.ApplySharedUnion(compos);
    }
  } catch (KyrError&) {
    // Releases the compositions already appended together with the list, then lets the error go on
    // to the caller.
    DeleteCompos(compos);
    throw;
  }
  return compos;
}

bool KyrDisco3DNoVolumicSimplifBuildOp::KeepComposition(KyrDisco3DCellCompo* compo) {
  if (!compo) KyrSubdBlockThrowInternalError();
  // T counts all skin references. A1 and A2 count skins of operand 1 and 2 with a volume only on
  // the side shown to the cell, B1 and B2 those with a volume only across the skin. C2 counts
  // operand-2 skins with volumes on both sides; for operand 1 such skins enter T alone. Z and N
  // count shared-face positions 0 and -1.
  int T = 0, A1 = 0, B1 = 0, A2 = 0, B2 = 0, C2 = 0, Z = 0, N = 0;
  auto count = [&](KyrListPtrDisco3DAssocSkinBoolori* list) {
    if (!list) return;
    for (int i = 1; i <= list->Size(); ++i) {
      KyrDisco3DAssocSkinBoolori* reference = (*list)[i];
      if (!reference) continue;
      ++T;
      KyrDisco3DSkin* s = reference->_Skin;
      if (!s) KyrSubdBlockThrowInternalError();
      const int o = reference->_Orientation;
      // l1: the skin sees a volume on the side it shows the cell; l2: across the skin.
      const bool l1 = s->FindLinkByOrientation(o) != nullptr;
      const bool l2 = s->FindLinkByOrientation(KyrDisco3DAssocSkinBoolori::Reverse(o)) != nullptr;
      if (s->_Operand == 1) {
        // A skin without a link on either side bounds nothing and cannot be classified.
        if (!l1 && !l2) KyrSubdBlockThrowInternalError();
        if (l1 && !l2) ++A1;
        if (l2 && !l1) ++B1;
      } else if (s->_Operand == 2) {
        if (!l1 && !l2) KyrSubdBlockThrowInternalError();
        if (l1 && l2)
          ++C2;
        else if (l1)
          ++A2;
        else
          ++B2;
      } else {
        KyrSubdBlockThrowInternalError();
      }
      if (!s->_IS) KyrSubdBlockThrowInternalError();
      if (const KyrSubdSkinSharedFaceData* data = s->_IS->GetSharedFaceData()) {
        if (o != 1 && o != -1) KyrSubdBlockThrowInternalError();
        // Entry 0 holds the position for orientation 1 and entry 1 that for -1, so another
        // orientation would have no entry to read.
        const int value = data->positions[o == 1 ? 0 : 1];
        if (value == 0) ++Z;
        if (value == -1) ++N;
      }
    }
  };
  count(compo->_OuterSkins);
  // The other operations are judged on the outer skins alone.
  if (_Operation == KyrSubdOperationDelta)
    for (int k = 1; k <= compo->GetNbInnerLists(); ++k) count(compo->GetInnerList(k));
  switch (_Operation) {
    case KyrSubdOperationUnion:
      // Rejected when every skin has its volume only across, meaning the cell lies outside both
      // operands. With T = 6, B1 = 4 and B2 = 2 it is dropped; a single skin with a volume on the
      // cell's side is enough to keep it. An empty composition gives 0 = 0 and is dropped too.
      return B1 + B2 != T;
    case KyrSubdOperationIntersection:
      // One skin with its volume only across shows that the cell is outside that operand. A1 = 3
      // and A2 = 2 pass; one more skin counted in B2 rejects the cell.
      return B1 == 0 && B2 == 0;
    case KyrSubdOperationDifference:
      // The cell must be on the matter side of operand 1 and off that of operand 2: A1 = 4 and B2
      // = 2 pass, while one skin in A2 or C2 rejects it. A single shared position of 0 or -1
      // overrides this test and keeps the cell.
      return (B1 == 0 && A2 == 0 && C2 == 0) || Z > 0 || N > 0;
    case KyrSubdOperationDelta:
      return B1 != T && B2 != T && A1 != T && A2 != T &&
             ((B1 == 0 && A2 == 0) || (A1 == 0 && B2 == 0));
    default:
      KyrSubdBlockThrowInternalError();
  }
}

void KyrDisco3DNoVolumicSimplifBuildOp::CreateCurrentResultVol(KyrDisco3DCellCompo* compo,
                                                               KyrVqBody* body,
                                                               bool createFullShells) {
  if (!compo || !body) KyrSubdBlockThrowInternalError();
  // Made on the first result, so a null array means no volume was created, which GetResultCells
  // reports as a null list and not as an empty one.
  if (!_ResultVols) {
    _ResultVols = new KyrSubdArrayVolumeP(4);
    if (!_ResultVols) KyrOrxnull(__FILE__, __LINE__);
  }
  KyrSubdVolume* volume = compo->CreateVolume(_Config, body, false, createFullShells);
  if (!volume || !KyrSubdOccurence::IsLive(volume)) KyrSubdBlockThrowInternalError();
  _ResultVols->Add(volume);
}

KyrListPtrKyrCell* KyrDisco3DNoVolumicSimplifBuildOp::GetResultCells() {
  if (!_ResultVols) return nullptr;
  auto* cells = new KyrListPtrKyrCell(_ResultVols->GetCount());
  try {
    for (int i = 0; i < _ResultVols->GetCount(); ++i) {
      KyrSubdVolume* volume = (*_ResultVols)[i];
      if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
      // Tested again although only live volumes were stored, since a volume may have stopped being
      // live in the meantime.
      if (!KyrSubdOccurence::IsLive(volume)) KyrSubdBlockThrowInternalError();
      KyrVqVolume* model = volume->GetVqVolume();
      KyrCell* cell = model ? static_cast<KyrCell*>(model->GetInterface()) : nullptr;
      if (!cell) KyrSubdBlockThrowInternalError();
      cells->Append(cell);
    }
  } catch (KyrError&) {
    delete cells;
    throw;
  }
  // In the order in which the volumes were created. The operator keeps no pointer to the list, so
  // releasing it is up to the caller.
  return cells;
}

// The records of false-persistent faces acted on after each pass of the propagation (adjacencies
// that can no longer hold), the operand faces marked touched by a regeneration, and the engine's
// touched marks set on the shells and loops of operand faces.

#include "BooleanFastRunAdjType.h"
#include "FrozenDivisionOfPropagationTree.h"
#include "KyrCell.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrFace.h"
#include "KyrGeoFilterUtils.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceNavigator.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrTopology.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "TopoDebugTools.h"

namespace {

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

KyrCell* InterfaceOf(KyrVqCell* cell) {
  return cell ? dynamic_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

KyrSubdFaceSurface* LiveSubdFaceOf(KyrCell* cell) {
  KyrVqFace* face = cell ? KyrOrxTopologyImpl::GetImplementVqFace(cell) : nullptr;
  KyrSubdFaceSurface* subdFace = face ? face->GetSubdFace() : nullptr;
  return KyrSubdOccurence::IsLive(subdFace) ? subdFace : nullptr;
}

}  // namespace

void KyrSubdContextForFastRunExt::CreateTouchedByRegeneratedTables(int expectedSize) {
  const int size = (3 * expectedSize) / 2;
  if (!fpTouchedByRegenerated_) fpTouchedByRegenerated_ = new KyrOrxHashTableWithAssoc(size);
  if (!fpOperandTouchedByRegenerated_)
    fpOperandTouchedByRegenerated_ = new KyrOrxHashTableWithAssoc(size);
  if (!fpResultToRegenerate_) fpResultToRegenerate_ = new KyrOrxHashTableWithAssoc(size);
}

void KyrSubdContextForFastRunExt::AdoptRegeneratedTables(KyrSubdArrayOccurenceP* intersections,
                                                         KyrSubdArrayBoolean* orientations,
                                                         KyrHashTableWithIntAssoc* table) {
  if (intersections != regeneratedIntersections_) delete regeneratedIntersections_;
  if (orientations != regeneratedOriVsKeptFace_) delete regeneratedOriVsKeptFace_;
  if (table != regeneratedHTable_) delete regeneratedHTable_;
  regeneratedIntersections_ = intersections;
  regeneratedOriVsKeptFace_ = orientations;
  regeneratedHTable_ = table;
  pendingRegenerated_.clear();
  pendingRegeneratedMade_ = false;
}

// Reactivation.

bool KyrSubdContextForFastRunExt::MustBeReactivated(
    KyrVqCell* face, FrozenDivisionOfPropagationTree* record,
    KyrOrxHashTableWithAssoc* falsePersistentResults,
    KyrOrxHashTableWithAssoc* falsePersistentIntersections, KyrOrxHashTable*) {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (!configuration || !record || !record->adjacentFaces || !record->links || !record->types)
    InternalError();
  if (!falsePersistentResults) InternalError();
  const bool traces = KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  bool changed = false;
  for (int k = 1; k <= record->links->Size(); ++k) {
    KyrListPtrKyrVqCell* faces =
        k <= record->adjacentFaces->Size() ? (*record->adjacentFaces)[k] : nullptr;
    KyrListPtrKyrVqCell* links = (*record->links)[k];
    KyrRawCollint* types = record->TypesOf(k);
    auto* previous =
        static_cast<KyrListPtrKyrCell*>(falsePersistentResults->LocateAssoc(InterfaceOf(face)));
    if (!faces || !links || !types || !previous) InternalError();
    KyrCell* operand = previous->Size() > 0 ? (*previous)[1] : nullptr;
    for (int j = 1; j <= types->Size(); ++j) {
      const int type = (*types)[j];
      if (type > 9) InternalError();
      if (type != AdjTransBodyNotToRegenerate && type != AdjTransBodyFrankToRegenerate &&
          type != AdjNotPersitentToWatch)
        continue;
      if (j > faces->Size() || !(*faces)[j]) InternalError();
      bool found = false;
      // The neighbour has become false persistent with a previous cell still there.
      if (auto* neighbour = static_cast<KyrListPtrKyrCell*>(
              falsePersistentResults->LocateAssoc(InterfaceOf((*faces)[j])))) {
        for (KyrCell* cell : *neighbour) {
          if (IsDisappearedForFastRun(static_cast<KyrTopology*>(cell), nullptr)) continue;
          (*types)[j] =
              type == AdjNotPersitentToWatch ? AdjNotPersitentToRecompute : AdjTransBodyToRecompute;
          found = true;
          if (traces) {
            KyrVqCell* link = j <= links->Size() ? (*links)[j] : nullptr;
            out << " >> Reactivation of adjacence " << TopoDebugTools::SafeIsA(link) << " "
                << TopoDebugTools::SafeGetPersistentTag(link) << " since the "
                << TopoDebugTools::SafeIsA(static_cast<KyrIOrxObject*>(cell)) << " "
                << TopoDebugTools::SafeGetPersistentTag(cell->GetImpl())
                << " has become False Persistent"
                << "\n";
          }
          break;
        }
      }
      // An intersection to recompute may reach the link.
      if (!found && type != AdjNotPersitentToWatch) {
        KyrCell* link = j <= links->Size() ? InterfaceOf((*links)[j]) : nullptr;
        if (!link) InternalError();
        bool mayReach = false;
        if (falsePersistentIntersections && operand) {
          if (auto* set = static_cast<KyrOrxHashTable*>(
                  falsePersistentIntersections->LocateAssoc(operand))) {
            for (int x = 0; x < set->Size() && !mayReach; ++x)
              mayReach = KyrGeoFilterUtils::IsIntersectionPossible(
                  configuration, link, static_cast<KyrCell*>(set->Get(x)));
          } else {
            for (int e = 0; e < falsePersistentIntersections->Size() && !mayReach; ++e) {
              auto* others =
                  static_cast<KyrOrxHashTable*>(falsePersistentIntersections->GetAssoc(e));
              if (others && others->Locate(operand))
                mayReach = KyrGeoFilterUtils::IsIntersectionPossible(
                    configuration, static_cast<KyrCell*>(falsePersistentIntersections->GetKey(e)),
                    link);
            }
          }
        }
        if (mayReach && IntersectionsCanReach(operand, link, configuration)) {
          (*types)[j] = AdjTransBodyToRecompute;
          found = true;
          if (traces)
            out << " >> Reactivation of adjacence "
                << (KyrOrxTopologyImpl::GetImplementVqVertex(link) ? "Vertex " : "Edge ")
                << TopoDebugTools::SafeGetPersistentTag(link->GetImpl())
                << " since an intersection, which must be recomputed, can touch it (OBB) "
                << "\n";
        }
      }
      changed = changed || found;
    }
  }
  return changed;
}

bool KyrSubdContextForFastRunExt::IntersectionsCanReach(KyrCell* operand, KyrCell* link,
                                                        KyrSoftwareConfiguration* configuration) {
  KyrSubdFaceSurface* face = LiveSubdFaceOf(operand);
  if (!face) InternalError();
  auto reaches = [&](KyrCell* cell) {
    return cell && KyrGeoFilterUtils::IsIntersectionPossible(configuration, link, cell);
  };
  // The intersection edges and vertices the face holds.
  for (KyrSubdArrayOccurenceP* contents :
       {face->GetLowerDimContents(), face->GetLower2DimContents()}) {
    for (int i = 0; contents && i < contents->GetCount(); ++i) {
      KyrSubdOccurence* content = (*contents)[i];
      if (!content) InternalError();
      if (!content->CastToIntersectionEdge() && !content->CastToIntersectionVertex()) continue;
      if (reaches(content->GetClassItf())) return true;
    }
  }
  // The operand faces of the confusions above the face.
  KyrSubdArrayOccurenceP* above = face->GetIsoDimContents();
  for (int i = 0; above && i < above->GetCount(); ++i) {
    KyrSubdOccurence* container = (*above)[i];
    if (!container) InternalError();
    if (!container->CastToConfusedFace()) continue;
    KyrSubdOccurence* held = container->RetrieveConfusedOccurence();
    if (!KyrSubdOccurence::IsLive(held)) continue;
    if (reaches(static_cast<KyrCell*>(KyrSubdBooleanOperators::GetAttachedSubdData(held))))
      return true;
  }
  return false;
}

bool KyrSubdContextForFastRunExt::RegenerateIntersectionResult(KyrVqCell* link, int body,
                                                               KyrVqCell* face,
                                                               KyrListPtrKyrCell* previous) {
  if (!navigatorInOldResult_ || !regeneratedIntersections_ || !regeneratedOriVsKeptFace_ || !link ||
      !face || !previous)
    InternalError();
  if (dynamic_cast<KyrVqVertex*>(link)) {
    if (KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces())
      KyrOrxOutput::GetOut()
          << " >>>> Pour l instant on ne fait rien pour les regenerations de vertex"
          << "\n";
    InternalError();
  }
  auto* edge = dynamic_cast<KyrVqEdge*>(link);
  if (!edge) InternalError();
  KyrCell* operand = previous->Size() > 0 ? (*previous)[1] : nullptr;
  if (!operand) InternalError();
  KyrSubdBoundingFace* operandFace = KyrSubdBoundingFace::RetrieveFromFace(operand);
  if (!KyrSubdOccurence::IsLive(operandFace)) InternalError();
  auto* result = dynamic_cast<KyrFace*>(face->GetInterface());
  KyrPCurve* pcurve = result ? GetPCurveOnFace(edge, result, 2) : nullptr;
  KyrSubdIntersectionEdge* made =
      KyrSubdBooleanOperators::CreateIntersectionEdgeFromEdge(edge, operandFace, pcurve);
  if (!KyrSubdOccurence::IsLive(made)) InternalError();
  // The side of the link in the border of the face in the old result, 0 without orientation,
  // adapted to the operation for the body the face comes from.
  int side = navigatorInOldResult_->GetOrientationInFace(edge, face);
  if (side == 2)
    side = 0;
  else if (side != 1 && side != -1)
    InternalError();
  const int adapted = AdaptOriToOperationType(side, body);
  const int code = adapted == 1 || adapted == -1 || adapted == 0 ? adapted : 2;
  regeneratedIntersections_->Add(made);
  regeneratedOriVsKeptFace_->Add(static_cast<KyrSubdBoolean>(code));
  return true;
}

// Touched marks.

void KyrSubdContextForFastRunExt::TouchShellsOfBoundingFace(KyrSubdBoundingFace* face) {
  if (!face) InternalError();
  KyrVqShell* left = face->GetLeftShell();
  KyrVqShell* right = face->GetRightShell();
  if (!left && !right) InternalError();
  if (left) left->SetTouched(true);
  if (right) right->SetTouched(true);
}

void KyrSubdContextForFastRunExt::MarkOperandTouchedByRegeneration(int body, KyrCell* cell) {
  if (!operandOldRun_ || !fpTouchedByRegenerated_ || !fpOperandTouchedByRegenerated_ ||
      !fpResultToRegenerate_)
    InternalError();
  KyrOrxHashTableWithAssoc* table = body == 1   ? fpTouchedByRegenerated_
                                    : body == 2 ? fpOperandTouchedByRegenerated_
                                                : nullptr;
  if (!table || table->Locate(cell)) return;
  KyrSubdFaceSurface* face = LiveSubdFaceOf(cell);
  if (!face) InternalError();
  face->SetIntersected(KyrSubdBooleanTrue);
  face->SetHomogenizeMark(1);
  TouchShellsOfBoundingFace(face);
  if (auto* images = static_cast<KyrListPtrKyrCell*>(operandOldRun_->LocateAssoc(cell))) {
    for (KyrCell* image : *images) {
      KyrListPtrKyrCell* results = GetOrCreateCellList(cell, table);
      KyrListPtrKyrCell* operands = GetOrCreateCellList(image, fpResultToRegenerate_);
      if (!results || !operands) InternalError();
      results->Append(image);
      operands->Append(cell);
    }
  }
}

void KyrSubdContextForFastRunExt::SetTouchedForFalsePersistentCutByRegenerated() {
  for (KyrOrxHashTableWithAssoc* table :
       {fpTouchedByRegenerated_, fpOperandTouchedByRegenerated_}) {
    if (!table) continue;
    for (int i = 0; i < table->Size(); ++i) {
      if (!table->GetAssoc(i)) continue;
      KyrSubdFaceSurface* face = LiveSubdFaceOf(static_cast<KyrCell*>(table->GetKey(i)));
      if (!face) InternalError();
      KyrVqLocatedDomains* domains = face->GetDomains();
      for (int d = 0; domains && d < domains->Size(); ++d)
        if (KyrVqDomain* domain = (*domains)[d]) domain->SetTouched(true);
    }
  }
}

bool KyrSubdContextForFastRunExt::SetToTouchedOfOldOperandShells() {
  if (!operandOldRun_) InternalError();
  const bool setToTouched = GetLevelToExecute() >= KyrOrxVersionLevel_BooleanFastRun_SetToTouched;
  bool result = false;
  for (int i = 0; i < operandOldRun_->Size(); ++i) {
    if (!operandOldRun_->GetAssoc(i)) continue;
    auto* cell = static_cast<KyrCell*>(operandOldRun_->GetKey(i));
    KyrSubdFaceSurface* face = LiveSubdFaceOf(cell);
    if (!face) continue;
    const bool gone = IsDisappearedForFastRun(static_cast<KyrTopology*>(cell), nullptr) != 0;
    if (setToTouched) {
      if (gone) continue;
      TouchShellsOfBoundingFace(face);
      result = true;
      continue;
    }
    KyrVqShell* left = face->GetLeftShell();
    KyrVqShell* right = face->GetRightShell();
    if (left) left->SetTouched(true);
    if (right) right->SetTouched(true);
    if (!left && !right && !gone) InternalError();
    result = true;
  }
  return result;
}

void KyrSubdContextForFastRunExt::AllTouchedOperandIsFP(KyrListPtrKyrCell* moved) {
  if (!resultOldRun_ || !falsePersistentOldResult_) InternalError();
  // Only tables of the context change below: the touched answers are kept through the pass.
  TouchedAnswersKept touchedAnswers(*this);
  KyrListPtrKyrCell remembered;
  for (int i = 0; i < resultOldRun_->Size(); ++i) {
    auto* result = static_cast<KyrCell*>(resultOldRun_->GetKey(i));
    auto* previous = static_cast<KyrListPtrKyrCell*>(resultOldRun_->GetAssoc(i));
    if (!result || !previous || previous->Size() == 0) continue;
    bool touched = false;
    for (KyrCell* cell : *previous)
      if (IsCellOrBoundaryTouched(cell) == 1) {
        touched = true;
        break;
      }
    if (!touched) continue;
    KyrListPtrKyrCell* target = GetOrCreateCellList(result, falsePersistentOldResult_);
    if (!target || target == previous) InternalError();
    target->Append(*previous);
    if (moved) moved->Append(result);
    delete previous;
    remembered.Append(result);
  }
  for (KyrCell* result : remembered) resultOldRun_->Remove(result);
}

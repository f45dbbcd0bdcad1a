// The fast journal read item by item into the association tables of the boolean context: which
// old operand cells became which old result cells, which results can still be reused and which
// cannot (false persistent) because one of their operand cells disappeared, was touched by the
// engine in this run or is an edge shared by two faces; the old results of edges and vertices
// moved to the faces that contain them when the context keeps an edge journal; and, after the
// propagation, the operand table cleared of what is false persistent or disappeared.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "KyrCell.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrMultiPAD.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrPlane.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExt_JournalItems.h"
#include "KyrSubdContextForFastRunExt_LoopWalk.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "RecoverableConfusionForFastRun.h"

namespace {

using KyrFastRunJournalItems::OldAndNewObjects;
using KyrFastRunLoopWalk::ForEachLoopEdge;

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

bool Traces() { return KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces(); }

KyrCell* CellOf(KyrIOrxObject* object) { return dynamic_cast<KyrCell*>(object); }

int TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetTag() : 0;
}

// The list of `key` in a list table, made when missing.
KyrListPtrKyrCell* ListOf(KyrOrxHashTableWithAssoc& table, void* key) {
  auto* list = static_cast<KyrListPtrKyrCell*>(table.LocateAssoc(key));
  if (!list) {
    list = new KyrListPtrKyrCell();
    if (!table.Insert(key, list)) {
      delete list;
      InternalError();
    }
  }
  return list;
}

void AppendCells(KyrListPtrKyrCell& list, const KyrListPtrKyrIOrxObject& objects) {
  for (KyrIOrxObject* object : objects) list.Append(CellOf(object));
}

// Appends the cells of `cells` to `list` one by one (the list's own form copies them first).
void AppendCells(KyrListPtrKyrCell& list, const KyrListPtrKyrCell& cells) {
  for (KyrCell* cell : cells) list.Append(cell);
}

// Removes `key` from a list table and deletes its list.
void RemoveWithList(KyrOrxHashTableWithAssoc& table, void* key) {
  auto* list = static_cast<KyrListPtrKyrCell*>(table.LocateAssoc(key));
  if (table.Remove(key)) delete list;
}

// The geometric support of a cell (its surface, curve or point), null when it has none.
KyrGeometry* SupportOf(KyrIOrxObject* object) {
  KyrVqCell* cell = object ? KyrOrxTopologyImpl::GetImplementVqCell(object) : nullptr;
  return cell ? cell->GetGeometry() : nullptr;
}

// The model face of the loop of an edge-curve occurrence, when its face occurrence is alive.
KyrCell* LoopFaceOf(KyrSubdOccurence* occurrence) {
  KyrSubdBoundingFace* face = occurrence ? occurrence->RetrieveFace() : nullptr;
  return KyrSubdOccurence::IsLive(face) ? face->GetClassItf() : nullptr;
}

}  // namespace

// Touched cells.

KyrSubdContextForFastRunExt::TouchedAnswersKept::TouchedAnswersKept(
    KyrSubdContextForFastRunExt& context)
    : context_(context), outer_(context.touchedAnswers_) {
  context_.touchedAnswers_ = &answers_;
}

KyrSubdContextForFastRunExt::TouchedAnswersKept::~TouchedAnswersKept() {
  context_.touchedAnswers_ = outer_;
}

int KyrSubdContextForFastRunExt::IsCellOrBoundaryTouched(KyrCell* cell) {
  if (!cell) InternalError();
  if (!touchedAnswers_) return WalkCellOrBoundaryTouched(cell);
  if (const int* kept = touchedAnswers_->Find(cell)) return *kept;
  const int touched = WalkCellOrBoundaryTouched(cell);
  // The walk may have asked about the boundary and filled the table meanwhile.
  touchedAnswers_->Set(cell, touched);
  return touched;
}

int KyrSubdContextForFastRunExt::WalkCellOrBoundaryTouched(KyrCell* cell) {
  KyrOrxObject* impl = cell->GetImpl();
  if (impl && impl->IsTouched()) return 1;
  if (KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell)) {
    KyrSubdBoundingFace* subdFace = face->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(subdFace)) InternalError();
    // The first touched edge gives the answer; the edges after it are not looked at.
    int touched = 0;
    ForEachLoopEdge(subdFace, [&](KyrVqLoop*, KyrSubdBoundingEdge* edge) {
      if (touched) return;
      if (!KyrSubdOccurence::IsLive(edge)) InternalError();
      KyrCell* edgeCell = edge->GetClassItf();
      if (!edgeCell) InternalError();
      touched = IsCellOrBoundaryTouched(edgeCell);
    });
    return touched;
  }
  // The engine's uses of an edge or a vertex are read in place: the walk changes none of them.
  if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell)) {
    KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      if (!occurrences[i]) KyrSubdBlockThrowInternalError(0x2000d);
      if (occurrences[i]->IsTouched() == KyrSubdBooleanTrue) return 1;
    }
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    if (!start || !end) InternalError();
    if (int touched = IsCellOrBoundaryTouched(start)) return touched;
    return IsCellOrBoundaryTouched(end);
  }
  if (KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(cell)) {
    KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      if (!occurrences[i]) KyrSubdBlockThrowInternalError(0x2000d);
      if (occurrences[i]->IsTouched() == KyrSubdBooleanTrue) return 1;
    }
  }
  return 0;
}

// Shared edges and container faces.

bool KyrSubdContextForFastRunExt::IsSharedEdge(KyrIOrxObject* object, KyrRawCollPV& analyses,
                                               short level) {
  KyrVqEdge* edge = object ? KyrOrxTopologyImpl::GetImplementVqEdge(object) : nullptr;
  if (!edge) return false;
  KyrSubdArrayOccurenceP occurrences;
  edge->GetOccurences(occurrences);
  KyrListPtrKyrCell faces;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) InternalError();
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
    KyrSubdBoundingEdge* bounding = occurrence->CastToBoundingEdge();
    KyrVqEdgeDomain* domain = bounding ? bounding->ReturnEdgeDomain() : nullptr;
    if (!curve || !domain || !domain->CastToLoop()) continue;
    if (KyrCell* face = LoopFaceOf(occurrence)) faces.Append(face);
  }
  if (faces.Size() < 2) return false;
  if (level < KyrOrxVersionLevel_BooleanFastRun_KeepSharedObjects) return true;
  for (int i = 1; i <= analyses.Size(); ++i) {
    auto* analysis = static_cast<KyrPAD*>(analyses[i]);
    if (!analysis) continue;
    int known = 0;
    for (KyrCell* face : faces)
      if (analysis->Is(0, face, 0) || analysis->Is(1, face, 0) || analysis->Is(-1, face, 0))
        ++known;
    if (known >= 2) return true;
  }
  return false;
}

void KyrSubdContextForFastRunExt::RetrieveContainerFacesOfSubCell(KyrIOrxObject* cell,
                                                                  KyrListPtrKyrCell& faces) {
  if (KyrVqVertex* vertex = cell ? KyrOrxTopologyImpl::GetImplementVqVertex(cell) : nullptr) {
    KyrSubdArrayOccurenceP occurrences;
    vertex->GetOccurences(occurrences);
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      if (!occurrences[i]) InternalError();
      KyrSubdBoundingVertex* bounding = occurrences[i]->CastToBoundingVertex();
      KyrSubdEdge* bounded = bounding ? bounding->GetEdge() : nullptr;
      if (!KyrSubdOccurence::IsLive(bounded) || !bounded->CastToEdgeCurve()) continue;
      if (KyrCell* face = LoopFaceOf(bounded)) faces.Append(face);
    }
    return;
  }
  if (KyrVqEdge* edge = cell ? KyrOrxTopologyImpl::GetImplementVqEdge(cell) : nullptr) {
    KyrSubdArrayOccurenceP occurrences;
    edge->GetOccurences(occurrences);
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      if (!occurrences[i]) InternalError();
      if (!occurrences[i]->CastToEdgeCurve()) continue;
      if (KyrCell* face = LoopFaceOf(occurrences[i])) faces.Append(face);
    }
  }
}

// The reading of the fast journal.

void KyrSubdContextForFastRunExt::CollectFacesCutByAppearedFaces(KyrOrxHashTable& faces) {
  if (!interTopoResult_) return;
  auto modelFaceOf = [](KyrSubdEdge* edge) -> KyrCell* {
    KyrSubdOccurence* face = KyrSubdOccurence::IsLive(edge) ? edge->RetrieveContainer() : nullptr;
    KyrCell* cell = KyrSubdOccurence::IsLive(face) ? face->GetClassItf() : nullptr;
    return cell && KyrOrxTopologyImpl::GetImplementVqFace(cell) ? cell : nullptr;
  };
  for (int i = 0; i < interTopoResult_->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*interTopoResult_)[i];
    KyrSubdIntersectionEdge* edge =
        KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToIntersectionEdge() : nullptr;
    if (!edge) continue;
    KyrCell* one = modelFaceOf(edge);
    KyrCell* other = modelFaceOf(edge->GetInter());
    if (!one || !other) continue;
    const bool onePersistent = IsPersistentForFastRun(static_cast<KyrTopology*>(one), 1, nullptr);
    const bool otherPersistent =
        IsPersistentForFastRun(static_cast<KyrTopology*>(other), 1, nullptr);
    if (onePersistent && IsAppearedForFastRun(static_cast<KyrTopology*>(other), nullptr))
      faces.Insert(one);
    if (otherPersistent && IsAppearedForFastRun(static_cast<KyrTopology*>(one), nullptr))
      faces.Insert(other);
  }
}

bool KyrSubdContextForFastRunExt::FindIncompatibilities() {
  const bool traces = Traces();
  if (traces)
    KyrOrxOutput::GetOut() << " >>>> KyrSubdContextForFastRunExt::FindIncompatibilities"
                           << "\n";
  KyrRawCollPV& analyses = GetPADs();
  const short level = GetLevelToExecute();
  KyrOrxJournalList* journal = GetFastJournal();
  if (!journal || !operandOldRun_ || !resultOldRun_ || !operandOldDeleted_ ||
      !falsePersistentOldResult_ || !falsePersistentIntersections_ || !simplifiedSupports_)
    InternalError();
  bool deletedTouched = false;
  KyrOrxHashTable cutByAppeared(16);
  CollectFacesCutByAppearedFaces(cutByAppeared);

  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  // The reading of the items sets no touched mark and changes no topology: the touched answers
  // of the many cells their objects share are kept through it.
  std::optional<TouchedAnswersKept> touchedAnswers(std::in_place, *this);
  // The lists of each item, their room kept from one item to the next.
  KyrListPtrKyrIOrxObject oldObjects;
  KyrListPtrKyrIOrxObject newObjects;
  KyrListPtrKyrCell oldCells;
  KyrListPtrKyrCell newCells;
  std::vector<KyrGeometry*> supports;
  for (KyrOrxJournalItem* item : items) {
    const int type = item->GetType();
    if (type == KyrOrxJournal::Deletion) {
      // The deleted objects are read in place: nothing below changes the item's lists.
      for (KyrIOrxObject* object : item->GetFirstObjs()) {
        KyrCell* cell = CellOf(object);
        if (!cell) InternalError();
        if (IsDisappearedForFastRun(cell, nullptr)) continue;
        operandOldDeleted_->Insert(cell);
        if (!deletedTouched && IsCellOrBoundaryTouched(cell) == 1) deletedTouched = true;
      }
      item->SetActiveMode(0);
      continue;
    }
    if (type != KyrOrxJournal::Creation && type != KyrOrxJournal::Modification &&
        type != KyrOrxJournal::Subdivision && type != KyrOrxJournal::Absorption) {
      if (traces)
        KyrOrxOutput::GetOut() << " >> Ordre jounral inconnu ou non encore traite"
                               << "\n";
      InternalError();
    }
    oldObjects.RemoveAll();
    newObjects.RemoveAll();
    OldAndNewObjects(*item, oldObjects, newObjects);
    // The cells of the item's objects, each found once: the tables below take them many times.
    oldCells.RemoveAll();
    newCells.RemoveAll();
    AppendCells(oldCells, oldObjects);
    AppendCells(newCells, newObjects);
    // The supports of the item's old cells, each once, in the order met: an item has a few.
    supports.clear();
    bool incompatible = false;
    for (KyrCell* cell : oldCells) {
      if (!cell) InternalError();
      const char* reason = nullptr;
      if (IsDisappearedForFastRun(cell, nullptr))
        reason = "aussi Disappeared.";
      else if (IsCellOrBoundaryTouched(cell) == 1 || cutByAppeared.Locate(cell))
        reason = "Touched.";
      else if (IsSharedEdge(cell, analyses, level))
        reason = "dans un ordre Faux Persistent.";
      if (!reason) {
        KyrGeometry* support = SupportOf(cell);
        if (support && std::find(supports.begin(), supports.end(), support) == supports.end())
          supports.push_back(support);
        continue;
      }
      incompatible = true;
      if (!traces) break;
      KyrOrxOutput::GetOut() << " >> Impossible car Operand tag " << TagOf(cell) << " est "
                             << reason << "\n";
    }
    if (incompatible && newObjects.Size() == 0) InternalError();
    for (KyrCell* cell : oldCells) AppendCells(*ListOf(*operandOldRun_, cell), newCells);
    if (incompatible) {
      for (KyrCell* cell : newCells)
        AppendCells(*ListOf(*falsePersistentOldResult_, cell), oldCells);
      item->SetActiveMode(0);
      continue;
    }
    // Results made on none of the operands' supports, and not on a plane, are recorded under
    // each support of the operands: the old run simplified those supports.
    bool onOldSupport = false;
    for (KyrIOrxObject* object : newObjects) {
      KyrGeometry* support = SupportOf(object);
      if ((support && std::find(supports.begin(), supports.end(), support) != supports.end()) ||
          dynamic_cast<KyrPlane*>(support)) {
        onOldSupport = true;
        break;
      }
    }
    if (!onOldSupport)
      for (KyrGeometry* support : supports)
        AppendCells(*ListOf(*simplifiedSupports_, support), newCells);
    for (KyrCell* cell : newCells) AppendCells(*ListOf(*resultOldRun_, cell), oldCells);
  }

  touchedAnswers.reset();

  // A result that is also false persistent is false persistent only.
  KyrListPtrKyrCell merged;
  for (int i = 0; i < falsePersistentOldResult_->Size(); ++i) {
    auto* result = static_cast<KyrCell*>(falsePersistentOldResult_->GetKey(i));
    auto* reusable = static_cast<KyrListPtrKyrCell*>(resultOldRun_->LocateAssoc(result));
    if (!reusable) continue;
    static_cast<KyrListPtrKyrCell*>(falsePersistentOldResult_->GetAssoc(i))->Append(*reusable);
    merged.Append(result);
  }
  for (KyrCell* result : merged) RemoveWithList(*resultOldRun_, result);

  if (edgeJournaling_) ExtractSubCellsWithFollowedContainer();
  // A confusion the engine left out must be recovered from the old result or intersected again:
  // the treatment runs only when something is found incompatible.
  incompatibilitiesFound_ = falsePersistentIntersections_->Size() > 0 ||
                            falsePersistentOldResult_->Size() > 0 || deletedTouched ||
                            (filteredConfusions_ && filteredConfusions_->Size() > 0);
  return incompatibilitiesFound_;
}

void KyrSubdContextForFastRunExt::ExtractSubCellsWithFollowedContainer() {
  if (!operandOldRun_ || !resultOldRun_ || !falsePersistentOldResult_) InternalError();
  KyrOrxHashTableWithAssoc* operands = operandOldRun_;
  // Sub-cell -> the faces that contain it and that the old journal names too.
  KyrOrxHashTableWithAssoc containers((3 * operands->Size()) / 2);
  auto freeContainers = [&containers] {
    for (int i = 0; i < containers.Size(); ++i)
      delete static_cast<KyrListPtrKyrCell*>(containers.GetAssoc(i));
    containers.RemoveAll();
  };
  KyrOrxHashTableWithAssoc* subOperands = nullptr;
  KyrOrxHashTableWithAssoc* subResults = nullptr;
  try {
    KyrListPtrKyrCell gone;
    int goneVertices = 0;
    for (int i = 0; i < operands->Size(); ++i) {
      auto* cell = static_cast<KyrCell*>(operands->GetKey(i));
      if (!cell || KyrOrxTopologyImpl::GetImplementVqFace(cell)) continue;
      if (IsDisappearedForFastRun(cell, nullptr)) {
        gone.Append(cell);
        if (KyrOrxTopologyImpl::GetImplementVqVertex(cell)) ++goneVertices;
        continue;
      }
      KyrListPtrKyrCell faces;
      RetrieveContainerFacesOfSubCell(cell, faces);
      for (KyrCell* face : faces)
        if (operands->Locate(face)) ListOf(containers, cell)->Append(face);
    }
    // A disappeared sub-cell of a disappeared face is followed without container.
    if (gone.Size() > 0) {
      KyrMultiPAD* analyses = GetMultiPAD();
      if (!analyses) InternalError();
      for (int operand = 1; operand <= 2 && gone.Size() > 0; ++operand) {
        if (!analyses->GetPAD(operand)) continue;
        KyrRawCollPV faces;
        analyses->GetAllCells(faces, 7, 0, operand, -1);
        for (int f = 1; f <= faces.Size() && gone.Size() > 0; ++f) {
          KyrVqFace* face =
              KyrOrxTopologyImpl::GetImplementVqFace(static_cast<KyrTopology*>(faces[f]));
          if (!face) continue;
          KyrListPtrKyrCell subCells;
          face->GetAllCells(subCells, 1);
          if (goneVertices > 0) face->GetAllCells(subCells, 0);
          for (KyrCell* sub : subCells) {
            if (gone.Locate(sub) == 0) continue;
            ListOf(containers, sub);
            gone.RemoveValue(sub);
            if (KyrOrxTopologyImpl::GetImplementVqVertex(sub)) --goneVertices;
          }
        }
      }
    }
    subOperands = new KyrOrxHashTableWithAssoc((3 * containers.Size()) / 2);
    subResults = new KyrOrxHashTableWithAssoc((3 * containers.Size()) / 2);
    for (int i = 0; i < containers.Size(); ++i) {
      auto* sub = static_cast<KyrCell*>(containers.GetKey(i));
      auto* around = static_cast<KyrListPtrKyrCell*>(containers.GetAssoc(i));
      auto* images = static_cast<KyrListPtrKyrCell*>(operands->LocateAssoc(sub));
      if (!images) InternalError();
      bool falsePersistent = false;
      for (KyrCell* result : *images) {
        if (!result || subResults->Locate(result)) continue;
        KyrOrxHashTableWithAssoc* owner = resultOldRun_;
        auto* previous = static_cast<KyrListPtrKyrCell*>(owner->LocateAssoc(result));
        if (!previous) {
          owner = falsePersistentOldResult_;
          previous = static_cast<KyrListPtrKyrCell*>(owner->LocateAssoc(result));
          falsePersistent = true;
        }
        if (!previous) InternalError();
        for (KyrCell* operand : *previous) {
          ListOf(*subResults, result)->Append(operand);
          ListOf(*subOperands, operand)->Append(result);
        }
        while (previous->RemoveValue(sub) != 0) {
        }
        bool holdsAFace = false;
        for (KyrCell* cell : *previous)
          if (cell && KyrOrxTopologyImpl::GetImplementVqFace(cell)) holdsAFace = true;
        if (holdsAFace)
          for (KyrCell* face : *around)
            if (face) previous->Append(face);
        if (previous->Size() == 0) {
          owner->Remove(result);
          delete previous;
        }
      }
      // The containers of a sub-cell with a false-persistent result are false persistent too.
      if (falsePersistent) {
        for (KyrCell* face : *around) {
          auto* faceImages = static_cast<KyrListPtrKyrCell*>(operands->LocateAssoc(face));
          if (!faceImages) InternalError();
          for (KyrCell* image : *faceImages) {
            auto* reusable = static_cast<KyrListPtrKyrCell*>(resultOldRun_->LocateAssoc(image));
            if (!reusable) continue;
            ListOf(*falsePersistentOldResult_, image)->Append(*reusable);
            resultOldRun_->Remove(image);
            delete reusable;
          }
        }
      }
      RemoveWithList(*operands, sub);
    }
  } catch (...) {
    DeleteListTable(subOperands);
    DeleteListTable(subResults);
    freeContainers();
    throw;
  }
  freeContainers();
  DeleteListTable(subOperandsWithContainer_);
  DeleteListTable(subResultsWithContainer_);
  subOperandsWithContainer_ = subOperands;
  subResultsWithContainer_ = subResults;
}

void KyrSubdContextForFastRunExt::UpdateTableOfOldOperands() {
  if (Traces())
    KyrOrxOutput::GetOut() << " >>>> KyrSubdContextForFastRunExt::UpdateTableOfOldOperands"
                           << "\n";
  KyrMultiPAD* analyses = GetMultiPAD();
  if (!analyses) KyrOrxnull();
  if (!operandOldRun_ || !fpInputObjects_ || !fpOperandInputObjects_) InternalError();
  const short level = GetLevelToExecute();
  KyrOrxHashTableWithAssoc* duplicated1 = GetDuplicatedInputObjectsWithAssoc(1);
  KyrOrxHashTableWithAssoc* duplicated2 = GetDuplicatedInputObjectsWithAssoc(2);
  KyrOrxHashTableWithAssoc* passes[2] = {fpInputObjects_, fpOperandInputObjects_};
  for (int operand = 1; operand <= 2; ++operand) {
    KyrOrxHashTableWithAssoc* table = passes[operand - 1];
    for (int i = 0; i < table->Size(); ++i) {
      void* key = table->GetKey(i);
      RemoveWithList(*operandOldRun_, key);
      if (duplicated1 && level >= KyrOrxVersionLevel_BooleanFastRun_FixSharedPersistent)
        RemoveWithList(*operandOldRun_, duplicated1->LocateAssoc(key));
      if (duplicated2 && level >= KyrOrxVersionLevel_BooleanFastRun_KeepSharedObjects)
        RemoveWithList(*operandOldRun_, duplicated2->LocateAssoc(key));
    }
    KyrPAD* analysis = analyses ? analyses->GetPAD(operand) : nullptr;
    if (!analysis) InternalError();
    KyrRawCollPV disappeared;
    analyses->GetAllCells(disappeared, 12, 0, operand, -1);
    for (int i = 1; i <= disappeared.Size(); ++i)
      RemoveWithList(*operandOldRun_, static_cast<KyrTopology*>(disappeared[i]));
  }
}

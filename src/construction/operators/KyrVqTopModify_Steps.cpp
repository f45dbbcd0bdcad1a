// The in-place modification, steps of the run: the occurrences to hand over, the copy of the
// inside body, the associations, the replacement of the occurrences by their copies and the
// update of a vertex target.

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxExitForNox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrTopData.h"
#include "KyrTopology.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqTopModify.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

namespace {

// Moves the occurrences lying on external cells onto the inside cells or their copies, working
// through the records of order_. CollectOccurrences fills each record's occurrences and lists the
// cells that need a copy; CopyInsideBody takes that list and fills each record's copy.
// AddAssociations then gives duplicateManager_ the old objects with their targets, and
// ReplaceByCopies asks the same manager for the new occurrences, so the manager has to duplicate
// between these two steps. InjectionMiseAJourVertex reads the occurrences a record holds at that
// moment. Object groups and cell lists count from 1, occurrence arrays from 0.
KyrVqTopology* VqOf(KyrIOrxObject* object) {
  auto* topology = dynamic_cast<KyrTopology*>(object);
  return topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
}

// The lying-on occurrences of an external vertex (its intersection vertices) or edge (its
// intersection and confused edges); another kind of object is a null report and gives none.
void LyingOnOccurrencesOf(KyrIOrxObject* object, std::vector<KyrSubdOccurence*>& occurrences) {
  // A null object, or one that is not a KyrTopology, gives a null vq and falls through both casts
  // to the report in the last branch.
  KyrVqTopology* vq = VqOf(object);
  KyrVqCell* cell = vq ? vq->CastToCell() : nullptr;
  if (KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr) {
    KyrSubdArrayIntersectionVertexP found;
    vertex->GetLyingOnIV(found, 0);
    for (int i = 0; i < found.GetCount(); ++i) occurrences.push_back(found[i]);
  } else if (KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr) {
    KyrSubdArrayMemEdgeP found;
    edge->GetLyingOnIEandCE(found, 0);
    for (int i = 0; i < found.GetCount(); ++i) occurrences.push_back(found[i]);
  } else {
    KyrOrxnull(__FILE__, __LINE__);
  }
}

KyrCell* TargetOf(const OrxFromInsideToExternal& record) {
  // A record whose cell was not listed for mapping has no copy, so its inside cell itself is the
  // target.
  return record.copy ? record.copy : record.insideCell;
}

KyrMathPoint PositionOf(KyrPoint* point) { return point->GetMathPoint(); }

}  // namespace

// For each record, walks the other objects of its group and keeps the occurrences lying on them
// whose container is inside one of the external bodies. Only records that gain occurrences have
// their inside cell appended to cellsToMap.
void KyrVqTopModify::CollectOccurrences(KyrListPtrKyrCell& cellsToMap) {
  for (OrxFromInsideToExternal* record : order_) {
    auto* found = new KyrSubdArrayOccurenceP();
    KyrOrxArrayOfOrientedObjects* group = record->group;
    KyrIOrxObject* inside = record->insideCell;
    for (int i = 1; group && i <= group->Size(); ++i) {
      KyrIOrxObject* object = group->GetObject(i);
      // The group may hold the inside cell itself, which has nothing to hand over to itself.
      if (!object || object == inside) continue;
      std::vector<KyrSubdOccurence*> lying;
      LyingOnOccurrencesOf(object, lying);
      for (int b = 1; b <= externalBodies_.Size(); ++b) {
        KyrBody* body = externalBodies_[b];
        for (KyrSubdOccurence* occurrence : lying) {
          if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdBoolean lyingOnClass = KyrSubdBooleanUnset;
          // Two answers are tested. A return value other than True is reported and the occurrence
          // skipped; a lyingOnClass other than True is an ordinary case and is skipped silently.
          if (occurrence->BelongsToLyingOn(lyingOnClass) != KyrSubdBooleanTrue) {
            KyrOrxnull(__FILE__, __LINE__);
            continue;
          }
          if (lyingOnClass != KyrSubdBooleanTrue) continue;
          KyrSubdOccurence* container = occurrence->HasContainer();
          KyrVqCell* topology = container ? container->GetClass() : nullptr;
          KyrVqTopology* leader = container ? container->GetVqTopologyLeader() : nullptr;
          if (!topology || !leader) {
            KyrOrxnull(__FILE__, __LINE__);
            continue;
          }
          // Find is negative for an absent occurrence, so one that is reached through several
          // objects, or is inside several bodies, is added once.
          if (body && topology->IsInside(body, nullptr, 1) && found->Find(occurrence) < 0)
            found->Add(occurrence);
        }
      }
    }
    // The record takes ownership of the new array, so its former one is deleted first. An empty
    // array is dropped and the cell stays out of cellsToMap.
    if (found->GetCount() > 0) {
      delete record->occurrences;
      record->occurrences = found;
      cellsToMap.Append(record->insideCell);
    } else {
      delete found;
    }
  }
}

// The copy shares nothing touched with the inside body: the cells to map are touched, and full
// duplication copies every edge and vertex, so that each cell to map has a copy of its own.
void KyrVqTopModify::CopyInsideBody(const KyrListPtrKyrCell& cellsToMap) {
  KyrGeoFactory* factory = GetFactory();
  KyrBody* copy = factory ? factory->CreateBody(1, "KyrVqTopModify") : nullptr;
  if (!copy) KyrSubdBlockThrowInternalError(0x2000d);
  // The result is set before the duplicator exists, so result_ already holds the new body if a
  // later step returns early or throws.
  result_ = copy;
  KyrTopData data;
  GetTopData(data);
  KyrSmartBodyDuplicator* duplicator = copy->CreateSmartDuplicator(inside_, data);
  if (!duplicator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  duplicator->TransferTouch(true);
  for (int i = cellsToMap.Size(); i >= 1; --i) {
    if (KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cellsToMap[i]))
      cell->Touch(inside_);
  }
  duplicator->SetFullDuplication(1);
  // The duplicator is released on both ways out: the handler releases it and passes the error on
  // unchanged.
  try {
    duplicator->Run();
    for (int i = 1; i <= cellsToMap.Size(); ++i) {
      KyrCell* cell = cellsToMap[i];
      if (!cell || !KyrOrxTopologyImpl::GetImplementVqCell(cell)) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      KyrCell* duplicated = duplicator->GetDuplicatedCell(cell);
      OrxFromInsideToExternal* record = FindRecord(cell);
      // A record takes one copy only. If cellsToMap held the same cell twice, the second pass
      // would find the copy already set, report it and leave the first in place.
      if (!record || record->copy) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      record->copy = duplicated;
    }
  } catch (...) {
    duplicator->Release();
    throw;
  }
  duplicator->Release();
}

// Associations between cells are made for every record, with or without occurrences; the
// occurrences are then placed on the target cell. It needs the copies from CopyInsideBody, since
// TargetOf would otherwise answer the inside cells.
void KyrVqTopModify::AddAssociations() {
  for (OrxFromInsideToExternal* record : order_) {
    KyrCell* target = TargetOf(*record);
    KyrVqTopology* vqTarget = VqOf(target);
    KyrIOrxObject* inside = record->insideCell;
    KyrOrxArrayOfOrientedObjects* group = record->group;
    for (int i = 1; group && i <= group->Size(); ++i) {
      KyrIOrxObject* object = group->GetObject(i);
      if (!object || object == inside) continue;
      duplicateManager_->AddAssociation(VqOf(object), vqTarget);
    }
    if (!record->occurrences) continue;
    KyrVqCell* cell = vqTarget ? vqTarget->CastToCell() : nullptr;
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    for (int k = 0; k < record->occurrences->GetCount(); ++k) {
      KyrSubdOccurence* occurrence = (*record->occurrences)[k];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBoolean lyingOnClass = KyrSubdBooleanUnset;
      occurrence->BelongsToLyingOn(lyingOnClass);
      duplicateManager_->AddOccurrenceOnCell(occurrence, lyingOnClass, cell);
      KyrSubdArrayOccurenceP linked;
      occurrence->GetLinkedToDuplicateWith(linked);
      // Occurrences linked to this one have to be duplicated with it, so they are given to the
      // manager too, but without a target cell.
      for (int l = 0; l < linked.GetCount(); ++l) {
        if (!linked[l]) KyrSubdBlockThrowInternalError(0x2000d);
        duplicateManager_->AddOccurrenceToDuplicate(linked[l], 0);
      }
    }
  }
}

void KyrVqTopModify::ReplaceByCopies() {
  // Without a factory the resolution is 0, so the check below logs any distance above zero.
  const double resolution = GetFactory() ? GetFactory()->GetResolution() : 0.0;
  for (OrxFromInsideToExternal* record : order_) {
    if (!record->occurrences) continue;
    KyrCell* target = TargetOf(*record);
    // The copies are gathered in a separate array because the loop still reads the record's own;
    // the two are exchanged after the loop.
    auto* copies = new KyrSubdArrayOccurenceP();
    for (int k = 0; k < record->occurrences->GetCount(); ++k) {
      KyrSubdOccurence* occurrence = (*record->occurrences)[k];
      if (!occurrence) {
        // No record owns this array yet, so it must be freed before the throw.
        delete copies;
        KyrSubdBlockThrowInternalError(0x2000d);
      }
      // The manager finds an association by old object and kind together. The kind is also what
      // justifies the cast of the untyped newObject to an occurrence.
      KyrVqduplicateManager::Association key;
      key.oldObject = occurrence;
      key.kind = KyrVqduplicateManager::kOccurrenceKind;
      const KyrVqduplicateManager::Association* found = duplicateManager_->GetAssociated(key);
      auto* copy =
          found ? static_cast<KyrSubdOccurence*>(const_cast<void*>(found->newObject)) : nullptr;
      // An occurrence without a distinct copy is reported and left out, so the new array can be
      // shorter than the old one.
      if (!copy || copy == occurrence) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      // Several occurrences may share one copy; it is kept and oriented once.
      if (copies->Find(copy) >= 0) continue;
      copies->Add(copy);
      // Only edges need the orientation work below; a copy of another dimension is already stored
      // and is finished here.
      if (copy->GetDimension() != 1) continue;
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(target);
      auto* subdEdge = dynamic_cast<KyrSubdEdge*>(copy);
      if (!edge || !subdEdge) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      short curveOrientation = 1;
      edge->GetCurve(&curveOrientation);
      KyrVqVertex *start = nullptr, *end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      KyrVqCell* copyStart = subdEdge->GetStartClass();
      KyrVqCell* copyEnd = subdEdge->GetEndClass();
      KyrSubdBoolean wanted = KyrSubdBooleanUnset;
      // The wanted orientation combines the copy's direction along the model edge with that of the
      // edge along its curve. With curveOrientation -1, a copy running from start to end gets
      // False and one running from end to start gets True, as two reversals cancel. On a closed
      // edge, where start and end are one vertex, the first match decides. Ends that match neither
      // way are reported and leave wanted at Unset.
      if (!copyStart || !copyEnd || !copyStart->CastToVertex() || !copyEnd->CastToVertex()) {
        KyrOrxnull(__FILE__, __LINE__);
      } else if (copyStart == start && copyEnd == end) {
        wanted = curveOrientation == -1 ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
      } else if (copyStart == end && copyEnd == start) {
        wanted = curveOrientation == -1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
      } else {
        KyrOrxnull(__FILE__, __LINE__);
      }
      if (subdEdge->GetOriVsClass() != wanted) {
        subdEdge->SetOriVsClass(wanted);
        // The confused edge is turned only when this edge's orientation changes. If this edge goes
        // from True to False, a twin at False becomes True, so the two stay opposed; a twin with
        // no orientation set is left alone.
        KyrSubdEdge* twin = subdEdge->GetConfusedEdge();
        if (twin && twin->IsCE() == KyrSubdBooleanTrue) {
          const KyrSubdBoolean own = twin->GetOriVsClass();
          if (own == KyrSubdBooleanTrue || own == KyrSubdBooleanFalse)
            twin->SetOriVsClass(own == KyrSubdBooleanTrue ? KyrSubdBooleanFalse
                                                          : KyrSubdBooleanTrue);
        }
      }
      // The check only logs: it alters neither the copy nor the edge, and a side lacking either
      // point is passed over.
      if (IsCheckOn()) {
        KyrSubdBoundingVertex* ends[2] = {subdEdge->GetStart(), subdEdge->GetEnd()};
        KyrVqVertex* model[2] = {start, end};
        for (int side = 0; side < 2; ++side) {
          KyrPoint* mine = ends[side] ? ends[side]->GetPOEC() : nullptr;
          KyrPoint* ref = model[side] ? model[side]->GetPoint() : nullptr;
          if (!mine || !ref) continue;
          const double delta = PositionOf(mine).DistanceTo(PositionOf(ref));
          if (delta > resolution)
            KyrOrxOutput::GetOut() << "KyrVqTopModify_Debug  :       TopModifyCheck distance "
                                      "poseSur/Ref ter - delta = "
                                   << delta << " !!!!!!!!"
                                   << "\n";
        }
      }
    }
    // From here on the record holds the copies, and later readers of its occurrences no longer see
    // the originals.
    delete record->occurrences;
    record->occurrences = copies;
  }
}

// Adds to the target's macro point the point of each vertex occurrence of the record, so that the
// target vertex gathers them all.
void KyrVqTopModify::InjectionMiseAJourVertex(OrxFromInsideToExternal& record, KyrCell* target) {
  KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(target);
  // One test covers three cases: a target that is not a vertex, a vertex without a point, and a
  // point that is not a macro point and so cannot take further points.
  auto* point = dynamic_cast<KyrMacroPoint*>(vertex ? vertex->GetPoint() : nullptr);
  if (!point) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const double resolution = GetFactory() ? GetFactory()->GetResolution() : 0.0;
  for (int k = 0; record.occurrences && k < record.occurrences->GetCount(); ++k) {
    KyrSubdOccurence* occurrence = (*record.occurrences)[k];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (occurrence->GetDimension() != 0) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    auto* subdVertex = dynamic_cast<KyrSubdVertex*>(occurrence);
    KyrPoint* own = subdVertex ? subdVertex->GetPoint() : nullptr;
    // A positive Locate means the macro point already holds this point. Skipping it, and the macro
    // point itself, avoids duplicates and a point that contains itself.
    if (!own || own == point || point->Locate(own) > 0) continue;
    if (IsCheckOn()) {
      bool near = false;
      // With vertexMapType_ 1 the point is compared with the macro point's own position; otherwise
      // being within the resolution of any one point it holds is enough, and the search stops at
      // the first.
      if (vertexMapType_ == 1) {
        near = PositionOf(own).DistanceTo(PositionOf(point)) <= resolution;
      } else {
        for (int i = 1; i <= point->GetNumberOfPoints() && !near; ++i) {
          KyrPoint* linked = point->GetPoint(i);
          near = linked && PositionOf(own).DistanceTo(PositionOf(linked)) <= resolution;
        }
      }
      if (!near) {
        KyrOrxOutput::GetOut() << "<** TopModifyCheck, kyrvqko breapoint."
                               << "\n";
        // The report does not stop the update: the point is still added below.
        kyrvqko();
        KyrOrxnull(__FILE__, __LINE__);
      }
    }
    point->AddPoint(own);
  }
}

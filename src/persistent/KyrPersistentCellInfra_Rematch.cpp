// Repairing the persistent cells of a persistent body whose body was changed in place and whose
// change is told by an ordinary modeler journal: the result cells leave the persistent cells that
// held them, then every expected result cell is given a persistent cell from the journal items.

#include "KyrAutoBaseThreadContext.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrRawColl.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"
#include "live/KyrCellManifold.h"

// Repairs a persistent body in two steps. CleanBadPersistentCells first detaches the journal's
// last cells from the persistent cells that hold them in the body.
// RematchPersistentCellsInPersistentBody then walks the journal items and gives result cells a
// persistent cell again, by creation, by reuse of a parent or by modification. Each item is worked
// through twice, first with the parents that are not user persistent cells, then with those that
// are. The detaching has to come first, because the walk looks up the holders of a result cell and
// would otherwise pick up the old ones.
#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace {
// Whether the objects of a journal are cell manifolds (true) or cells (false), from `object`;
// anything else is invalid.
bool IsManifoldMode(KyrIOrxObject* object) {
  // A null object is invalid data rather than a third mode, so callers must pass an object that
  // exists.
  if (!object) KYR_INVALID_DATA();
  if (dynamic_cast<KyrCellManifold*>(object)) return true;
  if (dynamic_cast<KyrCell*>(object)) return false;
  KYR_INVALID_DATA();
}

// The objects of a journal of cell manifolds as cell manifolds (null for any other object).
KyrListPtrKyrCellManifold ManifoldsOf(const KyrListPtrKyrIOrxObject& objects) {
  KyrListPtrKyrCellManifold manifolds;
  for (KyrIOrxObject* object : objects) manifolds.Append(dynamic_cast<KyrCellManifold*>(object));
  return manifolds;
}

// The cells of `objects`: the objects themselves in cell mode, the cells of the cell manifolds
// in manifold mode.
KyrListPtrKyrCell CellsOf(const KyrListPtrKyrIOrxObject& objects, bool manifolds) {
  KyrListPtrKyrCell cells;
  if (manifolds) {
    KyrGMTessformUtilities::GetCells(ManifoldsOf(objects), cells);
    return cells;
  }
  // A failed cast is appended as null instead of being skipped, so callers test each cell and
  // refuse null.
  for (KyrIOrxObject* object : objects) cells.Append(dynamic_cast<KyrCell*>(object));
  return cells;
}
}  // namespace

void KyrPersistentCellInfra::CleanCellRepInContainer(KyrPersistentCell* cell, KyrCell* modelCell,
                                                     KyrPersistentBody* container) {
  if (!cell || !modelCell) KYR_INVALID_DATA();
  cell->RemoveRepInCellAttributeInContainer(modelCell, container);
  // The persistent cell survives while it still represents something. Without a persistent cells
  // journal even an emptied one is left in place.
  if (!cell->IsEmpty() || !persistentCellsJournal_) return;
  KyrListPtrKyrPersistentCell one;
  one.Append(cell);
  // The journal and the internal data drop the persistent cell before the factory deletes it, so
  // that neither is left with a pointer to a deleted object.
  persistentCellsJournal_->CleanUpPersistentCells(one);
  if (!persistentCellFactory_) KYR_INVALID_DATA();
  RemovePCellOfInternalDatas(cell);
  persistentCellFactory_->DeletePersistentCell(cell);
}

void KyrPersistentCellInfra::CleanBadPersistentCells(KyrPersistentBody* body,
                                                     const KyrListPtrKyrIOrxObject& objects) {
  // An empty list has to leave here, because the mode is read from objects[1], the first element
  // of a list counted from one.
  if (objects.Size() == 0) return;
  KyrListPtrKyrCell cells;
  if (IsManifoldMode(objects[1]))
    KyrGMTessformUtilities::GetAllReps(ManifoldsOf(objects), cells, 65535);  // every dimension
  else
    cells = CellsOf(objects, false);
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  for (KyrCell* cell : cells) {
    if (!cell) KYR_INVALID_DATA();
    KyrListPtrKyrCell one;
    // Cells are looked up one by one, so that every holder found is known to hold this very cell.
    one.Append(cell);
    KyrListPtrKyrPersistentCell holders;
    KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(
        context, &GetPersistentCellFactory(), one, body, holders);
    // Cleaning may delete a holder, so one listed twice would be used after its deletion.
    holders.RemoveDuplicates();
    for (KyrPersistentCell* holder : holders) {
      if (!holder) KYR_INVALID_DATA();
      CleanCellRepInContainer(holder, cell, body);
    }
  }
}

void KyrPersistentCellInfra::RematchPersistentCellsInPersistentBody(
    KyrPersistentBody* body, KyrOrxJournalList& journal,
    const KyrListPtrKyrPersistentBody& inputs) {
  if (!body) KYR_INVALID_DATA();
  const KyrAutoBaseThreadContext& context = GetThreadContext();
  KyrPersistentCellFactory& factory = GetPersistentCellFactory();
  KyrListPtrKyrIOrxObject lasts;
  KyrtfoJournalUtil::FindAllLastGeometry(&journal, lasts);
  CleanBadPersistentCells(body, lasts);
  journal.Tass();
  KyrOrxJournal* first = journal.Next();
  if (!first) return;
  KyrOrxJournalItem* firstItem = first->CastToReportItem();
  if (!firstItem) KYR_INVALID_DATA();
  // An item may have no first objects, and then its last objects tell the mode. An item with
  // neither is invalid as the first of the journal.
  const KyrListPtrKyrIOrxObject& decider =
      firstItem->GetFirstObjs().Size() > 0 ? firstItem->GetFirstObjs() : firstItem->GetLastObjs();
  if (decider.Size() == 0) KYR_INVALID_DATA();
  // The mode is settled once from the first item and used to read all the others, so a journal is
  // expected to hold one kind of object throughout.
  const bool manifolds = IsManifoldMode(decider[1]);
  // Only edges and vertices are gathered here. A persistent face is thus never found in this list
  // and belongs to pass 1.
  KyrListPtrKyrPersistentCell user;
  for (KyrPersistentEdge* edge : userPersistentEdges_) user.Append(edge);
  for (KyrPersistentVertex* vertex : userPersistentVertices_) user.Append(vertex);
  const KyrCellHashTable* expected = body->GetExpectedCellsForReporting_NoDeleteHashTable(context);
  if (!expected) KYR_INVALID_DATA();
  auto isExpected = [expected](KyrCell* cell) { return expected->Locate(cell) != nullptr; };
  // Makes the persistent cell for a result cell according to its dimension. Pass 2 makes user
  // edges and vertices, while a face is made the same way in both passes. Any other dimension
  // leaves the pointer null and ends as invalid data.
  auto newCell = [&](KyrCell* cell, int pass) -> KyrPersistentCell* {
    KyrPersistentCell* made = nullptr;
    switch (KyrPersistentCellTools::DimensionOf(cell)) {
      case 2:
        made = body->CreateNewPersistentFace(context, static_cast<KyrFace*>(cell));
        break;
      case 1:
        made = pass == 2 ? CreateUserPersistentEdge(body, static_cast<KyrEdge*>(cell))
                         : body->CreateNewPersistentEdge(context, static_cast<KyrEdge*>(cell));
        break;
      case 0:
        made = pass == 2 ? CreateUserPersistentVertex(body, static_cast<KyrVertex*>(cell))
                         : body->CreateNewPersistentVertex(context, static_cast<KyrVertex*>(cell));
        break;
      default:
        break;
    }
    if (!made) KYR_INVALID_DATA();
    return made;
  };
  for (KyrOrxJournal* entry = first; entry; entry = journal.Next(entry)) {
    KyrOrxJournalItem* item = entry->CastToReportItem();
    if (!item) KYR_INVALID_DATA();
    // An item without last objects has no result cell to provide for.
    if (item->GetLastObjs().Size() == 0) continue;
    const KyrListPtrKyrCell firsts = CellsOf(item->GetFirstObjs(), manifolds);
    const KyrListPtrKyrCell results = CellsOf(item->GetLastObjs(), manifolds);
    const int type = item->GetType();
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    const int number = info ? info->GetNumber() : 0;
    // A null pointer says that the item has no info, which differs from an info whose number is 0.
    const int* information = info ? &number : nullptr;
    for (int pass = 1; pass <= 2; ++pass) {
      KyrListPtrKyrPersistentCell parents;
      for (KyrPersistentBody* input : inputs) {
        KyrListPtrKyrPersistentCell of;
        KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(context, &factory,
                                                                            firsts, input, of);
        parents.Append(of);
      }
      // Several first cells or inputs can lead to the same parent. The test for exactly one parent
      // below needs it counted once.
      parents.RemoveDuplicates();
      // Going from the last position down keeps the positions still to be visited valid after a
      // removal.
      for (int i = parents.Size(); i >= 1; --i) {
        if (!parents[i]) KYR_INVALID_DATA();
        const bool inUser = user.Locate(parents[i]) != 0;
        if (parents[i]->IsAUnionPersistentCell() || (pass == 1 ? inUser : !inUser))
          parents.RemovePosition(i);
      }
      // Pass 1 goes on without parents, so that an expected cell still gets a persistent cell.
      // Pass 2 has nothing to do without a user parent.
      if (pass == 2 && parents.Size() == 0) continue;
      if (type == 21) {
        for (KyrCell* cell : results) {
          if (!cell) KYR_INVALID_DATA();
          const int dimension = KyrPersistentCellTools::DimensionOf(cell);
          if (pass == 1 && !isExpected(cell)) continue;
          // Pass 2 leaves faces out and does not ask whether an edge or vertex is expected.
          if (pass == 2 && dimension == 2) continue;
          KyrPersistentCell* made = newCell(cell, pass);
          if (persistentCellsJournal_) persistentCellsJournal_->ReportCreation(parents, made, information);
        }
      } else if (type == 23 && parents.Size() == 1 && results.Size() == 1 && !info) {
        // The single parent itself takes over the result cell, so nothing is created or reported.
        // With one parent and two results, or with an info, type 23 goes to the branch below
        // instead.
        KyrCell* cell = results[1];
        if (!cell) KYR_INVALID_DATA();
        if (pass == 1 && !isExpected(cell)) continue;
        KyrListPtrKyrCell one;
        one.Append(cell);
        // The orientation list runs parallel to the cell list, hence one entry for one cell.
        KyrRawCollint orientation;
        orientation.Append(1);
        SetRepresentationOfPersistentCellInContainerFromList(parents[1], body, one, orientation,
                                                             nullptr);
        if (pass == 2) body->AddUserPersistentCell(parents[1]);
      } else {
        for (KyrCell* cell : results) {
          if (!cell) KYR_INVALID_DATA();
          if (pass == 1 && !isExpected(cell)) continue;
          KyrListPtrKyrCell one;
          one.Append(cell);
          KyrListPtrKyrPersistentCell holders;
          KyrPersistentCell::GetPersistentCellListFromKyrCellsInPersistentBody(context, &factory,
                                                                              one, body, holders);
          KyrPersistentCell* target = nullptr;
          // A holder of the kind this pass handles is reused, so two items that give the same cell
          // report on one persistent cell. A new one is made only when no such holder is found.
          for (KyrPersistentCell* holder : holders) {
            const bool inUser = user.Locate(holder) != 0;
            if (pass == 1 ? !inUser : inUser) {
              target = holder;
              break;
            }
          }
          if (!target) target = newCell(cell, pass);
          if (persistentCellsJournal_)
            persistentCellsJournal_->ReportModification(parents, target, information);
        }
      }
    }
  }
}

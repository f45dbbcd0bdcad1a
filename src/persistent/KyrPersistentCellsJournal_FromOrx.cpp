// Orders of the journal of persistent cells read from an operator's modeler journal.

#include <vector>

#include "KyrCell.h"
#include "KyrListPtrOf.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentCellsJournalItem.h"

using Item = KyrPersistentCellsJournalItem;

namespace {

// The cast gives null both for a null object and for one that is not a KyrCell, so callers test
// the result and skip the object.
KyrCell* AsCell(KyrIOrxObject* object) { return dynamic_cast<KyrCell*>(object); }

// The information the journal keeps for `cell`: that of the last active item naming it among
// its last objects with an information, null when none.
const KyrOrxJournalInfo* TrackedInfoOf(const KyrOrxJournalList& journal, const KyrCell* cell) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  const KyrOrxJournalInfo* found = nullptr;
  // There is no early exit, because a later item must replace an earlier one: if two items name
  // the cell, with informations numbered 3 then 7, the one numbered 7 is returned.
  for (KyrOrxJournalItem* item : items)
    if (item && item->GetAssociatedInfo() && item->GetLastObjs().Locate(cell))
      found = item->GetAssociatedInfo();
  return found;
}

}  // namespace

// Starts from the given cells: the journal supplies the first objects of a cell, their persistent
// cells become the parents, and one order is reported for each persistent cell of that cell that
// passes the tests below. The creation and modification variants only choose the flags.
void KyrPersistentCellsJournal::ReportChangeFromOrxJournal(
    KyrOrxJournalList* journal, int type, KyrListPtrKyrCell& cells, const int* info, int request,
    unsigned char sameDimensionOnly, unsigned char allowSelfParent, unsigned char useTrackedInfo,
    KyrPersistentBody* body) {
  if (!journal) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Two levels act together: the first allows the lookup of the tracked information, the second
  // allows it to be used. Below either one, the number comes from commonType or from the caller.
  const bool tracked = Level("KyrPersistentCellsJournal") >=
                       KyrOrxVersionLevel_BestPersistentJournalCreationOrders;
  const bool trackedWins =
      Level("KyrPersistentCellsJournal") >= KyrOrxVersionLevel_GMTessform_Aster_02;
  for (KyrCell* cell : cells) {
    if (!cell) continue;
    const int dimension = KyrPersistentCellTools::DimensionOf(cell);
    KyrListPtrKyrPersistentCell own;
    KyrPersistentCell::GetPersistentCellListFromKyrCell(factory_, cell, own);
    // A cell without a persistent cell gets one here if a body was given. With a null body the
    // list stays empty and the cell yields no order.
    if (own.Size() == 0 && body)
      if (KyrPersistentCell* added = body->AddKyrCell(*context_, cell, 1, nullptr, false, nullptr))
        own.Append(added);
    for (KyrPersistentCell* persistent : own) {
      if (!persistent) continue;
      KyrListPtrKyrIOrxObject firsts;
      journal->FindFirsts(cell, firsts, request);
      const KyrOrxJournalInfo* trackedInfo = tracked ? TrackedInfoOf(*journal, cell) : nullptr;
      KyrListPtrKyrPersistentCell parents;
      // Folds the types of the first cells into one value: -2 means none met yet, -1 means they
      // differ. Types 4 and 4 give 4; types 4 and 7 give -1, and a further 4 leaves it at -1.
      int commonType = -2;
      for (KyrIOrxObject* object : firsts) {
        KyrCell* first = AsCell(object);
        if (!first) continue;
        if (sameDimensionOnly && KyrPersistentCellTools::DimensionOf(first) != dimension) continue;
        KyrListPtrKyrPersistentCell ofFirst;
        int firstType = -2;
        KyrPersistentCell::GetPersistentCellListFromKyrCell(factory_, first, ofFirst, &firstType);
        parents.Append(ofFirst);
        if (commonType == -2)
          commonType = firstType;
        else if (firstType != -2 && firstType != commonType)
          commonType = -1;
      }
      // An order needs at least one parent, and a persistent cell found among its own parents is
      // dropped unless allowSelfParent is set.
      if (parents.Size() == 0 || (!allowSelfParent && parents.Locate(persistent))) continue;
      // Order of precedence: the tracked number wins even over the caller's info, then a positive
      // common type if the caller gave none, then the caller's pointer, which may be null.
      if (trackedInfo && useTrackedInfo && trackedWins) {
        const int number = trackedInfo->GetNumber();
        ReportChange(parents, type, persistent, &number);
      } else if (!info && commonType > 0) {
        ReportChange(parents, type, persistent, &commonType);
      } else {
        ReportChange(parents, type, persistent, info);
      }
    }
  }
}

void KyrPersistentCellsJournal::ReportCreationFromOrxJournal(KyrOrxJournalList* journal,
                                                             KyrListPtrKyrCell& cells,
                                                             const int* info, int request,
                                                             unsigned char sameDimensionOnly,
                                                             unsigned char allowSelfParent,
                                                             KyrPersistentBody* body) {
  ReportChangeFromOrxJournal(journal, Item::kCreation, cells, info, request, sameDimensionOnly,
                             allowSelfParent, 1, body);
}

void KyrPersistentCellsJournal::ReportModificationFromOrxJournal(KyrOrxJournalList* journal,
                                                                 KyrListPtrKyrCell& cells,
                                                                 const int* info, int request,
                                                                 unsigned char useTrackedInfo) {
  // The dimension is not compared and a cell may be its own parent. The null body means that
  // persistent cells are not added here.
  ReportChangeFromOrxJournal(journal, Item::kModification, cells, info, request, 0, 1,
                             useTrackedInfo, nullptr);
}

// Goes the other way round: it walks the journal's items, and the given cells only filter their
// results. One order joins all parents and children of an item.
void KyrPersistentCellsJournal::ReportCreationAndModificationFromOrxJournal(
    KyrOrxJournalList* journal, KyrListPtrKyrCell& cells) {
  if (!journal) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  journal->Tass();
  for (KyrOrxJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    KyrOrxJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    const int type = item->GetType();
    // A creation names a single constructed object, which may be null, while a modification or
    // subdivision has a list of new objects.
    if (type == Item::kCreation) {
      item->GetConstructionObjects(firsts);
      if (KyrIOrxObject* constructed = item->GetConstructedObject()) lasts.Append(constructed);
    } else if (type == Item::kModification || type == Item::kSubdivision) {
      item->GetOldObjects(firsts);
      item->GetNewObjects(lasts);
    } else {
      Trace("Journal incoherency (Type of Item is not Creation, Modification or Subdivision)", 0);
      continue;
    }
    KyrListPtrKyrPersistentCell parents;
    for (KyrIOrxObject* object : firsts)
      if (KyrCell* cell = AsCell(object)) {
        KyrListPtrKyrPersistentCell of;
        KyrPersistentCell::GetPersistentCellListFromKyrCell(factory_, cell, of);
        parents.Append(of);
      }
    KyrListPtrKyrPersistentCell children;
    // Only results listed in cells count, whereas the first objects were taken without that test:
    // a parent may lie outside the given cells.
    for (KyrIOrxObject* object : lasts)
      if (KyrCell* cell = AsCell(object); cell && cells.Locate(cell)) {
        KyrListPtrKyrPersistentCell of;
        KyrPersistentCell::GetPersistentCellListFromKyrCell(factory_, cell, of);
        children.Append(of);
      }
    if (parents.Size() == 0 || children.Size() == 0) continue;
    if (const KyrOrxJournalInfo* associated = item->GetAssociatedInfo()) {
      const int number = associated->GetNumber();
      ReportChange(parents, type, children, &number);
    } else {
      ReportChange(parents, type, children, nullptr);
    }
  }
}

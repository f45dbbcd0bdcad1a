// Static journal tools offered to the operators of other libraries.

#include <cstdint>
#include <memory>

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCloneManager.h"
#include "KyrIOrxObject.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrVqTools.h"

// Null comes back both for a null element and for one that is a single item; the index is passed
// on unchecked.
KyrOrxJournalList* KyrTopJournalTools::GetJournalList(const KyrListPtrKyrOrxJournal& journals,
                                                      int index) {
  KyrOrxJournal* element = journals[index];
  return element ? element->CastToReportList() : nullptr;
}

void KyrTopJournalTools::DeactivateDeletionItems_Tass(KyrOrxJournalList* journal) {
  if (!journal) return;
  // The loop below handles items only and does not enter nested lists, hence this call first.
  journal->Tass();
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) {
      KyrOrxnull("KyrTopJournalTools", __LINE__);
      continue;
    }
    // The item stays in the journal and only becomes inactive, so the walk by Next is not
    // disturbed.
    if (item->GetType() == KyrOrxJournal::Deletion) item->SetActiveMode(0);
  }
}

// Nested journals are entered by recursion, so the structure of the journal is left as it is.
void KyrTopJournalTools::DeactivateNonFaceOrders(KyrOrxJournalList* journal) {
  if (!journal) return;
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    if (KyrOrxJournalList* nested = child->CastToReportList()) {
      DeactivateNonFaceOrders(nested);
      continue;
    }
    KyrOrxJournalItem* item = child->CastToReportItem();
    // Only the first of the last objects decides: an item giving a face then an edge stays active.
    // Items with no last object, such as plain deletions, are left untouched.
    if (!item || item->GetLastObjs().Size() == 0) continue;
    KyrIOrxObject* first = item->GetLastObjs()[1];
    if (first && !KyrTopJournalToolsCells::IsFace(first)) item->SetActiveMode(0);
  }
}

// Type and information come from `item`, while the objects on both sides come from the caller;
// `item` itself is not changed.
void KyrTopJournalTools::ReportSameTypeSameInfo(KyrOrxJournalList* journal,
                                                const KyrListPtrKyrIOrxObject& firsts,
                                                const KyrListPtrKyrIOrxObject& lasts,
                                                const KyrOrxJournalItem& item) {
  if (!journal) {
    KyrOrxnull("KyrTopJournalTools", __LINE__);
    return;
  }
  const KyrOrxJournalInfo* info = item.GetAssociatedInfo();
  // The new item takes its own reference on the copy of the information.
  KyrOrxJournalInfo* copy = info ? info->Duplicate() : nullptr;
  journal->Report(item.GetType(), firsts, lasts, copy);
  if (copy) copy->Release();
}

void KyrTopJournalTools::FillJournalForCloneManager(KyrOrxJournalList* journal, int lowestDimension,
                                                    const CellHashTableAssocList& table,
                                                    unsigned char full,
                                                    KyrCloneManager* cloneManager) {
  if (lowestDimension >= 3 || !journal || !cloneManager) return;
  KyrListPtrKyrCell cells;
  table.RetrieveCellsToFollow(full != 0, cells, false, false);
  for (KyrCell* cell : cells) {
    // With a lowest dimension of 1, vertices are skipped while edges and faces are kept.
    if (KyrTopJournalToolsCells::DimensionOf(cell) < lowestDimension) continue;
    KyrIOrxObject* image = cloneManager->ReadImage(static_cast<const KyrIOrxObject*>(cell));
    KyrCell* imageCell = KyrTopJournalToolsCells::AsCell(image);
    // A cell with no image, or that is its own image, was not replaced and gets no item.
    if (!imageCell || imageCell == cell) continue;
    KyrListPtrKyrIOrxObject from;
    KyrListPtrKyrIOrxObject to;
    from.Append(cell);
    to.Append(imageCell);
    journal->Report(KyrOrxJournal::Modification, from, to);
  }
}

namespace {
// The dump is written on each call, with no switch to turn it off.
void Trace(const char* title, const KyrOrxJournalList& journal, const char* closing) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << title << "\n";
  journal.Dump(out);
  out << "\n" << closing << "\n";
}
}  // namespace

// Each operation item is traced back through the conversion to the input cells; the conversion
// items whose converted cells the operation left alone are reported as they are.
KyrOrxJournalList* KyrTopJournalTools::BuildJournalFromPolyConversionAndPolyOperJournal(
    const KyrListPtrKyrBody& bodies, const KyrRawCollint& kinds, KyrOrxJournalList* operation,
    KyrOrxJournalList* conversion) {
  // Both journals must be tassed because the loops below give up on a child that is not an item.
  // `kinds` goes with `bodies` by position, hence the equal sizes.
  if (!operation || !conversion || !operation->IsTassed() || !conversion->IsTassed() ||
      bodies.Size() == 0 || bodies.Size() != kinds.Size())
    return nullptr;
  // The table holds the kind itself in the pointer slot, not an address; it is read back below
  // through the same integer cast.
  KyrOrxHashTableWithAssoc kindOf(33);
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrListPtrKyrCell cells;
    KyrVqTools::GetExpectedCellsForReporting(bodies[i], cells, 0);
    for (KyrCell* cell : cells)
      kindOf.Insert(cell, reinterpret_cast<void*>(static_cast<intptr_t>(kinds[i])));
  }
  KyrSoftwareConfiguration* configuration = operation->GetConfiguration();
  if (!configuration) return nullptr;
  Trace("Dump Poly Operator Journal : ", *operation, "----------------------------");
  Trace("Dump Poly Conversion Operator Journal : ", *conversion,
        "---------------------------------------");
  // Held by a unique_ptr so that the early null returns below free the partly filled journal.
  auto merged = std::make_unique<KyrOrxJournalList>(configuration);
  for (KyrOrxJournal* child = operation->Next(); child; child = operation->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) return nullptr;
    KyrListPtrKyrIOrxObject parents;
    for (KyrIOrxObject* first : item->GetFirstObjs()) {
      if (!first) continue;
      KyrListPtrKyrIOrxObject found;
      // If the operation made Q from P and the conversion gives F for P, the merged item goes from
      // F to Q. A first with no origin found is dropped, a null origin keeps the first itself, and
      // several origins abandon the whole build.
      conversion->FindFirsts(first, found, 1);
      if (found.Size() == 0) continue;
      if (found.Size() > 1) return nullptr;
      parents.Append(found[1] ? found[1] : first);
    }
    // The item is reported even when no parent was found, with its type unchanged.
    ReportSameTypeSameInfo(merged.get(), parents, item->GetLastObjs(), *item);
  }
  for (KyrOrxJournal* child = conversion->Next(); child; child = conversion->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) return nullptr;
    for (KyrIOrxObject* last : item->GetLastObjs()) {
      if (!last) continue;
      KyrListPtrKyrIOrxObject found;
      // A converted cell counts as left alone when the search in the operation gives back that
      // very cell. No result or another cell means there is nothing to carry over, and several
      // results abandon the build.
      operation->FindLasts(last, found, 1);
      if (found.Size() == 0) continue;
      if (found.Size() > 1) return nullptr;
      if (found[1] != last) continue;
      ReportSameTypeSameInfo(merged.get(), item->GetFirstObjs(), item->GetLastObjs(), *item);
      if (item->GetType() != KyrOrxJournal::Creation) continue;
      // For a creation, each first recorded with kind 33 also gets a deletion item of its own,
      // next to the creation just reported.
      for (KyrIOrxObject* first : item->GetFirstObjs()) {
        if (reinterpret_cast<intptr_t>(kindOf.LocateAssoc(first)) != 33) continue;
        KyrListPtrKyrIOrxObject one;
        one.Append(first);
        merged->Report(KyrOrxJournal::Deletion, one, {});
      }
    }
  }
  Trace("Dump Poly Operator Journal (After Processing) : ", *merged,
        "----------------------------");
  // The caller becomes the owner of the merged journal.
  return merged.release();
}

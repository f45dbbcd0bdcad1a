/*
 * Selects journal items with a caller's test, then removes or deactivates them in a second pass.
 * KyrTestDeletion is such a test, and relies on the journal staying unchanged while the tests run.
 */
#include "KyrOrxJournalScan.h"

#include <vector>

#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"

int KyrScanItems(KyrOrxJournalList* journal, KyrJournalItemTest test, int mode) {
  if (!journal || !test) return 0;
  if (mode & KyrJournalScan_Flatten) journal->Tass();
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  // Every item is tested against the journal as it stood before the scan, so that the order
  // of the selections does not change what is selected.
  std::vector<KyrOrxJournalItem*> selected;
  for (KyrOrxJournalItem* item : items)
    if (test(journal, item)) selected.push_back(item);
  for (KyrOrxJournalItem* item : selected) {
    // Without flattening, the item may sit in a nested journal, so it is removed from its own
    // parent, not from `journal`.
    KyrOrxJournalList* parent = item->GetParent();
    if ((mode & KyrJournalScan_Remove) && parent)
      parent->RemoveReport(item);
    else
      item->SetActiveMode(0);
  }
  return static_cast<int>(selected.size());
}

int KyrTestDeletion(const KyrOrxJournalList* journal, const KyrOrxJournalItem* item) {
  if (!journal || !item || !item->IsActive() || item->GetType() != KyrOrxJournal::Deletion)
    return 0;
  const KyrListPtrKyrIOrxObject& deleted = item->GetFirstObjs();
  if (deleted.Size() == 0) return 1;
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  // Each object may be covered by a different earlier item: after deletions of {a} and {b}, a
  // deletion of {a, b} is selected, while one of {a, c} is not.
  for (int i = 1; i <= deleted.Size(); ++i) {
    bool earlier = false;
    for (KyrOrxJournalItem* other : items) {
      if (other == item) break;
      if (other->GetType() != KyrOrxJournal::Deletion) continue;
      const KyrListPtrKyrIOrxObject& others = other->GetFirstObjs();
      for (int j = 1; j <= others.Size() && !earlier; ++j) earlier = others[j] == deleted[i];
      if (earlier) break;
    }
    if (!earlier) return 0;
  }
  return 1;
}

// The chaining of the items of a run on a duplicated wire body to the cells the duplicate's
// cells were made from.

#include "KyrDuplicatedWireJournal.h"

#include <unordered_map>
#include <vector>

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrVqBody.h"

bool KyrBodyHoldsCell(KyrVqBody* body, KyrCell* cell) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i] == cell) return true;
  return false;
}

bool KyrJournalItemMakes(int type) {
  return type == KyrOrxJournal::Creation || type == KyrOrxJournal::Modification ||
         type == KyrOrxJournal::Subdivision || type == KyrOrxJournal::Absorption;
}

void KyrChainDuplicationItems(KyrOrxJournalList* journal, KyrVqBody* duplicate,
                              KyrVqBody* initial) {
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items, true);
  std::unordered_map<const KyrIOrxObject*, KyrOrxJournalItem*> makers;
  for (KyrOrxJournalItem* item : items) {
    if (!item->IsActive() || item->GetType() != KyrOrxJournal::Creation) continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    if (firsts.Size() == 0 || lasts.Size() != 1) continue;
    auto* made = dynamic_cast<KyrCell*>(lasts[1]);
    if (!made || !KyrBodyHoldsCell(duplicate, made) || KyrBodyHoldsCell(initial, made)) continue;
    bool fromInitial = true;
    for (int k = 1; k <= firsts.Size(); ++k) {
      auto* source = dynamic_cast<KyrCell*>(firsts[k]);
      fromInitial = fromInitial && source && KyrBodyHoldsCell(initial, source);
    }
    if (fromInitial) makers.emplace(made, item);
  }
  if (makers.empty()) return;
  // The duplication's items start from cells of the body as given: nothing to chain in them.
  for (KyrOrxJournalItem* item : items) {
    if (!item->IsActive() || !KyrJournalItemMakes(item->GetType())) continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    KyrListPtrKyrIOrxObject origins;
    bool chained = false;
    for (int k = 1; k <= firsts.Size(); ++k) {
      auto found = makers.find(firsts[k]);
      if (found == makers.end()) {
        if (!origins.Locate(firsts[k])) origins.Append(firsts[k]);
        continue;
      }
      chained = true;
      const KyrListPtrKyrIOrxObject& from = found->second->GetFirstObjs();
      for (int m = 1; m <= from.Size(); ++m)
        if (!origins.Locate(from[m])) origins.Append(from[m]);
    }
    if (chained) item->SetFirstObjs(origins);
  }
}

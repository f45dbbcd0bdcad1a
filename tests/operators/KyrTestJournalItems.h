#pragma once

#include <vector>

#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"

/// The number of active items of `type` in the tree of `journal`.
inline int KyrTestJournalItems(const KyrOrxJournalList* journal, int type) {
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  int count = 0;
  for (KyrOrxJournalItem* item : items) count += item->GetType() == type ? 1 : 0;
  return count;
}

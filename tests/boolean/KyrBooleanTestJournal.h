#pragma once

// Small readers of journals for the tests of the boolean area.

#include <vector>

#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"

namespace KyrBooleanTest {

/// The active items of `journal`, in order.
inline std::vector<KyrOrxJournalItem*> Items(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  return items;
}

}  // namespace KyrBooleanTest

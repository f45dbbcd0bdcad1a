#pragma once

// What the two halves of KyrtfoJournalUtil (KyrtfoJournalUtil.cpp, KyrtfoJournalUtil_Edit.cpp)
// share: their failure and their reading of a journal's items.

#include <vector>

#include "KyrError.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace KyrtfoJournalUtilShared {

/// Throws the invalid-internal-data error of the journal utilities, raised at `line`.
[[noreturn]] inline void Fail(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoJournalUtil", line), "KyrtfoJournalUtil",
           line);
}

/// The items of the journal, in entry order, after sorting it; none for a null journal.
inline std::vector<KyrOrxJournalItem*> ItemsOf(KyrOrxJournalList* journal) {
  std::vector<KyrOrxJournalItem*> items;
  if (!journal) return items;
  journal->Tass();
  for (KyrOrxJournal* entry = journal->Next(nullptr); entry; entry = journal->Next(entry))
    if (KyrOrxJournalItem* item = entry->CastToReportItem()) items.push_back(item);
  return items;
}

/// Whether an item of type `type` replaces cells by others: a modification, a subdivision or an
/// absorption.
inline bool ModificationLike(int type) {
  return type == KyrOrxJournal::Type::Modification || type == KyrOrxJournal::Type::Subdivision ||
         type == KyrOrxJournal::Type::Absorption;
}

}  // namespace KyrtfoJournalUtilShared

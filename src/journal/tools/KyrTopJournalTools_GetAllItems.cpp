/*
 * Flattens a tree of nested journals into one list of items by walking a work list that grows
 * while it is read.
 */
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalTools.h"

// Nested journals are queued rather than entered, so that the items come breadth first.
void KyrTopJournalTools::GetAllItemsWithoutTass(KyrOrxJournalList& journal,
                                                KyrListPtrKyrOrxJournal& items) {
  KyrListPtrKyrOrxJournal work;
  work.Append(&journal);
  // Size is read again at each pass because nested lists join `work` below: a root holding a,
  // L(b), c gives a, c, b.
  for (int w = 1; w <= work.Size(); ++w) {
    KyrOrxJournal* entry = work[w];
    KyrOrxJournalList* list = entry ? entry->CastToReportList() : nullptr;
    if (!list) KyrSubdBlockThrowInternalError(0x2000d);
    for (KyrOrxJournal* child = list->Next(nullptr); child; child = list->Next(child)) {
      if (child->CastToReportItem())
        items.Append(child);
      else if (child->CastToReportList())
        work.Append(child);
      else
        KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
}

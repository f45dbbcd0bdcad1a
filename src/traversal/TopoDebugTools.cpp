#include "TopoDebugTools.h"

#include <vector>

#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"

void TopoDebugTools::RemoveDeleteAndKeepItems(KyrOrxJournalList* journal) {
  if (!journal) {
    KyrOrxnull();
    return;
  }
  std::vector<KyrOrxJournal*> removed;
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    if (KyrOrxJournalList* nested = child->CastToReportList()) {
      RemoveDeleteAndKeepItems(nested);
      continue;
    }
    const int type = child->GetType();
    if (type == KyrOrxJournal::Deletion || type == KyrOrxJournal::Keep) removed.push_back(child);
  }
  for (KyrOrxJournal* item : removed) journal->RemoveReport(item);
}

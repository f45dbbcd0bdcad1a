#pragma once

#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"

class KyrSoftwareConfiguration;

/// The journal that the journal tools fill with their replacements, made on the configuration at
/// the first report and handed to the tools' journal at the end. Private to the journal tools.
class KyrTopJournalToolsNewJournal {
 public:
  explicit KyrTopJournalToolsNewJournal(KyrSoftwareConfiguration* configuration)
      : configuration_(configuration) {}

  /// The journal, made when missing.
  KyrOrxJournalList& Get() {
    if (!journal_) journal_ = std::make_unique<KyrOrxJournalList>(configuration_);
    return *journal_;
  }
  /// Whether a journal was made.
  bool IsMade() const { return journal_ != nullptr; }

  /// Reports an item of `type` with a copy of `info` (none when `info` is null).
  void Report(int type, const KyrListPtrKyrIOrxObject& firsts, const KyrListPtrKyrIOrxObject& lasts,
              const KyrOrxJournalInfo* info) {
    KyrOrxJournalInfo* copy = info ? info->Duplicate() : nullptr;
    Get().Report(type, firsts, lasts, copy);
    if (copy) copy->Release();
  }

  /// Hands the journal, when one was made, to `into`.
  void InsertInto(KyrOrxJournalList& into) {
    if (journal_) into.InsertJournal(journal_.release());
  }

 private:
  KyrSoftwareConfiguration* configuration_;
  std::unique_ptr<KyrOrxJournalList> journal_;
};

/// Calls `visit` on every active item of the tree of `journal`, depth first with an explicit
/// stack: an active nested journal pushes its children in order, so that they come last to
/// first; inactive nodes are skipped with what they hold.
template <class Visit>
void KyrTopJournalToolsForEachActiveItem(const KyrOrxJournalList& journal, Visit visit) {
  std::vector<KyrOrxJournal*> stack;
  stack.reserve(5);
  for (KyrOrxJournal* child = journal.Next(); child; child = journal.Next(child))
    stack.push_back(child);
  while (!stack.empty()) {
    KyrOrxJournal* node = stack.back();
    stack.pop_back();
    if (!node->IsActive()) continue;
    if (KyrOrxJournalList* nested = node->CastToReportList()) {
      for (KyrOrxJournal* child = nested->Next(); child; child = nested->Next(child))
        stack.push_back(child);
    } else if (KyrOrxJournalItem* item = node->CastToReportItem()) {
      visit(item);
    }
  }
}

/// Calls `visit` (object, cell) on the objects of `objects` that are cells, from the last to the
/// first; a null object is reported to the null report and passed over.
template <class Visit>
void KyrTopJournalToolsForEachCellBackwards(const KyrListPtrKyrIOrxObject& objects, Visit visit) {
  for (int k = objects.Size(); k >= 1; --k) {
    KyrIOrxObject* object = objects[k];
    if (!object) {
      KyrOrxnull();
      continue;
    }
    if (KyrCell* cell = dynamic_cast<KyrCell*>(object)) visit(object, cell);
  }
}

// Journal services of a multi-operand compatible operation.

#include "KyrTopCompatibleJournalTools.h"

#include <memory>
#include <vector>

#include "KyrIOrxObject.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"

namespace {
// The objects deleted by the active deletion items of `journal`, in order.
KyrListPtrKyrIOrxObject Deleted(const KyrOrxJournalList& journal) {
  KyrListPtrKyrIOrxObject deleted;
  for (KyrOrxJournal* child = journal.Next(); child; child = journal.Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (item && item->IsActive() && item->GetType() == KyrOrxJournal::Deletion)
      deleted.Append(item->GetFirstObjs());
  }
  return deleted;
}
}  // namespace

// The copies are owned here, so that an error raised while merging still deletes them.
void ConcatenateWithoutNonCommonDelete(const KyrListPtrKyrOrxJournal& journals,
                                       KyrOrxJournalList* target) {
  if (!target) {
    KyrOrxnull("KyrTopCompatibleJournalTools", __LINE__);
    return;
  }
  std::vector<std::unique_ptr<KyrOrxJournalList>> copies;
  for (KyrOrxJournal* journal : journals) {
    KyrOrxJournalList* list = journal ? journal->CastToReportList() : nullptr;
    if (!list) continue;
    // Works on a duplicate, so the flattening below leaves the caller's journal as it was.
    copies.emplace_back(list->Duplicate());
    // A null duplicate is dropped at once, which lets the loops below dereference every entry.
    // Such a journal, like a null one or one that is no list, has no say in which deletions are
    // common.
    if (copies.back()) {
      copies.back()->Tass();
    } else {
      copies.pop_back();
    }
  }
  // With no journal to read, the target is left untouched; the code below needs at least one
  // entry, since it indexes the reference list.
  if (copies.empty()) return;
  std::vector<KyrListPtrKyrIOrxObject> deleted;
  size_t reference = 0;
  for (size_t i = 0; i < copies.size(); ++i) {
    deleted.push_back(Deleted(*copies[i]));
    // A common deletion must appear in the shortest list too, so that list gives the fewest
    // candidates. With 5, 2 and 3 deletions the reference is index 1; on a tie the first one
    // stays.
    if (deleted[i].Size() < deleted[reference].Size()) reference = i;
  }
  for (KyrIOrxObject* object : deleted[reference]) {
    if (!object) continue;
    bool common = true;
    // A single journal has no other list to check, so all its deletions count as common.
    for (size_t i = 0; i < copies.size(); ++i)
      if (i != reference && !deleted[i].Locate(object)) common = false;
    if (!common) continue;
    KyrListPtrKyrIOrxObject one;
    one.Append(object);
    target->Report(KyrOrxJournal::Deletion, one, {});
  }
  // The other items follow the deletions, journal by journal in the order given.
  for (const auto& copy : copies) {
    for (KyrOrxJournal* child = copy->Next(); child; child = copy->Next(child)) {
      KyrOrxJournalItem* item = child->CastToReportItem();
      if (!item || !item->IsActive() || item->GetType() == KyrOrxJournal::Deletion) continue;
      // The copy's one reference is given up once the reported item holds its own.
      const KyrOrxJournalInfo* info = item->GetAssociatedInfo();
      KyrOrxJournalInfo* copy = info ? info->Duplicate() : nullptr;
      target->Report(item->GetType(), item->GetFirstObjs(), item->GetLastObjs(), copy);
      if (copy) copy->Release();
    }
  }
}

void SuppressDeleteInJournal(KyrOrxJournalList* source, KyrOrxJournalList* target) {
  if (!source || !target) {
    KyrOrxnull("KyrTopCompatibleJournalTools", __LINE__);
    return;
  }
  // An explicit stack replaces recursion, and taking from its end reverses the order: a source
  // holding A, a list of B and C, then D is copied as D, C, B, A.
  std::vector<KyrOrxJournal*> stack = {source};
  while (!stack.empty()) {
    KyrOrxJournal* node = stack.back();
    stack.pop_back();
    if (KyrOrxJournalList* list = node->CastToReportList()) {
      for (KyrOrxJournal* child = list->Next(); child; child = list->Next(child))
        stack.push_back(child);
    } else if (KyrOrxJournalItem* item = node->CastToReportItem()) {
      if (item->GetType() == KyrOrxJournal::Deletion) continue;
      KyrOrxJournalItem* copy = item->DuplicateItem();
      target->InsertItem(copy);
      // The reference held here is given up only after the insertion, so that the target's own
      // keeps the copy alive.
      copy->RemoveReference();
    }
  }
}

void SuppressNonCommonDelete(const KyrListPtrKyrBody&, const KyrListPtrKyrBody&,
                             const KyrListPtrKyrOrxJournal&) {
  KyrOrxnull("KyrTopCompatibleJournalTools", __LINE__);
}

// Moving the children of a journal into another one, as when an operator's local journal goes
// into its master journal.

#include <cstddef>
#include <vector>

#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrTopJournalTools.h"

namespace {
// Whether `journal` is `ancestor` or lies below it.
bool IsWithin(const KyrOrxJournalList* journal, const KyrOrxJournalList* ancestor) {
  for (const KyrOrxJournal* node = journal; node; node = node->GetParent())
    if (node == ancestor) return true;
  return false;
}

// An empty journal with the configuration, kind and active mode of `model`.
KyrOrxJournalList* EmptyLike(const KyrOrxJournalList& model) {
  auto* journal = new KyrOrxJournalList(model.GetConfiguration());
  journal->SetKind(model.GetKind());
  journal->SetActiveMode(model.IsActive() ? 1 : 0);
  return journal;
}
}  // namespace

// Items move whole (the same objects, with their active mode and information), so that the
// caller's pointers on them stay valid. A journal gives up a nested journal only by deleting it,
// so a nested journal is remade in the target and its items moved into the new one.
void KyrTopJournalTools::MoveItemJournal(KyrOrxJournalList* source, KyrOrxJournalList* target) {
  if (!source || !target || IsWithin(target, source)) {
    KyrOrxnull();
    return;
  }
  if (KyrOrxJournalList* internal = source->GetInternalJournal()) {
    KyrOrxJournalList* moved = EmptyLike(*internal);
    MoveItemJournal(internal, moved);
    source->SetInternalJournal(nullptr);
    target->SetInternalJournal(moved);
  }
  // The children are taken in order and the source emptied in one step before they join the
  // target: taking the first child out one at a time would move the whole array at each step.
  // The items are held meanwhile; a nested journal, emptied into its remade copy first, dies
  // with the emptying as its removal would delete it.
  std::vector<KyrOrxJournal*> children;
  children.reserve(static_cast<std::size_t>(source->GetNumberOfChildren()));
  for (KyrOrxJournal* child = source->Next(nullptr); child; child = source->Next(child))
    children.push_back(child);
  std::vector<KyrOrxJournal*> moved;
  moved.reserve(children.size());
  for (KyrOrxJournal* child : children) {
    if (KyrOrxJournalItem* item = child->CastToReportItem()) {
      item->AddReference();
      moved.push_back(item);
      continue;
    }
    KyrOrxJournalList* nested = child->CastToReportList();
    if (!nested) break;
    KyrOrxJournalList* copy = EmptyLike(*nested);
    MoveItemJournal(nested, copy);
    moved.push_back(copy);
  }
  // A child of no known kind stops the move there: those before it move, it and the rest stay.
  const bool complete = moved.size() == children.size();
  if (complete) {
    source->ClearFrom(nullptr);
  } else {
    for (std::size_t i = 0; i < moved.size(); ++i) source->RemoveReport(children[i]);
  }
  for (KyrOrxJournal* child : moved) {
    if (KyrOrxJournalItem* item = child->CastToReportItem()) {
      target->InsertItem(item);
      item->RemoveReference();
    } else {
      target->InsertJournal(child->CastToReportList());
    }
  }
  if (!complete) KyrOrxnull();
}

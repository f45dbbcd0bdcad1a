// Moving the children of a journal into another one, as when an operator's local journal goes
// into its master journal.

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
  while (KyrOrxJournal* child = source->Next(nullptr)) {
    if (KyrOrxJournalItem* item = child->CastToReportItem()) {
      item->AddReference();
      source->RemoveReport(item);
      target->InsertItem(item);
      item->RemoveReference();
      continue;
    }
    KyrOrxJournalList* nested = child->CastToReportList();
    if (!nested) {
      KyrOrxnull();
      return;
    }
    KyrOrxJournalList* moved = EmptyLike(*nested);
    MoveItemJournal(nested, moved);
    source->RemoveReport(nested);
    target->InsertJournal(moved);
  }
}

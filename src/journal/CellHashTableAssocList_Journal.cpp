// Journal tables: forward (input cell to output cells) and backward (output cell to input
// cells) associations of the retained items of a journal.

#include "CellHashTableAssocList.h"
#include "KyrCastCache.h"
#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalTools.h"

namespace {
// The journals name the interfaces of a few cell classes (vertices, edges, faces, volumes)
// thousands of times, so their casts are kept.
KyrCell* AsCell(KyrIOrxObject* object) {
  // The type test comes before the cast, so null and non-cell objects never reach the cache.
  if (!object || !object->IsImplementationOfType(KyrOrxTopologyImpl::kCellCode)) return nullptr;
  // Each thread has its own cache, so concurrent calls share no state here and need no lock.
  thread_local KyrCastCache<KyrCell, KyrIOrxObject, 4> cells;
  return cells.Cast(object);
}

// An object still belongs to a factory while its implementation has a container.
bool IsInFactory(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl && impl->GetContainer();
}

// Null entries may sit in the object lists and the fill loops skip them, so they must not count: a
// list of only nulls has to be handled as an empty one.
int CountNonNull(const KyrListPtrKyrIOrxObject& objects) {
  int count = 0;
  for (const KyrIOrxObject* object : objects)
    if (object) ++count;
  return count;
}

// Keeps the order of the remaining objects. Null entries go too, since IsInFactory answers false
// for them.
void DropRemoved(KyrListPtrKyrIOrxObject& objects) {
  KyrListPtrKyrIOrxObject kept;
  for (KyrIOrxObject* object : objects)
    if (IsInFactory(object)) kept.Append(object);
  objects = kept;
}

// Decides from the non-null counts whether an item enters the tables. A creation with 0 firsts and
// 2 lasts is retained only with `withCreationFromScratch`; with 1 first and 2 lasts it is retained
// either way. A deletion is judged on its firsts alone.
bool IsRetained(int type, int nbFirsts, int nbLasts, bool withCreationFromScratch,
                bool withDeletions) {
  switch (type) {
    case KyrOrxJournal::Modification:
    case KyrOrxJournal::Subdivision:
    case KyrOrxJournal::Absorption:
      return nbFirsts > 0 && nbLasts > 0;
    case KyrOrxJournal::Creation:
      return nbLasts > 0 && (withCreationFromScratch || nbFirsts > 0);
    case KyrOrxJournal::Deletion:
      return nbFirsts > 0 && withDeletions;
    default:
      return false;
  }
}

// Returns normally when `strict` is false, so the statements after each call are the lenient path:
// skip the object, or register the key alone.
void RaiseWhen(bool strict) {
  if (strict) KyrSubdBlockThrowInternalError(0x2000d);
}

// Associates each first cell with each last cell: firsts A, B and lasts C, D give A -> C D and B
// -> C D. A first cell without any last object, as in a deletion, still becomes a key, with
// nothing added to its list.
void FillForward(CellHashTableAssocList& table, const KyrListPtrKyrIOrxObject& firsts,
                 const KyrListPtrKyrIOrxObject& lasts, bool strict) {
  for (KyrIOrxObject* first : firsts) {
    if (!first) continue;
    KyrCell* f = AsCell(first);
    if (CountNonNull(lasts) == 0) {
      if (f)
        table.AddAssoc(f, nullptr);
      else
        RaiseWhen(strict);
      continue;
    }
    for (KyrIOrxObject* last : lasts) {
      if (!last) continue;
      if (!f) {
        RaiseWhen(strict);
        continue;
      }
      if (KyrCell* l = AsCell(last)) {
        table.AddAssoc(f, l);
      } else {
        RaiseWhen(strict);
        // The input cell stays known as a key even when its output is not a cell, so IsInside
        // still answers 1 for it.
        table.AddAssoc(f, nullptr);
      }
    }
  }
}

// The mirror of FillForward, keyed by the last cells. A creation from scratch gives keys with
// nothing added to their lists, and an item without last objects adds nothing.
void FillBackward(CellHashTableAssocList& table, const KyrListPtrKyrIOrxObject& firsts,
                  const KyrListPtrKyrIOrxObject& lasts, bool withCreationFromScratch, bool strict) {
  for (KyrIOrxObject* last : lasts) {
    if (!last) continue;
    KyrCell* l = AsCell(last);
    if (!l) {
      RaiseWhen(strict);
      continue;
    }
    if (CountNonNull(firsts) == 0) {
      table.AddAssoc(l, nullptr);
      continue;
    }
    for (KyrIOrxObject* first : firsts) {
      if (!first) continue;
      if (KyrCell* f = AsCell(first)) {
        table.AddAssoc(l, f);
      } else {
        RaiseWhen(strict);
        // Without `withCreationFromScratch`, an output whose firsts are all non-cells gets no key
        // from this item.
        if (withCreationFromScratch) table.AddAssoc(l, nullptr);
      }
    }
  }
}
}  // namespace

void CellHashTableAssocList::FillFromJournal(KyrOrxJournalList* journal,
                                             CellHashTableAssocList** forward,
                                             CellHashTableAssocList** backward,
                                             bool withCreationsAndDeletions) {
  if (!journal || (!forward && !backward)) KyrSubdBlockThrowInternalError(0x2000d);
  // Has to run before the items are collected, because the call below reads the journal as it
  // stands.
  journal->Tass();
  FillFromJournal_NoTass(journal, forward, backward, withCreationsAndDeletions);
}

void CellHashTableAssocList::FillFromJournal_NoTass(KyrOrxJournalList* journal,
                                                    CellHashTableAssocList** forward,
                                                    CellHashTableAssocList** backward,
                                                    bool withCreationsAndDeletions) {
  // Checked again because this method can be called directly, and the journal is dereferenced just
  // below.
  if (!journal || (!forward && !backward)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrListPtrKyrOrxJournal items;
  KyrTopJournalTools::GetAllItemsWithoutTass(*journal, items);
  // One flag drives both creations from scratch and deletions. Removed objects are kept because
  // dropping them could empty the firsts of a deletion, and IsRetained would then refuse the item.
  FillFromJournalItems(items, forward, backward, withCreationsAndDeletions,
                       withCreationsAndDeletions, true, true);
}

void CellHashTableAssocList::FillFromJournalItems(const KyrListPtrKyrOrxJournal& items,
                                                  CellHashTableAssocList** forward,
                                                  CellHashTableAssocList** backward,
                                                  bool withCreationFromScratch, bool withDeletions,
                                                  bool keepRemovedObjects, bool strict) {
  if (!forward && !backward) KyrSubdBlockThrowInternalError(0x2000d);
  // An initial size estimate: 10 items ask for about 30 keys.
  const int size = 3 * items.Size();
  // The pointer already stored by the caller is overwritten, not deleted, so it must not be the
  // only owner of an older table.
  if (forward) *forward = new CellHashTableAssocList(size);
  if (backward) *backward = new CellHashTableAssocList(size);
  for (KyrOrxJournal* node : items) {
    KyrOrxJournalItem* item = node ? node->CastToReportItem() : nullptr;
    if (!item) continue;
    KyrListPtrKyrIOrxObject firsts = item->GetFirstObjs();
    KyrListPtrKyrIOrxObject lasts = item->GetLastObjs();
    if (!keepRemovedObjects) {
      DropRemoved(firsts);
      DropRemoved(lasts);
    }
    // The counts are taken after the removal above, so a modification whose last objects have all
    // left their factory is skipped as a whole.
    if (!IsRetained(item->GetType(), CountNonNull(firsts), CountNonNull(lasts),
                    withCreationFromScratch, withDeletions))
      continue;
    if (forward) FillForward(**forward, firsts, lasts, strict);
    if (backward) FillBackward(**backward, firsts, lasts, withCreationFromScratch, strict);
  }
}

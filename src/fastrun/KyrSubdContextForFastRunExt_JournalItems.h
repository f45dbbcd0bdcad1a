#pragma once

// The reading of journal items that several steps of the fast-run context share.

#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"

namespace KyrFastRunJournalItems {

/// The old and new objects of a journal item by its kind: for a creation its construction
/// objects and its constructed object, for a deletion its deleted objects and nothing new.
inline void OldAndNewObjects(KyrOrxJournalItem& item, KyrListPtrKyrIOrxObject& oldObjects,
                             KyrListPtrKyrIOrxObject& newObjects) {
  switch (item.GetType()) {
    case KyrOrxJournal::Creation:
      item.GetConstructionObjects(oldObjects);
      if (KyrIOrxObject* created = item.GetConstructedObject()) newObjects.Append(created);
      break;
    case KyrOrxJournal::Deletion:
      item.GetDeletedObjects(oldObjects);
      break;
    default:
      item.GetOldObjects(oldObjects);
      item.GetNewObjects(newObjects);
      break;
  }
}

}  // namespace KyrFastRunJournalItems

#pragma once

// The reading of journal items that several steps of the fast-run context share.

#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"

namespace KyrFastRunJournalItems {

/// The old and new objects of a journal item by its kind: for a creation its construction
/// objects and its constructed object, for a deletion its deleted objects and nothing new. The
/// objects are appended one by one from the item's own lists, so that lists whose room is kept
/// from one item to the next take them without a copy of the item's lists made on the way.
inline void OldAndNewObjects(KyrOrxJournalItem& item, KyrListPtrKyrIOrxObject& oldObjects,
                             KyrListPtrKyrIOrxObject& newObjects) {
  // The construction, deleted and old objects of an item are all its first objects.
  for (KyrIOrxObject* object : item.GetFirstObjs()) oldObjects.Append(object);
  switch (item.GetType()) {
    case KyrOrxJournal::Creation:
      if (KyrIOrxObject* created = item.GetConstructedObject()) newObjects.Append(created);
      break;
    case KyrOrxJournal::Deletion:
      break;
    default:
      for (KyrIOrxObject* object : item.GetLastObjs()) newObjects.Append(object);
      break;
  }
}

}  // namespace KyrFastRunJournalItems

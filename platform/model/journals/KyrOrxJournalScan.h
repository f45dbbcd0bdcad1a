#pragma once

class KyrOrxJournalItem;
class KyrOrxJournalList;

/// A test on one item of `journal` for KyrScanItems: nonzero selects the item.
using KyrJournalItemTest = int (*)(const KyrOrxJournalList* journal, const KyrOrxJournalItem* item);

/// Scan modes of KyrScanItems (bits).
enum KyrJournalScanMode {
  /// The journal is flattened first (KyrOrxJournalList::Tass), so that every item is scanned.
  KyrJournalScan_Flatten = 1,
  /// The selected items are removed from the journal; without this bit they are made inactive.
  KyrJournalScan_Remove = 2,
};

/// Runs `test` on every active item of `journal`, in order, and removes (or deactivates) the
/// items it selects, as `mode` says. Answers the number of items selected; a null journal or test
/// selects nothing.
int KyrScanItems(KyrOrxJournalList* journal, KyrJournalItemTest test, int mode);

/// The deletion test: selects an active deletion item whose every deleted object an earlier
/// active deletion item of the journal already deletes (the repeated deletion adds nothing).
/// A deletion item that names no object is selected too.
int KyrTestDeletion(const KyrOrxJournalList* journal, const KyrOrxJournalItem* item);

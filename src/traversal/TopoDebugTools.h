#pragma once

class KyrOrxJournalList;

/// Debugging and preparation services on topology and journals.
class TopoDebugTools {
 public:
  TopoDebugTools() = delete;

  /// Removes, in place, every deletion item (type 26) and every keep item (type 27) of
  /// `journal`, in its nested journals too; the other items and their order stay. A null
  /// journal is a null report and nothing changes.
  static void RemoveDeleteAndKeepItems(KyrOrxJournalList* journal);
};

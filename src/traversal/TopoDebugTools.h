#pragma once

class KyrOrxHashTableWithAssoc;
class KyrOrxJournalList;

/// Debugging and preparation services on topology and journals.
class TopoDebugTools {
 public:
  TopoDebugTools() = delete;

  /// Removes, in place, every deletion item (type 26) and every keep item (type 27) of
  /// `journal`, in its nested journals too; the other items and their order stay. A null
  /// journal is a null report and nothing changes.
  static void RemoveDeleteAndKeepItems(KyrOrxJournalList* journal);
  /// Whether `b` is `a` with every first and last object replaced by the object that `table`
  /// associates with it (an object without association stands for itself): both journals are
  /// flattened first, then their items are compared in order, type for type and object for
  /// object. With the fast-run traces on, the verdict goes to the output, and on a mismatch both
  /// journals and the table too. A null argument is a null report and answers false.
  static bool SimpleJournalMapping(const KyrOrxHashTableWithAssoc* table, KyrOrxJournalList* a,
                                   KyrOrxJournalList* b);
};

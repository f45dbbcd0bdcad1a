#pragma once

#include "KyrOrxHashTable.h"

class KyrOrxObject;

/// A set of model objects (KyrOrxObject pointers, not owned and not referenced), hashed by
/// address. It behaves as KyrOrxHashTable: the table iterates in insertion order of the entries
/// still present (Get(i) and KeyLocate() count from 0 in that order, removal keeps the order of the
/// others), and null is never an entry.
class KyrOrxObjectHashTable {
 public:
  /// An empty table sized for about `expectedSize` entries (a hint only; any value works).
  explicit KyrOrxObjectHashTable(int expectedSize = 0) : table_(expectedSize) {}
  /// Frees the table's own storage; the entries are not owned and stay.
  virtual ~KyrOrxObjectHashTable() = default;
  /// Copies and moves (the copy is an independent table with the same entries in the same order).
  KyrOrxObjectHashTable(const KyrOrxObjectHashTable&) = default;
  KyrOrxObjectHashTable(KyrOrxObjectHashTable&&) noexcept = default;
  KyrOrxObjectHashTable& operator=(const KyrOrxObjectHashTable&) = default;
  KyrOrxObjectHashTable& operator=(KyrOrxObjectHashTable&&) noexcept = default;

  /// Adds `object` at the end of the table order. Answers 1 when it was added, 0 when it was
  /// already there or is null.
  int Insert(KyrOrxObject* object) { return table_.Insert(object); }
  /// Answers `object` when it is in the table, else null.
  KyrOrxObject* Locate(KyrOrxObject* object) const {
    return static_cast<KyrOrxObject*>(table_.Locate(object));
  }
  /// Removes `object`. Answers 1 when it was there, 0 otherwise.
  int Remove(KyrOrxObject* object) { return table_.Remove(object); }
  /// Number of entries.
  int Size() const { return table_.Size(); }
  /// The entry at 0-based `index` in table order; null out of range.
  KyrOrxObject* Get(int index) const { return static_cast<KyrOrxObject*>(table_.Get(index)); }
  /// Empties the table.
  void RemoveAll() { table_.RemoveAll(); }
  /// The 0-based index of `object` in table order, or -1 when it is absent.
  int KeyLocate(KyrOrxObject* object) const { return table_.KeyLocate(object); }

 private:
  KyrOrxHashTable table_;
};

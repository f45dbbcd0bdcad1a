#pragma once

#include "KyrOrxSlotTable.h"

/// A set of untyped pointers (not owned), hashed by address.
///
/// Order: the table iterates in insertion order of the entries still present. Get(i) and
/// KeyLocate() number the entries from 0 in that order; removing an entry keeps the order of the
/// others, and an entry inserted again after its removal goes to the end.
///
/// The null pointer is never an entry: Insert(nullptr) answers 0 and stores nothing, so that a
/// null answer of Locate() and Get() always means "absent".
///
/// Cost: Insert and Locate take constant time on average. Remove leaves a hole in the entry
/// array instead of moving the later entries (the array is compacted when the holes pass half of
/// it), so it takes amortised logarithmic time. Get(i) and KeyLocate() take constant time while
/// no removal has left a hole, logarithmic time otherwise (a walk over consecutive indices stays
/// constant on average).
class KyrOrxHashTable {
 public:
  /// An empty table sized for about `expectedSize` entries (a bucket-count hint only; any value
  /// works, a negative one counts as 0).
  explicit KyrOrxHashTable(int expectedSize = 0);
  /// Frees the table's own storage; the entries are not owned and stay.
  virtual ~KyrOrxHashTable();
  /// Copies and moves (the copy is an independent table with the same entries in the same order;
  /// a table moved from is left empty).
  KyrOrxHashTable(const KyrOrxHashTable&) = default;
  KyrOrxHashTable(KyrOrxHashTable&& other) noexcept;
  KyrOrxHashTable& operator=(const KyrOrxHashTable&) = default;
  KyrOrxHashTable& operator=(KyrOrxHashTable&& other) noexcept;

  /// Adds `key` at the end of the table order. Answers 1 when it was added, 0 when it was already
  /// there (the table is then unchanged) or is null.
  int Insert(void* key);
  /// Answers `key` when it is in the table, else null.
  void* Locate(void* key) const;
  /// Removes `key`. Answers 1 when it was there, 0 otherwise.
  int Remove(void* key);
  /// Number of entries.
  int Size() const { return table_.Size(); }
  /// The entry at 0-based `index` in table order; null when `index` is outside 0..Size()-1.
  void* Get(int index) const;
  /// Empties the table.
  void RemoveAll();
  /// The 0-based index of `key` in table order, or -1 when it is absent.
  int KeyLocate(void* key) const;

 private:
  KyrOrxSlotTable<void*> table_;
};

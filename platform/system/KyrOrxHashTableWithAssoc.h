#pragma once

#include <utility>

#include "KyrOrxSlotTable.h"

/// A table from untyped keys to untyped values (pointers, neither owned), hashed by key address.
///
/// Order: the table iterates in insertion order of the entries still present. GetKey(i) and
/// GetAssoc(i) number the entries from 0 in that order; removing an entry keeps the order of the
/// others, and a key inserted again after its removal goes to the end.
///
/// A key inserted twice keeps its first value: the second Insert answers 0 and changes nothing
/// (remove the key first to give it another value). The null key is never an entry: inserting it
/// answers 0. A null value is allowed; Locate() tells it apart from an absent key.
///
/// Cost: Insert, Locate and LocateAssoc take constant time on average. Remove leaves a hole in
/// the entry array instead of moving the later entries (the array is compacted when the holes
/// pass half of it), so it takes amortised logarithmic time. GetKey(i), GetAssoc(i) and
/// KeyLocate() take constant time while no removal has left a hole, logarithmic time otherwise
/// (a walk over consecutive indices stays constant on average).
class KyrOrxHashTableWithAssoc {
 public:
  /// An empty table sized for about `expectedSize` entries (a bucket-count hint only; any value
  /// works, a negative one counts as 0).
  explicit KyrOrxHashTableWithAssoc(int expectedSize = 0);
  /// Frees the table's own storage; the keys and values are not owned and stay.
  virtual ~KyrOrxHashTableWithAssoc();
  /// Copies and moves (the copy is an independent table with the same entries in the same order;
  /// a table moved from is left empty).
  KyrOrxHashTableWithAssoc(const KyrOrxHashTableWithAssoc&) = default;
  KyrOrxHashTableWithAssoc(KyrOrxHashTableWithAssoc&& other) noexcept;
  KyrOrxHashTableWithAssoc& operator=(const KyrOrxHashTableWithAssoc&) = default;
  KyrOrxHashTableWithAssoc& operator=(KyrOrxHashTableWithAssoc&& other) noexcept;

  /// Associates `value` with `key`, adding the entry at the end of the table order. Answers 1
  /// when the entry was added; 0 when `key` is null or already there (its first value is kept).
  int Insert(void* key, void* value);
  /// The value associated with `key`; null when `key` is absent (or its value is null).
  void* LocateAssoc(void* key) const;
  /// Answers 1 when `key` is in the table, 0 otherwise.
  int Locate(void* key) const;
  /// Removes the entry of `key`. Answers 1 when it was there, 0 otherwise.
  int Remove(void* key);
  /// Number of entries.
  int Size() const { return table_.Size(); }
  /// The key of the entry at 0-based `index` in table order; null out of range.
  void* GetKey(int index) const;
  /// The value of the entry at 0-based `index` in table order; null out of range.
  void* GetAssoc(int index) const;
  /// Empties the table.
  void RemoveAll();

  // KyrOrxHashTableWithAssoc_Position.cpp
  /// The 0-based index of `key` in table order, or -1 when it is absent.
  int KeyLocate(void* key) const;
  /// Gives `key` the value `value` in place, keeping its position in table order. Answers 1
  /// when `key` was there, 0 (table unchanged) otherwise.
  int ReplaceAssoc(void* key, void* value);

 private:
  KyrOrxSlotTable<std::pair<void*, void*>> table_;  // (key, value) entries
};

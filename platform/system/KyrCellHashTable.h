#pragma once

#include "KyrOrxHashTable.h"

class KyrCell;

/// A set of cells (KyrCell pointers, not owned and not referenced), hashed by
/// address. It behaves as KyrOrxHashTable: the table iterates in insertion order of the entries
/// still present (Get(i) and KeyLocate() count from 0 in that order, removal keeps the order of the
/// others), and null is never an entry.
class KyrCellHashTable {
 public:
  /// An empty table sized for about `expectedSize` entries (a hint only; any value works).
  explicit KyrCellHashTable(int expectedSize = 0) : table_(expectedSize) {}
  /// Frees the table's own storage; the entries are not owned and stay.
  virtual ~KyrCellHashTable() = default;
  /// Copies and moves (the copy is an independent table with the same entries in the same order).
  KyrCellHashTable(const KyrCellHashTable&) = default;
  KyrCellHashTable(KyrCellHashTable&&) noexcept = default;
  KyrCellHashTable& operator=(const KyrCellHashTable&) = default;
  KyrCellHashTable& operator=(KyrCellHashTable&&) noexcept = default;

  /// Adds `cell` at the end of the table order. Answers 1 when it was added, 0 when it was
  /// already there or is null.
  int Insert(KyrCell* cell) { return table_.Insert(cell); }
  /// Answers `cell` when it is in the table, else null.
  KyrCell* Locate(KyrCell* cell) const { return static_cast<KyrCell*>(table_.Locate(cell)); }
  /// Removes `cell`. Answers 1 when it was there, 0 otherwise.
  int Remove(KyrCell* cell) { return table_.Remove(cell); }
  /// Number of entries.
  int Size() const { return table_.Size(); }
  /// The entry at 0-based `index` in table order; null out of range.
  KyrCell* Get(int index) const { return static_cast<KyrCell*>(table_.Get(index)); }
  /// Empties the table.
  void RemoveAll() { table_.RemoveAll(); }
  /// The 0-based index of `cell` in table order, or -1 when it is absent.
  int KeyLocate(KyrCell* cell) const { return table_.KeyLocate(cell); }

 private:
  KyrOrxHashTable table_;
};

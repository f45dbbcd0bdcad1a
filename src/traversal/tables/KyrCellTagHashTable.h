#pragma once

#include "KyrCellHashTable.h"
#include "KyrOrxPointerMap.h"

class KyrCell;
class KyrOrxObject;

/// A working set of cells that keeps every cell it stores alive: each stored cell carries one
/// reference owned by the table, taken when the cell enters and released when it leaves, when
/// the table is emptied and when it is destroyed.
///
/// Two cell pointers are one entry when their interfaces answer the same implementation
/// (GetImpl(1)), so that two interface pointers on one cell never make two entries; a cell
/// without implementation is an entry of its own. The entry kept is the pointer first inserted.
/// Entries are found through the implementation's address: the cell's persistent tag, which can
/// change while the cell is stored, is not used as key.
///
/// Order: entries are numbered from 0 in insertion order of those still present (the base
/// table's order); removing one keeps the order of the others. The null pointer is never an
/// entry and never receives or loses a reference.
///
/// Use the table through this class: the base table's own Insert, Remove, Locate and KeyLocate
/// know nothing of references or implementations. Get, Size and the virtual destructor of the
/// base are safe. The table is not copyable.
class KyrCellTagHashTable : public KyrCellHashTable {
 public:
  /// An empty table sized for `estimatedSize` cells (10 when the estimate is 1 or less).
  explicit KyrCellTagHashTable(int estimatedSize = 10);
  /// A table holding the cells of `source` (null: none) in its position order, each cell added
  /// receiving one reference; sized from the source when it holds more than one cell, else 10.
  explicit KyrCellTagHashTable(const KyrCellHashTable* source);
  /// Releases the reference of every stored cell and empties the table.
  ~KyrCellTagHashTable() override;
  KyrCellTagHashTable(const KyrCellTagHashTable&) = delete;
  KyrCellTagHashTable& operator=(const KyrCellTagHashTable&) = delete;

  /// Inserts `cell` at the end of the table order and takes a reference on it. Answers 1 when it
  /// was added, 0 (nothing changed) when an equal entry is already stored or `cell` is null.
  int Insert(KyrCell* cell);
  /// Inserts every cell of `cells` in its position order; each cell added receives a reference,
  /// cells already present are skipped.
  void Insert(const KyrCellHashTable& cells);
  /// Removes the entry equal to `cell` and releases the table's reference through `cell`.
  /// Answers `cell` when an entry was removed, null otherwise (nothing released).
  KyrCell* Remove(KyrCell* cell);
  /// Releases the reference of every stored cell, then empties the table.
  void RemoveAll();
  /// The stored entry equal to `cell`, null when there is none.
  KyrCell* Locate(KyrCell* cell) const;
  /// The 0-based position of the entry equal to `cell`, -1 when there is none.
  int KeyLocate(KyrCell* cell) const;

  /// The key of `cell`: the implementation behind it, or the pointer itself when it has none;
  /// null for null.
  static const void* KeyOf(const KyrCell* cell);

 private:
  // Releases every stored cell's reference, in position order.
  void ReleaseAll();

  KyrOrxPointerMap<KyrCell*> entries_;  // key -> stored entry
};

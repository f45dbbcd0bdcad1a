#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrCell;
class KyrCellHashTable;

/// A small set of cells, without references on them: one cell is held inline, and from the
/// second cell on the cells move to a cell table (estimated size 8), which is deleted again when
/// its last cell leaves. Positions run from 1 in insertion order. Two sets are equal when they
/// hold the same cells, whatever their order; the hash of a set is the sum of the persistent
/// tags of its cells (modulo 2^32), so equal sets hash alike.
///
/// The use count is left to the tables that share one set under several keys (the set itself
/// never reads it): it is 0 when the set is made and when a set is assigned to it.
class KyrOrxSetOfCells {
 public:
  /// The empty set.
  KyrOrxSetOfCells() = default;
  /// The set holding `cell` alone (empty for null).
  explicit KyrOrxSetOfCells(KyrCell* cell);
  /// A copy: the single cell, or a new table with the cells of the source's table.
  KyrOrxSetOfCells(const KyrOrxSetOfCells& other);
  /// Clears this set and copies `other` into it (nothing for a self-assignment).
  KyrOrxSetOfCells& operator=(const KyrOrxSetOfCells& other);
  virtual ~KyrOrxSetOfCells();
  KYR_DECLARE_POOL();

  /// Adds `cell`: 1 when added inline or by moving to a table, else the table's insert answer
  /// (0 when the table holds it already); 0 for a null cell.
  int Add(KyrCell* cell);
  /// Removes `cell`: 1 when removed, 0 when absent or null.
  int Remove(KyrCell* cell);
  /// The 1-based position of `cell`, 0 when absent; a null cell is a null report and 0.
  int Locate(KyrCell* cell) const;
  /// The cell at 1-based `position`, null out of range.
  KyrCell* Get(int position) const;
  /// The number of cells.
  int Size() const;
  /// Empties `cells` and appends the cells in position order.
  void ToList(KyrListPtrKyrCell& cells) const;
  /// Adds each cell of `other` that is not yet present, in `other`'s position order.
  void Append(const KyrOrxSetOfCells& other);
  /// 0 when both sets hold the same cells, 1 otherwise.
  int Compare(const KyrOrxSetOfCells& other) const;
  /// 1 when this set has fewer cells than `other` and each of them is in `other`.
  unsigned char IsStrictSubsetOf(const KyrOrxSetOfCells& other) const;
  /// The sum of the persistent tags of the cells, modulo 2^32.
  unsigned GetHashKey() const;
  /// The dimension of every cell, -1 when the set is empty or dimensions differ; 0 (after a
  /// null report) for a cell that is not a model cell.
  short GetCommonDimension() const;
  /// 1 when the set is empty or every cell's geometry has the same type key (the low 16 bits of
  /// its type code); 0 otherwise, and 0 after a null report for a cell without geometry.
  unsigned char HaveSameGeometryType() const;
  /// Appends to `sets` one new set per dimension met, in the order met, each with the cells of
  /// that dimension in position order; answers the size of `sets` afterwards (0 after a null
  /// report for a cell that is not a model cell; the sets appended so far stay).
  int SplitByDimension(std::vector<KyrOrxSetOfCells*>& sets) const;
  /// The same by geometry type key.
  int SplitByGeometryType(std::vector<KyrOrxSetOfCells*>& sets) const;

  /// The use count of the tables sharing the set.
  int32_t useCount = 0;

 private:
  // Splits by the key `keyOf` gives each cell; a cell without key (false) stops with 0.
  template <class KeyOf>
  int SplitBy(std::vector<KyrOrxSetOfCells*>& sets, KeyOf keyOf) const;
  void Clear();

  KyrCellHashTable* table_ = nullptr;
  KyrCell* single_ = nullptr;
};

/// A table of sets of cells keyed by their content (the set hash and equality), iterating in
/// insertion order. It does not own the sets.
class KyrOrxHashTableOfSetOfCells {
 public:
  /// An empty table sized for `estimatedSize` sets (a hint).
  explicit KyrOrxHashTableOfSetOfCells(int estimatedSize = 0);
  virtual ~KyrOrxHashTableOfSetOfCells();
  KyrOrxHashTableOfSetOfCells(const KyrOrxHashTableOfSetOfCells&) = delete;
  KyrOrxHashTableOfSetOfCells& operator=(const KyrOrxHashTableOfSetOfCells&) = delete;
  KYR_DECLARE_POOL();

  /// Inserts `set` unless an equal set is stored: 1 when inserted, 0 when present, -1 (after a
  /// null report) for null.
  int Insert(KyrOrxSetOfCells* set);
  /// The stored set equal to `set`, null when none (or after a null report for null).
  KyrOrxSetOfCells* Locate(const KyrOrxSetOfCells* set) const;
  /// Removes the stored set equal to `set`; answers it, or null when none.
  KyrOrxSetOfCells* Remove(const KyrOrxSetOfCells* set);
  /// The number of sets.
  int Size() const { return static_cast<int>(sets_.size()); }
  /// The set at 0-based `index` in insertion order, null out of range.
  KyrOrxSetOfCells* Get(int index) const;

  /// The hash of a set (0xFFFFFFFF after a null report for null).
  static unsigned Hash(const KyrOrxSetOfCells* set);
  /// 0 when the two sets hold the same cells, 1 otherwise, -1 after a null report for null.
  static int Compare(const KyrOrxSetOfCells* a, const KyrOrxSetOfCells* b);

 private:
  std::vector<KyrOrxSetOfCells*> sets_;
  std::unordered_multimap<unsigned, KyrOrxSetOfCells*> byHash_;
};

#pragma once

#include "KyrListTypes.h"
#include "KyrVqScanner.h"

class KyrOrxHashTable;
class KyrVqTopology;

/// The scanner of a downward collecting walk from a first set of cells that keeps their common
/// boundary cells with a second set: each visited cell of its dimension that also bounds a cell
/// of the second set (one dimension up, found by an upward collecting walk with a
/// KyrVqScanCommonOnBorder scanner) is appended, as its public cell, to the output list, in the
/// order visited.
///
/// Made from the TEMP pool ("KyrVqScanCommonCells").
class KyrVqScanCommonCells : public KyrVqScanner {
 public:
  /// A scanner keeping the cells of `dimension` that bound a cell of `second` (a table of cell
  /// implementations, not owned) in `output`, which it does not empty.
  KyrVqScanCommonCells(const KyrOrxHashTable& second, short dimension, KyrListPtrKyrCell& output);
  ~KyrVqScanCommonCells() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanCommonCells".
  const char* IsA() const override;
  /// Runs the upward walk from every visited cell of the dimension (from index 1) and keeps
  /// those that reach a cell of the table. A null array with topologies is a null report.
  /// Errors of the upward walks are passed on.
  void statistics(int count, KyrVqTopology** visited) override;

 private:
  const KyrOrxHashTable& second_;
  short dimension_;
  KyrListPtrKyrCell& output_;
};

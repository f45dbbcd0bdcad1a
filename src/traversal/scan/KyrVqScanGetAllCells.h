#pragma once

#include "KyrListTypes.h"
#include "KyrVqScanner.h"

class KyrCellHashTable;

/// The collecting scanner of the cells below a topology (or above it, walking up). At the end of
/// the scan it keeps, among the visited topologies after the first, the cells (neither domains
/// nor bodies) of the requested dimension (every dimension for -1) and fills each output that
/// was given: a new cell hash table of their public interfaces, a list of those interfaces, a new
/// array of the cells with its count, and the number kept of each dimension.
class KyrVqScanGetAllCells : public KyrVqScanner {
 public:
  /// A scanner for `dimension` (-1 for all). Every output may be null: `table` receives a new
  /// table (owned by the caller), `list` is appended to, `count` and `array` receive the number
  /// kept and a new array of them (owned by the caller, delete[]; null when none), and the four
  /// counts are set.
  KyrVqScanGetAllCells(short dimension, KyrCellHashTable** table = nullptr,
                       KyrListPtrKyrCell* list = nullptr, int* count = nullptr,
                       KyrVqTopology*** array = nullptr, int* nbVertices = nullptr,
                       int* nbEdges = nullptr, int* nbFaces = nullptr, int* nbVolumes = nullptr);
  ~KyrVqScanGetAllCells() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanGetAllCells".
  const char* IsA() const override;
  /// Keeps the cells and fills the outputs (see the class comment). The table is made even when
  /// no cell is kept (sized 1 then).
  void statistics(int count, KyrVqTopology** visited) override;

 private:
  short dimension_;
  KyrCellHashTable** table_;
  KyrListPtrKyrCell* list_;
  int* count_;
  KyrVqTopology*** array_;
  int* nbVertices_;
  int* nbEdges_;
  int* nbFaces_;
  int* nbVolumes_;
};

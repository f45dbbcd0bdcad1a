#pragma once

#include "KyrVqScanner.h"

class KyrOrxHashTable;
class KyrVqTopology;

/// The scanner that looks above a cell for the selected cells of one dimension (a table of cell
/// implementations that the caller keeps). It serves two walks:
/// - an upward collecting walk: `statistics` records a hit when one of the visited cells of the
///   dimension is in the table;
/// - an upward search with the path action: the first object reached that is in the table stops
///   the walk; the depth of its path and the object (null when it is the body or a domain) are
///   kept, and the path itself stays readable through GetUpperPath.
///
/// Made from the TEMP pool ("KyrVqScanCommonOnBorder").
class KyrVqScanCommonOnBorder : public KyrVqScanner {
 public:
  /// A scanner looking for the cells of `dimension` held by `selected` (not owned).
  KyrVqScanCommonOnBorder(const KyrOrxHashTable& selected, short dimension);
  ~KyrVqScanCommonOnBorder() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanCommonOnBorder".
  const char* IsA() const override;
  /// Records a hit when a visited topology from index 1 is a cell of the dimension that the
  /// table holds. A null array with topologies is a null report.
  void statistics(int count, KyrVqTopology** visited) override;
  /// Stops at the end of the upper path of `depth` levels when that object is in the table:
  /// records the depth and the object and answers `depth`; answers 0 (go on) otherwise. A path
  /// that is not recorded is a null report and 0.
  int enableGetUpperPath(int depth) override;

  /// Whether a hit was recorded.
  bool HasHit() const { return hit_; }
  /// The depth of the path of the hit of the search, 0 before one.
  int GetDepth() const { return depth_; }
  /// The selected cell reached by the search, null before one or when it is no cell.
  KyrVqTopology* GetFound() const { return found_; }

 private:
  const KyrOrxHashTable& selected_;
  short dimension_;
  bool hit_ = false;
  int depth_ = 0;
  KyrVqTopology* found_ = nullptr;
};

#pragma once

#include "KyrVqScanner.h"

class KyrVqTopology;

/// The scanner of the border test of a cell: it counts the paths that the search finds between
/// the cell and the other topology, keeps the first one in upward order (from the cell up, a path
/// found downward being inverted) and stops the search at the second.
class KyrVqScanCellIsOnBorder : public KyrVqScanner {
 public:
  KyrVqScanCellIsOnBorder() = default;
  ~KyrVqScanCellIsOnBorder() override;

  /// "KyrVqScanCellIsOnBorder".
  const char* IsA() const override;
  /// First call: keeps the lower path of `depth` levels, inverted, and answers 0. Later calls
  /// answer 1, which stops the search.
  int enableGetLowerPath(int depth) override;
  /// First call: keeps the upper path of `depth` levels and answers 0. Later calls answer 1.
  int enableGetUpperPath(int depth) override;

  /// Number of paths found (the search stops at 2).
  int GetNbPaths() const { return paths_; }
  /// Number of links of the first path, 0 when none.
  int GetPathLength() const { return length_; }
  /// Level `i` (0: just above the cell) of the first path, null outside it; with a path found
  /// downward, the last level (the other topology) is null.
  KyrVqTopology* GetPathTopology(int i) const;
  /// Link `i` of the first path (0: the cell's own link).
  KyrVqLinkType GetPathLink(int i) const;

 private:
  int paths_ = 0;
  int length_ = 0;
  KyrVqTopology* topologies_[kMaxPathLength] = {};
  KyrVqLinkType links_[kMaxPathLength];
};

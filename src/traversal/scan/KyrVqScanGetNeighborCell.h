#pragma once

#include <vector>

#include "KyrVqScanner.h"

class KyrVqTopology;

/// The scanner of the upward search of the cells above a start cell: each cell reached is kept
/// once with the orientation of the start cell in it, decoded from the path; a cell reached again
/// with another orientation keeps orientation 2 (both sides, as a face along its own seam).
///
/// Made from the TEMP pool ("KyrVqScanGetNeighborCell").
class KyrVqScanGetNeighborCell : public KyrVqScanner {
 public:
  /// A cell kept with its orientation (1, -1, or 2 when not single).
  struct Entry {
    KyrVqTopology* cell;
    short orientation;
  };

  /// A scanner from `root` (the start cell of the search).
  explicit KyrVqScanGetNeighborCell(KyrVqTopology* root);
  ~KyrVqScanGetNeighborCell() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanGetNeighborCell".
  const char* IsA() const override;
  /// Keeps the cell at the end of the upper path of `depth` levels. A path that is not recorded
  /// or ends on a domain or the body is a null report. Answers 0: the search goes on. Errors of
  /// the path decoding are passed on.
  int enableGetUpperPath(int depth) override;

  /// The cells kept, in the order first reached.
  const std::vector<Entry>& GetEntries() const { return entries_; }

 private:
  KyrVqTopology* root_;
  std::vector<Entry> entries_;
};

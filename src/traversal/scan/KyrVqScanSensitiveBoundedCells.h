#pragma once

#include "KyrListTypes.h"
#include "KyrVqScanner.h"

class KyrVqTopology;

/// The scanner of the upward search of the cells that a cell bounds: every cell reached is
/// appended, as its public cell, to the caller's list (a cell reached twice, as a seam's face, is
/// appended twice). With a side other than 2, only the cells in which the orientation of the
/// start cell, decoded from the path, equals that side are kept.
///
/// Made from the TEMP pool ("KyrVqScanSensitiveBoundedCells").
class KyrVqScanSensitiveBoundedCells : public KyrVqScanner {
 public:
  /// A scanner from `root` keeping the cells on `side` (2: every side) in `cells`, which it does
  /// not empty.
  KyrVqScanSensitiveBoundedCells(KyrVqTopology* root, short side, KyrListPtrKyrCell& cells);
  ~KyrVqScanSensitiveBoundedCells() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanSensitiveBoundedCells".
  const char* IsA() const override;
  /// Keeps the cell at the end of the upper path of `depth` levels; a path that is not recorded
  /// or ends on something other than a cell is a null report. Answers 0: the search goes on.
  /// Errors of the path decoding are passed on.
  int enableGetUpperPath(int depth) override;

 private:
  KyrVqTopology* root_;
  short side_;
  KyrListPtrKyrCell& cells_;
};

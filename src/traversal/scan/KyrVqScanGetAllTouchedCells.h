#pragma once

#include "KyrListTypes.h"
#include "KyrVqScanner.h"

/// The collecting scanner of touched topologies: at the end of the scan the visited topologies
/// that carry the touched flag, the root included, go as public interfaces into the output
/// list; nothing when only the root was visited.
class KyrVqScanGetAllTouchedCells : public KyrVqScanner {
 public:
  /// A scanner appending to `cells`.
  explicit KyrVqScanGetAllTouchedCells(KyrListPtrKyrTopology& cells);
  ~KyrVqScanGetAllTouchedCells() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanGetAllTouchedCells".
  const char* IsA() const override;
  void statistics(int count, KyrVqTopology** visited) override;

 private:
  KyrListPtrKyrTopology& cells_;
};

#pragma once

#include "KyrVqScanner.h"

/// A scanner whose callbacks do nothing: searches made with it only keep the path they found
/// (the orientation query of a domain reads the last link of that path).
class KyrVqScannerVoid : public KyrVqScanner {
 public:
  KyrVqScannerVoid() = default;
  ~KyrVqScannerVoid() override;

  /// "KyrVqScannerVoid".
  const char* IsA() const override;
  /// 0: the scan goes on.
  int boundary(KyrVqTopology* upper, KyrVqTopology* lower, KyrVqLinkType link) override;
  /// 0: the scan goes on.
  int bounded(KyrVqTopology* lower, KyrVqTopology* upper, KyrVqLinkType link) override;
  /// Nothing.
  void statistics(int count, KyrVqTopology** visited) override;
  /// `depth`: a match ends the search there, with its path kept.
  int enableGetLowerPath(int depth) override;
  /// `depth`, likewise.
  int enableGetUpperPath(int depth) override;
  /// Nothing.
  void sharedTopology(KyrVqTopology* topology) override;
};

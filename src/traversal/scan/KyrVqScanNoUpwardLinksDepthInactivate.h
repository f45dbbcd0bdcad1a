#pragma once

#include "KyrVqScanner.h"

/// The scanner of the one-level deactivation made by NoUpwardLinksDepthInactivate: at the end of
/// the scan it goes on with the contents met, each of which leaves its context when it lost its
/// last upward link.
class KyrVqScanNoUpwardLinksDepthInactivate : public KyrVqScanner {
 public:
  KyrVqScanNoUpwardLinksDepthInactivate();
  ~KyrVqScanNoUpwardLinksDepthInactivate() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanNoUpwardLinksDepthInactivate".
  const char* IsA() const override;
  /// Calls NoUpwardLinksDepthInactivate (without trace) on every visited topology after the
  /// first.
  void statistics(int count, KyrVqTopology** visited) override;
};

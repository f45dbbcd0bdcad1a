#pragma once

#include "KyrVqScanner.h"

class KyrVqBody;

/// The collecting scanner of inactivations: it records the topologies active in a body other
/// than its own and, at the end of the scan, inactivates them. Used by the activation scan of
/// the inverse-link cache (the containers that lose a moved content) and by the upward
/// inactivation of the containers above an inactivated topology (made without body).
class KyrVqScanInactivation : public KyrVqScanner {
 public:
  /// A scanner for `body` (may be null) whose inactivations pass `trace` on. When the body has a
  /// table of cells detected with non-trivial connectivity, that table is cleared.
  KyrVqScanInactivation(KyrVqBody* body, int trace);
  ~KyrVqScanInactivation() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanInactivation".
  const char* IsA() const override;
  /// True for a topology active in a body other than the scanner's.
  int NeedsAction(KyrVqTopology* topology) override;
  /// Inactivates (with the trace flag) every visited topology after the first that is active
  /// in a body other than the scanner's.
  void statistics(int count, KyrVqTopology** visited) override;

 private:
  KyrVqBody* body_;
  int trace_;
};

#pragma once

#include "KyrVqScanner.h"

class KyrOrxObjectHashTable;

/// The collecting scanner of every topology reached: at the end of the scan it makes a new
/// object table sized to the number visited and puts all of them into it, the root included.
class KyrVqScanGetAllTopologies : public KyrVqScanner {
 public:
  /// A scanner that stores the new table (owned by the caller) into `*result`.
  explicit KyrVqScanGetAllTopologies(KyrOrxObjectHashTable** result);
  ~KyrVqScanGetAllTopologies() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanGetAllTopologies".
  const char* IsA() const override;
  /// Makes the table; throws the platform's no-more-memory error when it cannot be made.
  void statistics(int count, KyrVqTopology** visited) override;

 private:
  KyrOrxObjectHashTable** result_;
};

#pragma once

#include <vector>

#include "KyrOrxPool.h"

class KyrExplicitReport;

/// A hash table of explicit reports keyed by KyrExplicitReport::HashKey and compared by
/// KyrExplicitReport::IsEqual (0 means equal). The reports are not counted.
class KyrVqHashTableOfExplicitReport {
 public:
  explicit KyrVqHashTableOfExplicitReport(int buckets);
  /// Inserts `report`; false when null or when an equal report is held.
  bool Insert(KyrExplicitReport* report);
  /// The held report equal to `report`, null when none (a null report is a null report).
  KyrExplicitReport* Locate(const KyrExplicitReport* report) const;
  int Size() const { return static_cast<int>(reports_.size()); }

  KYR_DECLARE_POOL();

 private:
  std::vector<KyrExplicitReport*> reports_;
  std::vector<unsigned> keys_;
};

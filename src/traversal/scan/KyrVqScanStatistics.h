#pragma once

#include "KyrVqScanner.h"

class KyrVqTopology;

/// The scanner of a collecting scan that keeps what it visited below the start object: the
/// number of visited objects less the start object, and a new array of them (the start object
/// left out), which the caller takes over and frees with delete[].
///
/// Made from the TEMP pool ("KyrVqScanStatistics").
class KyrVqScanStatistics : public KyrVqScanner {
 public:
  /// A scanner writing the count into `count` and the new array into `objects` (each optional).
  KyrVqScanStatistics(int* count, KyrVqTopology*** objects);
  ~KyrVqScanStatistics() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanStatistics".
  const char* IsA() const override;
  /// Writes `count` - 1 and a new array of `visited` from index 1 (null when nothing is left).
  /// A null `visited` with objects is a null report and writes 0 and null. Throws the
  /// platform's out-of-memory error when the array cannot be made.
  void statistics(int count, KyrVqTopology** visited) override;

 private:
  int* count_;
  KyrVqTopology*** objects_;
};

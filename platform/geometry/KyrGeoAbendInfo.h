#pragma once

#include <atomic>

/// The platform's abend information: counters that a crash report shows to tell what the process
/// had been doing. The soft-level record counts events of the software layers built on the
/// platform; its counters only grow, from any thread.
class KyrGeoAbendInfo {
 public:
  /// The counters of the soft-level record, by index.
  enum SoftLevelCounter {
    kSoftLevelFirst = 0,
    kSoftLevelSecond = 1,
    /// Topological operators constructed.
    kSoftLevelOperatorsConstructed = 2,
    kSoftLevelCounterCount = 3
  };
  /// Adds one to the soft-level counter `index` (an index out of range changes nothing).
  static void IncrementSoftLevel(int index);
  /// The soft-level counter `index` (0 for an index out of range).
  static long long GetSoftLevel(int index);

 private:
  static std::atomic<long long> softLevel_[kSoftLevelCounterCount];
};

/*
 * Counts events in process-wide atomics: relaxed ordering loses no concurrent increment, but a
 * count read tells nothing about other data the threads wrote.
 */
#include "KyrGeoAbendInfo.h"

std::atomic<long long> KyrGeoAbendInfo::softLevel_[KyrGeoAbendInfo::kSoftLevelCounterCount] = {};

void KyrGeoAbendInfo::IncrementSoftLevel(int index) {
  if (index < 0 || index >= kSoftLevelCounterCount) return;
  softLevel_[index].fetch_add(1, std::memory_order_relaxed);
}

long long KyrGeoAbendInfo::GetSoftLevel(int index) {
  if (index < 0 || index >= kSoftLevelCounterCount) return 0;
  return softLevel_[index].load(std::memory_order_relaxed);
}

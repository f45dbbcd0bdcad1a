/*
 * Keeps the thread count in a plain global and asks the standard library for the processor count.
 */
#include "KyrOrxThreadManager.h"

#include <thread>

namespace {
int threadCount = 1;
}  // namespace

void KyrOrxThreadManager::SetNbThreads(int count) { threadCount = count; }

int KyrOrxThreadManager::GetNbThreads() { return threadCount; }

int KyrThreads::GetProcessorsNumber() {
  const unsigned count = std::thread::hardware_concurrency();
  // hardware_concurrency answers 0 when the count is unknown.
  return count == 0 ? 1 : static_cast<int>(count);
}

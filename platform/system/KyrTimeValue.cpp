/*
 * Answers the current time from the system clock, or from a fixed value while a test has set one.
 */
#include "KyrTimeValue.h"

#include <chrono>

namespace {
bool gFixed = false;
KyrTimeValue gClock;
}  // namespace

void KyrGetCurrentTime(KyrTimeValue& now) {
  if (gFixed) {
    now = gClock;
    return;
  }
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const long long us = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
  // Splits the microsecond count: 1,500,000 gives 1 second and 500,000 microseconds.
  now.tv_sec = static_cast<int>(us / 1000000);
  now.tv_usec = static_cast<int>(us % 1000000);
}

namespace KyrTimeValueHooks {
void SetClock(const KyrTimeValue& now) {
  gFixed = true;
  gClock = now;
}
void ClearClock() { gFixed = false; }
}  // namespace KyrTimeValueHooks

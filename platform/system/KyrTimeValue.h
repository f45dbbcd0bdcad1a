#pragma once

/// A moment of the wall clock: seconds and microseconds (0 to 999,999).
struct KyrTimeValue {
  int tv_sec = 0;
  int tv_usec = 0;
};

/// The current time of the process's wall clock (or of the test clock when one is set).
void KyrGetCurrentTime(KyrTimeValue& now);

namespace KyrTimeValueHooks {
/// Makes KyrGetCurrentTime answer `now` until ClearClock (tests of time-throttled code).
void SetClock(const KyrTimeValue& now);
/// Back to the wall clock.
void ClearClock();
}  // namespace KyrTimeValueHooks

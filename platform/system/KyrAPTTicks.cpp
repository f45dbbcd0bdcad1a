#include "KyrAPTTicks.h"

#include <chrono>

// The counter is the steady clock: monotonic, and of the finest resolution the system offers
// that is guaranteed not to go back.
double KyrAPTTicksPerMillisecond() {
  using Period = std::chrono::steady_clock::period;
  return static_cast<double>(Period::den) / static_cast<double>(Period::num) / 1000.0;
}

long long KyrAPTCurrentTicks() {
  return static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count());
}

/*
 * Sums steady-clock intervals, with a negative start time marking the stopped state.
 */
#include "KyrGeoOpTimer.h"

#include <chrono>

namespace {
long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

KyrGeoOpTimer::KyrGeoOpTimer(const char* name) : name_(name ? name : "") {}

void KyrGeoOpTimer::Start() {
  if (startNs_ < 0) startNs_ = NowNs();
}

void KyrGeoOpTimer::Stop() {
  if (startNs_ < 0) return;
  // The factor turns nanoseconds into seconds: an interval of 2500000 ns adds 0.0025.
  elapsed_ += static_cast<double>(NowNs() - startNs_) * 1e-9;
  startNs_ = -1;
}

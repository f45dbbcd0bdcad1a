/*
 * Sums processor and wall-clock milliseconds over start/stop intervals; GetResults and
 * WriteResults close a running interval before they read the sums, while Print shows just the
 * intervals already closed.
 */
#include "KyrTopRecPerf.h"

#include <cstdio>

void KyrTopRecPerf::Start() {
  if (running_) return;
  handle_ = 0;
  cpuStart_ = std::clock();
  wallStart_ = std::chrono::steady_clock::now();
  running_ = true;
}

void KyrTopRecPerf::Stop() {
  if (!running_) return;
  const double cpu = 1000.0 * static_cast<double>(std::clock() - cpuStart_) / CLOCKS_PER_SEC;
  const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - wallStart_);
  // Both conversions drop fractions of a millisecond, so an interval of 0.9 ms adds 0 to the sums
  // but still counts as one call.
  AddInterval(static_cast<unsigned>(cpu), static_cast<unsigned>(wall.count()));
  running_ = false;
}

void KyrTopRecPerf::AddInterval(unsigned cpu, unsigned elapsed) {
  cpu_ += cpu;
  elapsed_ += elapsed;
  ++count_;
}

void KyrTopRecPerf::Reset() {
  handle_ = -1;
  cpu_ = elapsed_ = 0;
  count_ = 0;
  running_ = false;
}

void KyrTopRecPerf::GetResults(unsigned& cpu, unsigned& elapsed, int& count) {
  Stop();
  cpu = cpu_;
  elapsed = elapsed_;
  count = count_;
  Reset();
}

void KyrTopRecPerf::Print() const {
  std::printf("Tps Cpu [ms] = %u Tps Ela [ms] = %u Nb appel = %d\n", cpu_, elapsed_, count_);
}

int KyrTopRecPerf::WriteResults(unsigned total) {
  Stop();
  if (total == 0) {
    std::printf("\n KyrTopRecPerf : Tps total nul, appel a WriteResults \n");
    Print();
    return -1;
  }
  if (cpu_ > total) {
    std::printf("\n KyrTopRecPerf : Tps total < Tps courant,  appel a WriteResults\n");
    Print();
    return -1;
  }
  const int percent = static_cast<int>(cpu_ * 100u / total);
  int spaces = 7;
  // Each bound reached takes one blank from the padding: 1234 gets 4 blanks before its 4 digits, 5
  // gets 7 before its one, so values of up to seven digits fill 8 columns.
  for (unsigned bound : {10u, 100u, 1000u, 10000u, 100000u, 1000000u})
    if (cpu_ >= bound) --spaces;
  std::printf("Tps Cpu = %*s%u%s%d %%\n", spaces, "", cpu_, percent < 10 ? " soit    " : " soit   ",
              percent);
  return percent;
}

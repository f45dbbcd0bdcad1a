#pragma once

#include <chrono>
#include <ctime>

/// A phase timer of the extrusion recognition operators in perf mode: it sums the processor and
/// elapsed times (milliseconds) of the intervals between Start and Stop and counts them. The
/// counter is the process clock and the steady clock of the language run-time; the handle is -1
/// while no interval was started since the last Reset.
///
/// Reports go to the standard output.
class KyrTopRecPerf {
 public:
  KyrTopRecPerf() = default;
  virtual ~KyrTopRecPerf() = default;

  /// Starts an interval (takes the counter on first use); nothing while running.
  void Start();
  /// Ends the running interval and adds its times; nothing when not running.
  void Stop();
  /// Releases the counter and zeroes the sums and the count.
  void Reset();
  /// Stops, gives the processor time, the elapsed time and the count, then resets.
  void GetResults(unsigned& cpu, unsigned& elapsed, int& count);
  /// Writes "Tps Cpu [ms] = " cpu " Tps Ela [ms] = " elapsed " Nb appel = " count "\n".
  void Print() const;
  /// Stops, then writes this timer's share of the total processor time `total` (ms) and
  /// answers it as an integer percentage; -1 (with the Print line) for a total of 0 or a total
  /// below this timer's time.
  int WriteResults(unsigned total);

  unsigned GetCpu() const { return cpu_; }
  unsigned GetElapsed() const { return elapsed_; }
  int GetCount() const { return count_; }
  bool IsRunning() const { return running_; }
  /// Adds `cpu` and `elapsed` milliseconds as one measured interval (for the reports' tests and
  /// for phases measured elsewhere).
  void AddInterval(unsigned cpu, unsigned elapsed);

 private:
  int handle_ = -1;
  unsigned cpu_ = 0;
  unsigned elapsed_ = 0;
  int count_ = 0;
  bool running_ = false;
  std::clock_t cpuStart_ = 0;
  std::chrono::steady_clock::time_point wallStart_{};
};

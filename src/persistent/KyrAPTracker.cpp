#include "KyrAPTracker.h"

#include <chrono>
#include <vector>

#include "KyrVqSwitch.h"

namespace {
int gLevel = 0;
std::vector<const char*>* gMeasures = nullptr;  // depth + 1 entries, made on first use

// The steady clock stands for the processor performance counter: its frequency in ticks per
// second is the inverse of its period.
double CounterTicksPerMillisecond() {
  using Period = std::chrono::steady_clock::period;
  const double frequency = static_cast<double>(Period::den) / static_cast<double>(Period::num);
  return frequency / 1000.0;
}

int ReadMultiRun();
}  // namespace

// Defined in this order: the multi-run initialiser reads the activation, the depth and the clock
// resolution through KyrAPTStart, so they come first.
int KyrAPTracker::_Global = KyrVqSwitch::IntegerWithDefault(0, "KyrGMAPT_Global");
int KyrAPTracker::_Activation = KyrVqSwitch::IntegerWithDefault(0, "KyrGMAPT_Activation");
int KyrAPTracker::_Console = KyrVqSwitch::IntegerWithDefault(0, "KyrGMAPT_Console");
int KyrAPTracker::_Depth = KyrVqSwitch::IntegerWithDefault(2, "KyrGMAPT_Depth");
int KyrAPTracker::_OrxReplay = KyrVqSwitch::IntegerWithDefault(0, "KyrGMAPT_OrxReplay");
double KyrAPTracker::_ClockResolution = CounterTicksPerMillisecond();
int KyrAPTracker::_NbRuns = 0;
int KyrAPTracker::_MultiRun = ReadMultiRun();

namespace {
int ReadMultiRun() {
  const int on = KyrVqSwitch::FlagWithDefault(0, "KyrGMAPT_Activation_MultiRun");
  if (on) {
    KyrAPTracker::_Activation = 1;
    KyrAPTracker::_NbRuns = KyrVqSwitch::IntegerWithDefault(1, "KyrOrxReplay_NbRuns");
    if (KyrAPTracker::_NbRuns > 0) KyrAPTStart("MultiRunStart");
  }
  return on;
}
}  // namespace

void KyrAPTStart(const char* name) {
  ++gLevel;
  if (!KyrAPTracker::_Activation || gLevel > KyrAPTracker::_Depth) return;
  if (!gMeasures)
    gMeasures = new std::vector<const char*>(static_cast<std::size_t>(KyrAPTracker::_Depth) + 1);
  (*gMeasures)[static_cast<std::size_t>(gLevel)] = name;
}

int KyrAPTracker::CurrentLevel() { return gLevel; }

const char* KyrAPTracker::MeasureAt(int level) {
  if (!gMeasures || level < 0 || level >= static_cast<int>(gMeasures->size())) return nullptr;
  return (*gMeasures)[static_cast<std::size_t>(level)];
}

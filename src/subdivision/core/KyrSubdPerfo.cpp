#include "KyrSubdPerfo.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "KyrOrxOutput.h"
#include "KyrVqSwitch.h"

namespace {
using KyrSubdPerfoHooks::Time;

constexpr int kMaxSteps = 100;
constexpr int kMeasures = 100;
constexpr int kMaxIndentation = 131;

struct Step {
  Time start;
  const char* name;
};

struct Measure {
  Time start;
  long long seconds;
  long long milliseconds;
  const char* name;
  int stops;
};

int ReadPerfOnAtLoad() {
  const int on = KyrVqSwitch::ProcessFlag("KyrSubdPerfOn");
  if (on) KyrOrxOutput::GetErr() << "KyrSUBD PERF ON!!!" << KyrOrxEndl;
  return on;
}

const int kPerfOnAtLoad = ReadPerfOnAtLoad();
int forcedOn = -1;

Time WallClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  return Time{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000)};
}

KyrSubdPerfoHooks::Clock theClock = nullptr;
Step steps[kMaxSteps];
int depth = 0;  // open steps, including those past the stack's room
Measure measures[kMeasures];

Time Now() { return theClock ? theClock() : WallClock(); }

bool ValidIndex(int index) { return index >= 0 && index < kMeasures; }
}  // namespace

bool KyrSubdPerfoIsOn() { return forcedOn >= 0 ? forcedOn != 0 : kPerfOnAtLoad != 0; }

void KyrSubdPerfoMeasureStart(const char* name) {
  if (!KyrSubdPerfoIsOn()) return;
  if (depth < kMaxSteps) steps[depth] = Step{Now(), name};
  ++depth;
}

void KyrSubdPerfoMeasureStop() {
  if (!KyrSubdPerfoIsOn() || depth == 0) return;
  --depth;
  if (depth >= kMaxSteps) return;
  const Step& step = steps[depth];
  const Time now = Now();
  const long elapsed =
      (now.seconds - step.start.seconds) * 1000 + now.milliseconds - step.start.milliseconds;
  const float seconds = static_cast<float>(elapsed) / 1000.0f;
  char time[64];
  std::snprintf(time, sizeof time, "%07.3f   ", seconds);
  KyrOrxOutput::GetOut().Printf("%-30s - %s\n", step.name ? step.name : "", time);
}

void KyrSubdPerfoCumulMeasureInit(int index, const char* name) {
  if (!KyrSubdPerfoIsOn() || !ValidIndex(index)) return;
  measures[index] = Measure{Time{0, 0}, 0, 0, name, 0};
}

void KyrSubdPerfoCumulMeasureStart(int index) {
  if (!KyrSubdPerfoIsOn() || !ValidIndex(index)) return;
  measures[index].start = Now();
}

void KyrSubdPerfoCumulMeasureStop(int index) {
  if (!KyrSubdPerfoIsOn() || !ValidIndex(index)) return;
  Measure& measure = measures[index];
  const Time now = Now();
  measure.seconds += now.seconds - measure.start.seconds;
  measure.milliseconds += now.milliseconds - measure.start.milliseconds;
  ++measure.stops;
}

void KyrSubdPerfoCumulMeasureFinish(int level, int index) {
  if (!KyrSubdPerfoIsOn() || !ValidIndex(index)) return;
  const Measure& measure = measures[index];
  int blanks = 2 * level;
  if (blanks < 0) blanks = 0;
  if (blanks > kMaxIndentation) blanks = kMaxIndentation;
  char indentation[kMaxIndentation + 1];
  std::memset(indentation, ' ', static_cast<std::size_t>(blanks));
  indentation[blanks] = '\0';
  const long long total = measure.seconds * 1000 + measure.milliseconds;
  const float seconds = static_cast<float>(total) / 1000.0f;
  char time[64];
  std::snprintf(time, sizeof time, "%07.3f [%6d]", seconds, measure.stops);
  KyrOrxOutput::GetOut().Printf("%s. %-30s - %s\n", indentation, measure.name ? measure.name : "",
                                time);
}

namespace KyrSubdPerfoHooks {
void ForceOn(int on) { forcedOn = on < 0 ? -1 : (on != 0); }

void SetClock(Clock newClock) { theClock = newClock; }

void Reset() {
  depth = 0;
  for (Measure& measure : measures) measure = Measure{Time{0, 0}, 0, 0, nullptr, 0};
}
}  // namespace KyrSubdPerfoHooks

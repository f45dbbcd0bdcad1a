/*
 * Keeps a process-wide trace level and the origin of the last update behind one mutex, and prints
 * configurations when the level is above 1. Each accessor holds the lock just for its own read or
 * write, so a level changed while a trace is being written takes effect from the next call.
 */
#include "KyrOrxVersionningTraces.h"

#include <mutex>
#include <sstream>
#include <string_view>

#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"

namespace {
// The versioning-trace level and the origin of the last configuration update (operators on
// other threads update too, hence the lock).
struct VersionningState {
  std::mutex lock;
  int traces = 0;
  std::string lastOrigin;
};

VersionningState& TheVersionningState() {
  static VersionningState* state = new VersionningState;  // outlives every static reader
  return *state;
}
}  // namespace

int KyrOrxVersionningTraces() {
  VersionningState& state = TheVersionningState();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.traces;
}

void KyrOrxTraceConfiguration(const char* text, const KyrSoftwareConfiguration* configuration) {
  // The getter takes and releases the lock itself: the mutex is not recursive, so holding it here
  // would deadlock, and the output below runs unlocked.
  if (KyrOrxVersionningTraces() <= 1) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << text << KyrOrxEndl;
  if (!configuration) return;
  std::ostringstream dump;
  configuration->Dump(dump);
  out << std::string_view(dump.str());
  out.Flush();
}

void KyrOrxUpdateConfiguration(KyrSoftwareConfiguration*, const char* origin) {
  VersionningState& state = TheVersionningState();
  std::lock_guard<std::mutex> hold(state.lock);
  state.lastOrigin = origin ? origin : "";
}

namespace KyrOrxVersionningTraceHooks {
void SetTraces(int level) {
  VersionningState& state = TheVersionningState();
  std::lock_guard<std::mutex> hold(state.lock);
  state.traces = level;
}

std::string LastUpdateOrigin() {
  VersionningState& state = TheVersionningState();
  std::lock_guard<std::mutex> hold(state.lock);
  // The returned string is a copy made under the lock, so a later update cannot change it.
  return state.lastOrigin;
}

void ForgetUpdates() {
  VersionningState& state = TheVersionningState();
  std::lock_guard<std::mutex> hold(state.lock);
  state.lastOrigin.clear();
}
}  // namespace KyrOrxVersionningTraceHooks

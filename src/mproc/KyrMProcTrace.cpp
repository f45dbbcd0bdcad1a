/*
 * Hands out the standard trace output or, once silenced, a per-thread sink whose text is cleared
 * on each call to Out.
 */
#include "KyrMProcTrace.h"

#include <atomic>

#include "KyrOrxOutput.h"

namespace {
std::atomic<bool> gSilenced{false};
}  // namespace

namespace KyrMProcTrace {

KyrOrxOutput& Out() {
  if (!gSilenced) return KyrOrxOutput::GetOut();
  thread_local KyrOrxOutput sink;
  sink.ClearText();
  return sink;
}

bool IsSilenced() { return gSilenced; }
void Silence() { gSilenced = true; }
void Restore() { gSilenced = false; }

}  // namespace KyrMProcTrace

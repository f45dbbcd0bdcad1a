/*
 * Keeps the process-wide debug mode in an atomic, so threads may set and read it concurrently.
 */
#include "KyrOrxActivateDebug.h"

#include <atomic>

namespace {
std::atomic<int> debugMode{0};
}  // namespace

void KyrOrxActivateDebug::SetDebugMode(int mode) { debugMode = mode; }
int KyrOrxActivateDebug::GetDebugMode() { return debugMode; }

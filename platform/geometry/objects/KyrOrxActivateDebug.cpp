/*
 * Keeps the debug mode in one atomic integer shared by all objects, and passes the text of check
 * points on to the counted check point.
 */
#include "KyrOrxActivateDebug.h"

#include <atomic>

#include "KyrOrxDebugCheckPoint.h"

namespace {
std::atomic<int> debugMode{0};
}  // namespace

KyrOrxActivateDebug::~KyrOrxActivateDebug() {
  if (switchOffOnDelete_) SetDebugMode(0);
}

void KyrOrxActivateDebug::CheckPoint(const char* text, const char*) { KyrOrxDebugCheckPoint(text); }

void KyrOrxActivateDebug::SetDebugMode(int mode) { debugMode = mode; }
int KyrOrxActivateDebug::GetDebugMode() { return debugMode; }

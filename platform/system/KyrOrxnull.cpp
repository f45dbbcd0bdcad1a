/*
 * Counts the null reports and, when switched on, throws each one.
 */
#include "KyrOrxnull.h"

namespace {
long gCount = 0;
bool gThrow = false;
}  // namespace

void KyrOrxnull() { KyrOrxnull(nullptr, 0); }

void KyrOrxnull(const char* sourceName, int line) {
  // Counted before the throw, so that Count() includes thrown reports too.
  ++gCount;
  if (gThrow) throw KyrOrxNullReported{sourceName, line};
}

namespace KyrOrxnullHooks {
long Count() { return gCount; }
void Reset() { gCount = 0; }
void SetThrowOnReport(bool on) { gThrow = on; }
bool ThrowOnReport() { return gThrow; }
}  // namespace KyrOrxnullHooks

/*
 * Counts hook calls in one process-wide number that lasts until Reset zeroes it.
 */
#include "KyrOrxErrorHook.h"

namespace {
long gCount = 0;
}  // namespace

void kyrorxerror() { ++gCount; }

namespace KyrOrxErrorHooks {
long Count() { return gCount; }
void Reset() { gCount = 0; }
}  // namespace KyrOrxErrorHooks

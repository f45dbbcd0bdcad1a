/*
 * Keeps the request in one process-wide atomic flag, which threads can set and read concurrently.
 */
#include "KyrOrxSafeIPR.h"

#include <atomic>

namespace {
std::atomic<bool> gForced{false};
}  // namespace

void kyrorxforcesafeIPR(int, int on) { gForced = on != 0; }

bool KyrOrxIsSafeIPRForced() { return gForced; }

void KyrOrxResetSafeIPR() { gForced = false; }

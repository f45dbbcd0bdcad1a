/*
 * Holds one process-wide counter whose increase makes each KyrReadOnce value read earlier stale.
 */
#include "KyrReadOnce.h"

namespace {
std::atomic<unsigned> generation{0};
}  // namespace

void KyrReadOnceHooks::ForgetAll() { generation.fetch_add(1, std::memory_order_acq_rel); }

unsigned KyrReadOnceHooks::Generation() { return generation.load(std::memory_order_acquire); }

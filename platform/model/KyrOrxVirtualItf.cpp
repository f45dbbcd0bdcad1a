/*
 * Counts live interface objects and makes a planned number of allocations fail. Both forms of new
 * consult the failure counter before reaching the heap, so a planned failure leaves the live count
 * unchanged.
 */
#include "KyrOrxVirtualItf.h"

#include <atomic>

namespace {
std::atomic<long> sLive{0};
std::atomic<int> sFailures{0};

// Consumes one planned failure; true when this allocation is to fail.
bool MustFail() {
  int left = sFailures.load();
  // A failed exchange reloads left, so concurrent allocations each consume a different failure and
  // the counter stops at zero: with 1 left, just one of two threads gets true.
  while (left > 0)
    if (sFailures.compare_exchange_weak(left, left - 1)) return true;
  return false;
}
}  // namespace

KyrOrxVirtualItf::~KyrOrxVirtualItf() = default;

void* KyrOrxVirtualItf::operator new(std::size_t size) {
  if (MustFail()) throw std::bad_alloc();
  void* p = ::operator new(size);
  ++sLive;
  return p;
}

void* KyrOrxVirtualItf::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (MustFail()) return nullptr;
  void* p = ::operator new(size, std::nothrow);
  if (p) ++sLive;
  return p;
}

void KyrOrxVirtualItf::operator delete(void* p) {
  if (!p) return;
  --sLive;
  ::operator delete(p);
}

void KyrOrxVirtualItf::operator delete(void* p, const std::nothrow_t&) noexcept {
  if (!p) return;
  --sLive;
  ::operator delete(p);
}

long KyrOrxVirtualItf::LiveCount() { return sLive.load(); }

void KyrOrxVirtualItf::FailNextAllocations(int count) { sFailures = count > 0 ? count : 0; }

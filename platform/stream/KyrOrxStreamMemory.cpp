/*
 * Hands out raw byte buffers, placing large ones on 2 MiB boundaries and asking the kernel for
 * large pages there. Both allocation paths are released by std::free.
 */
#include "KyrOrxStreamMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
}  // namespace

void KyrOrxStreamMemory::AdviseLargePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
  if (!data || size < kLargeBuffer) return;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // Rounds the start up and the end down so the advice stays inside the buffer: 1 MiB to 6 MiB
  // becomes 2 MiB to 6 MiB.
  const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (start + size) & ~(kLargePage - 1);
  if (last <= first) return;
  // A refusal leaves the buffer in pages of the smallest size, as it was.
  (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

uint8_t* KyrOrxStreamMemory::Allocate(std::size_t size) {
  if (size == 0) size = 1;
  void* data = nullptr;
  if (size >= kLargeBuffer) {
    // aligned_alloc expects a multiple of the alignment, so 5 MiB becomes 6 MiB.
    const std::size_t rounded = (size + kLargePage - 1) & ~(kLargePage - 1);
    data = std::aligned_alloc(kLargePage, rounded);
    if (data) AdviseLargePages(data, rounded);
  } else {
    data = std::malloc(size);
  }
  if (!data) throw std::bad_alloc();
  return static_cast<uint8_t*>(data);
}

void KyrOrxStreamMemory::Free(uint8_t* data) { std::free(data); }

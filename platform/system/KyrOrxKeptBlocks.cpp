#include "KyrOrxKeptBlocks.h"

#include <algorithm>
#include <cstdlib>

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif
// Heap blocks are sized in steps of 16 bytes, with 8 bytes of header; the smallest is 32 bytes.
constexpr std::size_t kStep = 16;
constexpr std::size_t kHeader = 8;
constexpr std::size_t kSmallestBlock = 32;
// Blocks of up to kKeptSizes steps are kept (objects up to 1,016 bytes).
constexpr std::size_t kKeptSizes = 64;
constexpr long kKeptBytesPerThread = 4L << 20;

struct KeptBlock {
  KeptBlock* next;
};

// The blocks a thread keeps, by size in steps; trivially destructible, so that it may be used
// until the thread's storage goes, after the closer below let its blocks go.
struct KeptBlocks {
  KeptBlock* heads[kKeptSizes];
  long bytes;
  bool closerMade;
  bool closed;
};
__attribute__((tls_model("initial-exec"))) thread_local KeptBlocks tKept;

// The size step of the heap block that holds `size` bytes.
std::size_t StepOfRequest(std::size_t size) {
  const std::size_t block = std::max(kSmallestBlock, (size + kHeader + kStep - 1) & ~(kStep - 1));
  return block / kStep;
}

// The largest size step whose requests a heap block of `usable` bytes can hold.
std::size_t StepOfBlock(std::size_t usable) { return (usable + kHeader) / kStep; }

// Gives the kept blocks of the thread back to the heap when the thread ends, and from then on
// lets every block given back go straight to the heap.
struct KeptBlocksCloser {
  ~KeptBlocksCloser() {
    for (KeptBlock*& head : tKept.heads) {
      while (KeptBlock* block = head) {
        head = block->next;
        std::free(block);
      }
    }
    tKept.bytes = 0;
    tKept.closed = true;
  }
};

void MakeCloser() {
  static thread_local KeptBlocksCloser closer;
  (void)closer;
  tKept.closerMade = true;
}
}  // namespace

namespace KyrOrxKeptBlocks {
void* Take(std::size_t size) {
  if (!kKeepBlocks) return nullptr;
  const std::size_t step = StepOfRequest(size);
  if (step >= kKeptSizes) return nullptr;
  KeptBlock* block = tKept.heads[step];
  if (!block) return nullptr;
  tKept.heads[step] = block->next;
  tKept.bytes -= static_cast<long>(step * kStep);
  return block;
}

void KeepOrFree(void* p, std::size_t usable) {
  const std::size_t step = StepOfBlock(usable);
  if (!kKeepBlocks || tKept.closed || step >= kKeptSizes ||
      tKept.bytes + static_cast<long>(step * kStep) > kKeptBytesPerThread) {
    std::free(p);
    return;
  }
  if (!tKept.closerMade) MakeCloser();
  auto* block = static_cast<KeptBlock*>(p);
  block->next = tKept.heads[step];
  tKept.heads[step] = block;
  tKept.bytes += static_cast<long>(step * kStep);
}
}  // namespace KyrOrxKeptBlocks

#include "KyrOrxPool.h"
#include "KyrOrxPoolBytes.h"
#include "KyrOrxPoolFailures.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <map>

const char* const kyrorxPoolTOPO = "kyrorxPoolTOPO";
const char* const kyrorxPoolTEMP = "kyrorxPoolTEMP";

// Objects come from the heap. The heap lays the objects of a factory out in the order they were
// made, cells and their geometry side by side, which is the order in which writing and discarding
// walk them. Slabs of one class each (one free list per class) were measured slower: the walks
// then run over one stream of pages per class (reading and discarding a large model 30 to 60%
// slower, writing no faster).
//
// A block given back is kept, per size of heap block and per thread, for the next object of that
// size the thread makes (last given back, first taken, as the heap's own per-thread lists do,
// so that objects made after others were dropped take the same places): an operator makes and
// drops engine objects by the hundred thousand, and the heap's lists hold only a few blocks of
// each size before they sort blocks into bins, which costs several times a kept block. Each
// thread keeps at most kKeptBytesPerThread bytes; past them, blocks go back to the heap, and the
// blocks a thread keeps go back when it ends. Under the address sanitizer nothing is kept, so
// that a use of a dropped object is still caught.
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

// A kept block of the step of `size`, null when the thread keeps none.
void* TakeKept(std::size_t size) {
  if (!kKeepBlocks) return nullptr;
  const std::size_t step = StepOfRequest(size);
  if (step >= kKeptSizes) return nullptr;
  KeptBlock* block = tKept.heads[step];
  if (!block) return nullptr;
  tKept.heads[step] = block->next;
  tKept.bytes -= static_cast<long>(step * kStep);
  return block;
}

// Keeps the heap block `p` of `usable` bytes, or gives it back to the heap.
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

struct Pools {
  std::map<std::string, KyrOrxNewMetaBloc*> byName;
  std::map<std::string, long> liveByFamily;
  int failNext = 0;
  std::string failName;  // the class whose `failNamed` allocations after `failSkip` answer null
  int failNamed = 0;
  int failSkip = 0;
  long liveBytes = 0;  // heap bytes held by pooled objects (as the heap counts them)
};

Pools& ThePools() {
  static Pools* pools = new Pools;  // pools outlive every object of the library
  return *pools;
}

KyrOrxNewMetaBloc* Find(const char* poolName) {
  auto& m = ThePools().byName;
  auto it = m.find(poolName ? poolName : "");
  return it == m.end() ? nullptr : it->second;
}
}  // namespace

void* kyrorxnew(KyrOrxNewMetaBloc*& handle, std::size_t size, int blockCount, const char* poolName,
                const char* family, KyrYbnMEM*) {
  Pools& pools = ThePools();
  if (!handle) {
    handle = Find(poolName);
    if (!handle) {
      handle = new KyrOrxNewMetaBloc{poolName ? poolName : "", family ? family : "", blockCount};
      // The family's count lives in a map node, which stays where it is.
      handle->familyLive = &pools.liveByFamily[handle->family];
      pools.byName[handle->name] = handle;
    }
  }
  if (pools.failNext > 0) {
    --pools.failNext;
    return nullptr;
  }
  if (pools.failNamed > 0 && handle->name == pools.failName) {
    if (pools.failSkip > 0) {
      --pools.failSkip;
    } else {
      --pools.failNamed;
      return nullptr;
    }
  }
  void* p = TakeKept(size);
  if (!p) p = std::malloc(size ? size : 1);
  if (!p) return nullptr;
  ++handle->live;
  ++handle->total;
  ++*handle->familyLive;
  pools.liveBytes += static_cast<long>(malloc_usable_size(p));
  return p;
}

void kyrorxdel(KyrOrxNewMetaBloc*& handle, const char* poolName, void* p) {
  if (!p) return;
  if (!handle) handle = Find(poolName);
  if (handle) {
    --handle->live;
    --*handle->familyLive;
  }
  const std::size_t usable = malloc_usable_size(p);
  ThePools().liveBytes -= static_cast<long>(usable);
  KeepOrFree(p, usable);
}

namespace KyrOrxPoolStats {
long Live(const char* poolName) {
  KyrOrxNewMetaBloc* b = Find(poolName);
  return b ? b->live : 0;
}
long Total(const char* poolName) {
  KyrOrxNewMetaBloc* b = Find(poolName);
  return b ? b->total : 0;
}
long LiveInFamily(const char* family) {
  auto& m = ThePools().liveByFamily;
  auto it = m.find(family ? family : "");
  return it == m.end() ? 0 : it->second;
}
int BlockCount(const char* poolName) {
  KyrOrxNewMetaBloc* b = Find(poolName);
  return b ? b->blockCount : 0;
}
std::string Family(const char* poolName) {
  KyrOrxNewMetaBloc* b = Find(poolName);
  return b ? b->family : std::string();
}
long LiveBytes() { return ThePools().liveBytes; }
void FailNextAllocations(int n) { ThePools().failNext = n < 0 ? 0 : n; }
void FailNextAllocationsOf(const char* poolName, int n) { FailAllocationsOfAfter(poolName, 0, n); }
void FailAllocationsOfAfter(const char* poolName, int after, int n) {
  ThePools().failName = poolName ? poolName : "";
  ThePools().failNamed = n < 0 ? 0 : n;
  ThePools().failSkip = after < 0 || n <= 0 ? 0 : after;
}
}  // namespace KyrOrxPoolStats

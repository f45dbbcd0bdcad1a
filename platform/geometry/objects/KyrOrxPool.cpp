#include "KyrOrxPool.h"
#include "KyrOrxPoolBytes.h"
#include "KyrOrxPoolFailures.h"
#include "KyrOrxKeptBlocks.h"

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
// slower, writing no faster). A block given back is kept for the next object of its size the
// thread makes (KyrOrxKeptBlocks).
namespace {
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
  void* p = KyrOrxKeptBlocks::Take(size);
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
  KyrOrxKeptBlocks::KeepOrFree(p, usable);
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

#include "KyrOrxArrayPtrs.h"

#include <new>

#include "KyrError.h"

namespace {
long sLiveBlocks = 0;
long sLiveSlots = 0;
}  // namespace

void** KyrOrxArrayPtrsNew(unsigned count) {
  if (count == 0) return nullptr;
  void** block = new (std::nothrow) void*[count]();
  if (!block) KYR_THROW(KyrOrxNoMoreMemory());
  ++sLiveBlocks;
  sLiveSlots += count;
  return block;
}

void KyrOrxArrayPtrsDel(void** block, unsigned count) {
  if (!block) return;
  --sLiveBlocks;
  sLiveSlots -= count;
  delete[] block;
}

namespace KyrOrxArrayPtrsHooks {
long LiveBlocks() { return sLiveBlocks; }
long LiveSlots() { return sLiveSlots; }
}  // namespace KyrOrxArrayPtrsHooks

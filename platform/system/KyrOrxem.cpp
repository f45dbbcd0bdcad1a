/*
 * Books zeroed blocks with calloc and counts those not yet given back.
 */
#include "KyrOrxem.h"

#include <cstdlib>

#include "KyrError.h"

namespace {
long sLiveBlocks = 0;
}  // namespace

void* KyrOrxemBook(std::size_t size, int) {
  // calloc may answer null for size 0, which would pass for a failed booking.
  void* block = std::calloc(size == 0 ? 1 : size, 1);
  if (!block) KYR_THROW(KyrOrxNoMoreMemory());
  ++sLiveBlocks;
  return block;
}

void KyrOrxemClear(void* block) {
  if (!block) return;
  --sLiveBlocks;
  std::free(block);
}

namespace KyrOrxemHooks {
long LiveBlocks() { return sLiveBlocks; }
}  // namespace KyrOrxemHooks

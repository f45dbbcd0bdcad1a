#pragma once

#include <cstddef>

/// The scratch allocator: `KyrOrxemBook` books a zeroed block of `size` bytes for a short-lived
/// work area, tagged with `poolCode` (the pool family asking, kept for the accounting only);
/// `KyrOrxemClear` gives it back. A size of 0 books a block of one byte; a failed booking throws
/// KyrOrxNoMoreMemory.
void* KyrOrxemBook(std::size_t size, int poolCode);
/// Gives back a block booked by KyrOrxemBook (null does nothing).
void KyrOrxemClear(void* block);

/// Test hooks of the scratch allocator.
namespace KyrOrxemHooks {
/// Number of blocks booked and not given back.
long LiveBlocks();
}  // namespace KyrOrxemHooks

#pragma once

/// The compact block allocator: a block of `count` pointer-sized (64-bit) slots, all null. A
/// block is given back with KyrOrxArrayPtrsDel and the same count. A count of 0 answers null;
/// a failed allocation throws KyrOrxNoMoreMemory.
void** KyrOrxArrayPtrsNew(unsigned count);
/// Gives back `block` (null does nothing). `count` must be the count it was made with.
void KyrOrxArrayPtrsDel(void** block, unsigned count);

/// Test hooks of the block allocator.
namespace KyrOrxArrayPtrsHooks {
/// Number of blocks made and not yet given back.
long LiveBlocks();
/// Number of slots in those blocks.
long LiveSlots();
}  // namespace KyrOrxArrayPtrsHooks

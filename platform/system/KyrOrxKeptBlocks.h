#pragma once

#include <cstddef>

/// Heap blocks given back and kept, per size of heap block and per thread, for the next object
/// of that size the thread makes (last given back, first taken, as the heap's own per-thread
/// lists do, so that objects made after others were dropped take the same places). An operator
/// makes and drops engine objects by the hundred thousand, and the heap's lists hold only a few
/// blocks of each size before they sort blocks into bins, which costs several times a kept
/// block. Each thread keeps at most a few megabytes; past them, blocks go back to the heap, and
/// the blocks a thread keeps go back when it ends. Under the address sanitizer nothing is kept,
/// so that a use of a dropped object is still caught.
///
/// The blocks are the heap's own (std::malloc): a block taken here is given back with
/// KeepOrFree, or with std::free.
namespace KyrOrxKeptBlocks {
/// A kept block that holds `size` bytes, null when the thread keeps none of its size.
void* Take(std::size_t size);
/// Keeps the heap block `p` of `usable` bytes (as malloc_usable_size counts them), or gives it
/// back to the heap.
void KeepOrFree(void* p, std::size_t usable);
}  // namespace KyrOrxKeptBlocks

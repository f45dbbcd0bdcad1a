#pragma once

// The memory held by pooled objects, for programs that count the heap themselves (kept apart
// from KyrOrxPool.h, which every model class includes).
namespace KyrOrxPoolStats {
/// Heap bytes now held by objects of every pool (each block as the heap counts it, its usable
/// size): what a program that counts `operator new` must add to see all the memory in use.
long LiveBytes();
}  // namespace KyrOrxPoolStats

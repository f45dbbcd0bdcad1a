#pragma once

// A finer test hook of the pools (kept apart from KyrOrxPool.h, which every model class
// includes).
namespace KyrOrxPoolStats {
/// Once `after` more allocations of the class `poolName` have been made as usual, its next `n`
/// allocations answer null (the other classes allocate as usual). It replaces the count that
/// FailNextAllocationsOf set; FailNextAllocationsOf (nullptr, 0) ends it.
void FailAllocationsOfAfter(const char* poolName, int after, int n);
}  // namespace KyrOrxPoolStats

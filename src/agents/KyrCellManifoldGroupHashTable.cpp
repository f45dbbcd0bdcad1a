/*
 * Supplies the fixed type identifier that the group hash table answers through GetType.
 */
#include "KyrCellManifoldGroupHashTable.h"

namespace {
constexpr unsigned kCellManifoldGroupType = 0x1620004u;
}  // namespace

unsigned KyrCellManifoldGroupHashTable::GetType() const { return kCellManifoldGroupType; }

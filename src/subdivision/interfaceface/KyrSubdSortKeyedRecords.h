#pragma once

#include <cstdint>

/// A record of the sorts that the 3D decomposition graphs ask for: a key and the value carried
/// along with it.
struct KyrSubdKeyedRecord {
  int32_t Key;
  int64_t Value;
};

/// Sorts the `count` records of `records` in place by ascending key; records of equal key keep
/// no guaranteed order. Fewer than two records stay as they are; a null array with records to
/// sort, or a negative count, raises the engine internal error 0x2000d.
void KyrSubdSortKeyedRecords(KyrSubdKeyedRecord* records, int count);

#pragma once

class KyrPairCacheTable;
class KyrProjectionResultList;

/// A cache from an ordered pair of object pointers (an edge and a face, say) to one stored
/// pointer (the projection results of that pair), so that a result computed once for a pair is
/// found again. The holder is one pointer to the table, null while the cache is not made; the
/// owner of the cache decides what the stored pointers are. The pairs (a, b) and (b, a) are
/// different entries. Records are kept in insertion order.
using KyrPairCacheHolder = KyrPairCacheTable*;

/// Makes the table of `holder` sized for about `size` pairs (a table already made is kept).
void MakePairCache(KyrPairCacheHolder& holder, int size);
/// Stores `value` for the pair (`first`, `second`) and answers the record's position (from 1,
/// in insertion order). A pair already present keeps its first value (the new one is dropped)
/// and answers its position. A null key or a missing table is a null report and answers 0.
int InsertPair(KyrPairCacheHolder& holder, void* first, void* second, void* value);
/// True and the stored pointer in `value` when the pair is present; false (and `value` null)
/// otherwise. A null key or a missing table is a null report and answers false.
bool FindPair(KyrPairCacheHolder& holder, void* first, void* second, void*& value);
/// Frees every record and the table and sets `holder` to null; the stored pointers are not
/// touched.
void ClearPairCache(KyrPairCacheHolder& holder);
/// The same, and each stored pointer is a projection-result list that is reset and freed
/// (KyrProjectionResultListReset) first.
void ClearPairCacheWithResults(KyrPairCacheHolder& holder);

/// The cache's lookup under the name the projection of edges on faces uses: FindPair.
bool KyrProjectionPairCacheLocate(KyrPairCacheHolder& cache, void* first, void* second,
                                  void*& value);
/// The cache's insertion under the name the projection of edges on faces uses: InsertPair.
int KyrProjectionPairCacheInsert(KyrPairCacheHolder& cache, void* first, void* second, void* value);

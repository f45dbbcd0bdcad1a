#pragma once

#include "KyrAssocSetsTable.h"
#include "KyrOrxHashTable.h"

/// A table from keys to drawers of values (untyped pointers, neither owned): each key owns one
/// drawer, a hash table by pointer identity, made on the first value added under it or on the
/// first request of the drawer (see KyrAssocSetsTable for the keys, AddLink, Remove and
/// RemoveAll).
class HashTableAssocHashTable : public KyrAssocSetsTable<KyrOrxHashTable> {
 public:
  /// An empty table sized for about `initialSize` keys (a hint only).
  explicit HashTableAssocHashTable(int initialSize = 0);
  /// Deletes the drawers; keys and values stay.
  ~HashTableAssocHashTable() override;

  /// The drawer of the key at `position`, made empty when missing; null for a position outside
  /// 0 to Size() - 1 (nothing is made then).
  KyrOrxHashTable* GetDrawer(int position);
  /// The drawer of `key`, made empty when missing; null when the key is absent.
  KyrOrxHashTable* GetDrawer(void* key);
  /// The number of values of `key` (a present key gets its empty drawer), 0 when it is absent.
  int GetNbAssoc(void* key);
};

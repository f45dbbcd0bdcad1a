#pragma once

#include <memory>
#include <unordered_map>

#include "KyrAdaptiveHashTable.h"
#include "KyrOrxHashTable.h"

/// A table from keys to drawers of values (untyped pointers, neither owned): the keys are the
/// entries of the table itself (insertion order, 0-based Get(i), null never a key), and each key
/// owns one drawer, a hash table by pointer identity, made on the first value added under it or
/// on the first request of the drawer. The drawers are deleted with the table or their key.
class HashTableAssocHashTable : public KyrAdaptiveHashTable {
 public:
  /// An empty table sized for about `initialSize` keys (a hint only).
  explicit HashTableAssocHashTable(int initialSize = 0);
  /// Deletes the drawers; keys and values stay.
  ~HashTableAssocHashTable() override;
  HashTableAssocHashTable(const HashTableAssocHashTable&) = delete;
  HashTableAssocHashTable& operator=(const HashTableAssocHashTable&) = delete;

  /// Makes `key` present (at the end of the key order when new) and, when `value` is not null,
  /// inserts it into the key's drawer, made with the size `drawerSize` when missing (a value
  /// already there is not added again). A null key changes nothing.
  void AddLink(void* key, void* value, int drawerSize);
  /// The drawer of the key at `position`, made empty when missing; null for a position outside
  /// 0 to Size() - 1 (nothing is made then).
  KyrOrxHashTable* GetDrawer(int position);
  /// The drawer of `key`, made empty when missing; null when the key is absent.
  KyrOrxHashTable* GetDrawer(void* key);
  /// The number of values of `key` (a present key gets its empty drawer), 0 when it is absent.
  int GetNbAssoc(void* key);

  /// Removes `key` with its drawer. Answers 1 when it was there, 0 otherwise.
  int Remove(void* key);
  /// Removes every key with its drawer.
  void RemoveAll();

 private:
  std::unordered_map<void*, std::unique_ptr<KyrOrxHashTable>> drawers_;
};

#pragma once

#include <memory>
#include <unordered_map>

#include "KyrAdaptiveHashTable.h"

/// A table from keys to sets of values (untyped pointers, neither owned): the keys are the
/// entries of the table itself (insertion order, 0-based Get(i), null never a key), and each key
/// may own one set of values, an adaptive hash table made on the first value added under it.
/// The sets are owned by the table and deleted with it or with their key.
class HashTableAssocTable : public KyrAdaptiveHashTable {
 public:
  /// An empty table sized for about `initialSize` keys (a hint only).
  explicit HashTableAssocTable(int initialSize = 0);
  /// Deletes the sets; keys and values stay.
  ~HashTableAssocTable() override;
  HashTableAssocTable(const HashTableAssocTable&) = delete;
  HashTableAssocTable& operator=(const HashTableAssocTable&) = delete;

  /// Makes `key` present (at the end of the key order when new) and, when `value` is not null,
  /// adds `value` to the key's set, made with the initial size `setSize` when the key has none
  /// (a value already in the set is not added again). A null key changes nothing.
  void AddLink(void* key, void* value, int setSize);
  /// The set of `key`: null when the key is absent or has no value yet.
  KyrAdaptiveHashTable* GetTable(void* key) const;
  /// The set of the key at `position` (0 to Size() - 1): null when that key has no value yet,
  /// or for a position outside the keys.
  KyrAdaptiveHashTable* GetTable(int position) const;
  /// The number of values of `key`, 0 when the key is absent or has no value.
  int GetNbAssoc(void* key) const;
  /// A new table, owned by the caller, that links each value to the keys linked to it, in key
  /// order. The walk over the keys stops at the first key that has no value.
  HashTableAssocTable* CreateComplementary() const;

  /// Removes `key` with its set. Answers 1 when it was there, 0 otherwise.
  int Remove(void* key);
  /// Removes every key with its set.
  void RemoveAll();

 private:
  std::unordered_map<void*, std::unique_ptr<KyrAdaptiveHashTable>> sets_;
};

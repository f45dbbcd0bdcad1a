#pragma once

#include "KyrAdaptiveHashTable.h"
#include "KyrAssocSetsTable.h"
#include "KyrOrxPool.h"

/// A set of values of a HashTableAssocTable: an adaptive hash table taken from its own pool.
class HTAT_InternalTable : public KyrAdaptiveHashTable {
 public:
  KYR_DECLARE_POOL();
  using KyrAdaptiveHashTable::KyrAdaptiveHashTable;
};

/// A table from keys to sets of values (untyped pointers, neither owned): each key may own one
/// set of values, an adaptive hash table made on the first value added under it (see
/// KyrAssocSetsTable for the keys, AddLink, Remove and RemoveAll).
class HashTableAssocTable : public KyrAssocSetsTable<HTAT_InternalTable> {
 public:
  /// An empty table sized for about `initialSize` keys (a hint only).
  explicit HashTableAssocTable(int initialSize = 0);
  /// Deletes the sets; keys and values stay.
  ~HashTableAssocTable() override;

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
};

#pragma once

#include "KyrOrxHashTableWithAssoc.h"

class KyrRawCollint;

/// For each key object (not owned), a list of integers without repeats, in the order added.
/// The table owns its lists and is not copyable.
class HashTableAssocIntList {
 public:
  /// An empty table sized for about `initialSize` keys.
  explicit HashTableAssocIntList(int initialSize = 31);
  /// Deletes every list.
  virtual ~HashTableAssocIntList();
  HashTableAssocIntList(const HashTableAssocIntList&) = delete;
  HashTableAssocIntList& operator=(const HashTableAssocIntList&) = delete;

  /// Appends `value` to the list of `key` unless it is there already; a new key gets a new list.
  /// A null key changes nothing.
  void AddInt(void* key, int value);
  /// The same for each integer of `values`, in order.
  void AddInts(void* key, const KyrRawCollint& values);
  /// Adds every key's integers to `other` with AddInts.
  void AppendTo(HashTableAssocIntList& other) const;
  /// Appends the integers of `key`, in order, to `values` (nothing for an absent key).
  void GetInts(void* key, KyrRawCollint& values) const;
  /// Whether `key` is present.
  bool IsInside(void* key) const;
  /// Number of keys.
  int Size() const { return table_.Size(); }
  /// The key at 0-based `index`, in the order the keys came; null out of range.
  void* GetKey(int index) const { return table_.GetKey(index); }

 private:
  KyrRawCollint* ListOf(void* key) const;

  KyrOrxHashTableWithAssoc table_;
};

#pragma once

#include "KyrTFOHashTableBase.h"

/// A set of pointers to `T` (not owned), in insertion order: the typed face of
/// KyrTFOHashTableBase. Null is never an entry.
template <class T>
class KyrTFOHashTable : public KyrTFOHashTableBase {
 public:
  explicit KyrTFOHashTable(int initialSize = kDefaultSize) : KyrTFOHashTableBase(initialSize) {}
  KyrTFOHashTable(const KyrTFOHashTable& other) = default;
  KyrTFOHashTable& operator=(const KyrTFOHashTable&) = default;

  /// Adds `item` when absent; answers 1 when it was added.
  int Insert(T* item) { return KyrOrxHashTable::Insert(const_cast<void*>(Void(item))); }
  /// Whether `item` is in the set.
  bool Contains(const T* item) const {
    return item && KyrOrxHashTable::Locate(const_cast<void*>(Void(item))) != nullptr;
  }
  /// `item` when present, else null.
  T* Locate(const T* item) const {
    return static_cast<T*>(KyrOrxHashTable::Locate(const_cast<void*>(Void(item))));
  }
  /// Removes `item`; answers 1 when it was there.
  int Remove(const T* item) { return KyrOrxHashTable::Remove(const_cast<void*>(Void(item))); }
  /// The entry at 0-based `index` in insertion order; null out of range.
  T* Get(int index) const { return static_cast<T*>(KyrOrxHashTable::Get(index)); }

 private:
  static const void* Void(const T* item) { return static_cast<const void*>(item); }
};

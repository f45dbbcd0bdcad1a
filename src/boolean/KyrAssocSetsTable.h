#pragma once

#include <memory>
#include <unordered_map>

#include "KyrAdaptiveHashTable.h"

/// The common part of the association tables: the keys are the entries of the table itself
/// (insertion order, 0-based Get(i), null never a key), and each key may own one set of values
/// of type `Set` (a platform hash table of untyped pointers), deleted with the table or its key.
template <class Set>
class KyrAssocSetsTable : public KyrAdaptiveHashTable {
 public:
  /// An empty table sized for about `initialSize` keys (a hint only).
  explicit KyrAssocSetsTable(int initialSize) : KyrAdaptiveHashTable(initialSize) {}
  KyrAssocSetsTable(const KyrAssocSetsTable&) = delete;
  KyrAssocSetsTable& operator=(const KyrAssocSetsTable&) = delete;

  /// Makes `key` present (at the end of the key order when new) and, when `value` is not null,
  /// inserts it into the key's set, made with the size `setSize` when missing (a value already
  /// there is not added again). A null key changes nothing.
  void AddLink(void* key, void* value, int setSize) {
    if (!key) return;
    KyrAdaptiveHashTable::Insert(key);
    if (!value) return;
    std::unique_ptr<Set>& set = sets_[key];
    if (!set) set = std::make_unique<Set>(setSize);
    set->Insert(value);
  }
  /// Removes `key` with its set. Answers 1 when it was there, 0 otherwise.
  int Remove(void* key) {
    sets_.erase(key);
    return KyrAdaptiveHashTable::Remove(key);
  }
  /// Removes every key with its set.
  void RemoveAll() {
    sets_.clear();
    KyrAdaptiveHashTable::RemoveAll();
  }

 protected:
  /// The set of `key`, null when the key is absent or has none; with `make`, a present key
  /// without set gets an empty one.
  Set* FindSet(void* key, bool make) {
    if (!key || !Locate(key)) return nullptr;
    std::unique_ptr<Set>& set = sets_[key];
    if (!set && make) set = std::make_unique<Set>(0);
    return set.get();
  }
  /// The set of `key`, null when the key is absent or has none.
  Set* FindSet(void* key) const {
    if (!key || !Locate(key)) return nullptr;
    const auto found = sets_.find(key);
    return found == sets_.end() ? nullptr : found->second.get();
  }

 private:
  std::unordered_map<void*, std::unique_ptr<Set>> sets_;
};

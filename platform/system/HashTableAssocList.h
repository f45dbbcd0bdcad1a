#pragma once

#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxPointerMap.h"

/// A table from untyped keys to lists of untyped pointers (neither owned), hashed by key address:
/// each key present in the table has one associated list, indexed from 1, which may be empty.
///
/// Order: Get(i) and GetItem(i) walk the keys from 0 to Size()-1. Keys are kept in insertion order
/// until one is removed: Remove() puts the last key in the freed position (ReplaceByLastElement),
/// so that removal takes constant time. The null key is never an entry.
///
/// Duplicates: by default a pointer is appended to a key's list only when it is not there yet;
/// SetDuplicataAutorized(1) lets one pointer be appended several times to the same list.
class HashTableAssocList {
 public:
  /// An empty table sized for about `initialSize` keys (a hint only; any value works, a negative
  /// one counts as 0).
  explicit HashTableAssocList(int initialSize = 31);
  /// Frees the table's own storage; keys and associated pointers are not owned and stay.
  virtual ~HashTableAssocList();
  /// Copies (an independent table with the same keys, lists, order and duplicate switch).
  HashTableAssocList(const HashTableAssocList& other);
  /// Replaces this table's content by a copy of `other`'s.
  HashTableAssocList& operator=(const HashTableAssocList& other);

  /// Makes `key` present (at the end of the key order when it is new) and, when `assoc` is not
  /// null, appends `assoc` to its list (unless it is already there and duplicates are off).
  /// Answers 1 when the table changed, 0 otherwise (null key, or nothing new to add).
  int AddAssoc(void* key, void* assoc);
  /// The list associated with `key`, or null when `key` is absent. The list stays owned by the
  /// table and is valid until the key is removed or the table is emptied.
  KyrListPtrOrxVoid* LocateAssoc(void* key) const;
  /// The same list as LocateAssoc() (the name other callers use).
  KyrListPtrOrxVoid* GetAllAssocElems(void* key) const { return LocateAssoc(key); }
  /// Number of pointers associated with `key`: 0 when `key` is absent or its list is empty.
  int GetNbAssoc(void* key) const;
  /// Answers 1 when `key` is present, 0 otherwise (always 0 for null).
  int IsInside(void* key) const;
  /// Removes `key` with its list. Answers 1 when it was there, 0 otherwise.
  int Remove(void* key);
  /// Removes `assoc` once from the list of `key`. Answers 1 when it was there, 0 otherwise.
  int RemoveAssoc(void* key, void* assoc);
  /// Number of keys.
  int Size() const { return static_cast<int>(keys_.size()); }
  /// The key at 0-based `index`; null when `index` is outside 0..Size()-1.
  void* Get(int index) const;
  /// The key at 0-based `index`; null when `index` is outside 0..Size()-1.
  void* GetItem(int index) const { return Get(index); }
  /// Removes every key and list.
  void RemoveAll() { ResetTables(); }
  /// Sets the duplicate switch: non-zero lets one pointer appear several times in a list.
  void SetDuplicataAutorized(int authorized) { duplicatesAuthorized_ = authorized != 0; }
  /// Answers 1 when duplicates are authorized, 0 otherwise.
  int GetDuplicataAutorized() const { return duplicatesAuthorized_ ? 1 : 0; }

  /// Makes room for about `newSize` keys; keys, lists and order are kept.
  virtual void Reallocate(int newSize);
  /// Empties the table and sizes it for about `size` keys.
  virtual void CreateEmptyTables(int size);
  /// Empties the table, keeping its size.
  virtual void ResetTables();
  /// Removes the key at 0-based `index` by moving the last key (with its list) into its position.
  /// Does nothing when `index` is outside 0..Size()-1.
  virtual void ReplaceByLastElement(int index);

 private:
  struct Entry {
    void* key;
    KyrListPtrOrxVoid* assoc;  // owned
  };
  std::vector<Entry> keys_;
  KyrOrxPointerMap<int> index_;  // key -> its index in keys_
  bool duplicatesAuthorized_ = false;
};

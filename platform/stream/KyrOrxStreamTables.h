#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class KyrOrxObject;

/// Tables of the object stream. Tags: a factory gives its objects the tags 1, 2, 3... in creation
/// order, so the tags a stream meets are mostly dense and index vectors; a tag that does not fit
/// (far above the table's reach) goes to a hash table. The reach of a tag table is twice the
/// number of entries it expects plus a margin: its vector never grows past it, so a few high tags
/// cost a few hash entries, not a long vector. Objects: a hash table with open addressing by the
/// object's address, in one array, so that a lookup touches neither the object nor a node of its
/// own. None of these tables is iterated: no order depends on them.

/// A value (0 or more) for each object, by address.
class KyrOrxStreamObjectTable {
 public:
  /// Empties the table and gives it room for `expected` objects.
  void Reset(std::size_t expected);
  /// Gives the table room for `expected` objects in all.
  void Reserve(std::size_t expected);
  /// The value of `object`, -1 when it has none.
  int32_t Find(const KyrOrxObject* object) const;
  /// Gives `object` (not null) the value `value` (0 or more).
  void Set(const KyrOrxObject* object, int32_t value);
  /// Takes `object` out of the table (nothing when it is not in it).
  void Erase(const KyrOrxObject* object);
  /// Number of objects with a value.
  std::size_t Size() const { return size_; }

 private:
  static constexpr int32_t kEmpty = -1;
  static constexpr int32_t kErased = -2;
  struct Slot {
    const KyrOrxObject* object = nullptr;
    int32_t value = kEmpty;
  };
  // The slot of `object`, or the empty slot where it would go.
  std::size_t Locate(const KyrOrxObject* object) const;
  void Rehash(std::size_t capacity);
  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::size_t size_ = 0;     // objects with a value
  std::size_t used_ = 0;     // slots not empty (values and erased ones)
};

/// A set of tags (positive).
class KyrOrxStreamTagSet {
 public:
  void Reset(std::size_t expected);
  bool Contains(int32_t tag) const;
  /// Inserts `tag`; false when it was in the set already.
  bool Insert(int32_t tag);

 private:
  std::size_t reach_ = 0;
  std::vector<uint8_t> dense_;
  std::unordered_set<int32_t> others_;
};

/// A value (0 or more) for each tag (positive).
class KyrOrxStreamTagMap {
 public:
  void Reset(std::size_t expected);
  /// The value of `tag`, -1 when it has none.
  int64_t Find(int32_t tag) const;
  /// Gives `tag` the value `value` unless it has one; false (nothing changed) when it had one.
  bool Insert(int32_t tag, int64_t value);

 private:
  std::size_t reach_ = 0;
  std::vector<int64_t> dense_;  // -1 for none
  std::unordered_map<int32_t, int64_t> others_;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class KyrOrxContainer;
class KyrOrxObject;

/// Tables of the object stream, made for the tags of a factory: a factory gives its objects the
/// tags 1, 2, 3... in creation order, so the tags of the objects a stream meets are mostly dense
/// and index vectors; what does not fit (a tag far above the table's reach, an object of another
/// container) goes to a hash table. None of them is iterated: no order depends on them.
///
/// The reach of a table is twice the number of entries it expects plus a margin: the vector never
/// grows past it, so a few objects with high tags cost a few hash entries, not a long vector.

/// A value (0 or more, within `Value`) for each object. Objects of the table's home container are
/// found through their tag, which must not change while the object is in the table; the others by
/// address. `Value` is a signed integer type: the table of a stream's tags takes 32-bit values, the
/// table of its reading states one byte per tag.
template <typename Value>
class KyrOrxStreamObjectValues {
 public:
  /// Empties the table and gives it its home container (null: every object by address) and the
  /// number of objects it expects (the home's size, typically).
  void Reset(const KyrOrxContainer* home, std::size_t expected);
  /// The value of `object`, -1 when it has none.
  int32_t Find(const KyrOrxObject* object) const;
  /// Gives `object` the value `value` (0 or more, and within `Value`: others change nothing).
  void Set(const KyrOrxObject* object, int32_t value);
  /// Takes `object` out of the table (nothing when it is not in it).
  void Erase(const KyrOrxObject* object);
  /// Gives the table room at once for the objects of its home with tags up to `highest` (a reader
  /// that knows the tags it is about to restore), when they are within its reach; room only.
  void ReserveTags(int32_t highest);
  /// Number of objects with a value.
  std::size_t Size() const { return size_; }

 private:
  bool IsHome(const KyrOrxObject* object, std::size_t& index) const;
  const KyrOrxContainer* home_ = nullptr;
  std::size_t reach_ = 0;
  std::size_t size_ = 0;
  std::vector<Value> dense_;  // by tag; -1 for none
  std::unordered_map<const KyrOrxObject*, Value> others_;
};

/// The tag (or 0) of each object a stream writes.
using KyrOrxStreamObjectTable = KyrOrxStreamObjectValues<int32_t>;
/// The reading state (a small number) of each object a stream reads.
using KyrOrxStreamObjectStates = KyrOrxStreamObjectValues<int8_t>;

/// A set of tags (positive): a bit per tag where they are dense.
class KyrOrxStreamTagSet {
 public:
  void Reset(std::size_t expected);
  bool Contains(int32_t tag) const;
  /// Inserts `tag`; false when it was in the set already.
  bool Insert(int32_t tag);

 private:
  std::size_t reach_ = 0;
  std::vector<uint64_t> dense_;  // bit (tag % 64) of word (tag / 64)
  std::unordered_set<int32_t> others_;
};

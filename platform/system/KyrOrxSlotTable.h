#pragma once

#include <utility>
#include <vector>

#include "KyrOrxPointerMap.h"
#include "KyrOrxSlotOrder.h"

/// The key of an entry of a KyrOrxSlotTable: the pointer itself for a set, the first of the pair
/// for a table of associations. A removed entry (a value-initialised one) has the null key.
namespace KyrOrxSlotTableKey {
inline void* Of(void* entry) { return entry; }
inline void* Of(const std::pair<void*, void*>& entry) { return entry.first; }
}  // namespace KyrOrxSlotTableKey

/// The storage of the ordered hash tables (KyrOrxHashTable, KyrOrxHashTableWithAssoc): the
/// entries in an array of slots in insertion order, an index from key to slot and the numbering
/// of the live slots (KyrOrxSlotOrder). A removal leaves a hole in place of the entry, so that
/// the later entries keep their slots; the array is compacted when the holes pass half of it.
/// The null key is never an entry. The index is open-addressed (KyrOrxPointerMap): an insertion
/// allocates only when an array grows, never per entry; the table order never depends on it.
template <class Entry>
class KyrOrxSlotTable {
 public:
  /// An empty table with room for about `expectedSize` entries (a negative one counts as 0); the
  /// room is taken at the first entry (at least kMinRoom entries: most tables stay small), so
  /// that a table left empty allocates nothing.
  explicit KyrOrxSlotTable(int expectedSize) : expected_(expectedSize > 0 ? expectedSize : 0) {
    index_.Reserve(expected_);
  }
  KyrOrxSlotTable(const KyrOrxSlotTable&) = default;
  KyrOrxSlotTable& operator=(const KyrOrxSlotTable&) = default;
  /// Moves the entries; the table moved from is left empty.
  KyrOrxSlotTable(KyrOrxSlotTable&& other) noexcept
      : entries_(std::move(other.entries_)),
        index_(std::move(other.index_)),
        order_(std::move(other.order_)),
        expected_(other.expected_) {
    other.Clear();
  }
  KyrOrxSlotTable& operator=(KyrOrxSlotTable&& other) noexcept {
    if (this != &other) {
      entries_ = std::move(other.entries_);
      index_ = std::move(other.index_);
      order_ = std::move(other.order_);
      expected_ = other.expected_;
      other.Clear();
    }
    return *this;
  }

  /// Number of entries.
  int Size() const { return order_.Live(); }
  /// Adds `entry` at the end of the table order; false (nothing stored) when its key is null or
  /// already in the table.
  bool Insert(const Entry& entry) {
    void* key = KyrOrxSlotTableKey::Of(entry);
    if (key == nullptr) return false;
    if (!index_.Insert(key, static_cast<int>(entries_.size()))) return false;
    if (entries_.capacity() == 0) entries_.reserve(expected_ > kMinRoom ? expected_ : kMinRoom);
    entries_.push_back(entry);
    order_.Append();
    return true;
  }
  /// Whether `key` is in the table.
  bool Contains(void* key) const { return index_.Contains(key); }
  /// The entry of `key`; null when it is absent.
  Entry* Find(void* key) {
    const int* slot = index_.Find(key);
    return slot ? &entries_[*slot] : nullptr;
  }
  const Entry* Find(void* key) const {
    const int* slot = index_.Find(key);
    return slot ? &entries_[*slot] : nullptr;
  }
  /// Removes the entry of `key`; false when it was absent.
  bool Remove(void* key) {
    const int* found = index_.Find(key);
    if (!found) return false;
    const int slot = *found;
    index_.Remove(key);
    entries_[slot] = Entry{};
    order_.Free(slot);
    if (order_.NeedsCompaction()) Compact();
    return true;
  }
  /// The entry at 0-based `index` in table order; null when `index` is outside 0..Size()-1.
  const Entry* At(int index) const {
    return index >= 0 && index < Size() ? &entries_[order_.SlotAt(index)] : nullptr;
  }
  /// The 0-based index of `key` in table order, or -1 when it is absent.
  int PositionOf(void* key) const {
    const int* slot = index_.Find(key);
    return slot ? order_.PositionOf(*slot) : -1;
  }
  /// Empties the table.
  void Clear() {
    entries_.clear();
    index_.Clear();
    order_.Reset(0);
  }

 private:
  static constexpr int kMinRoom = 8;

  // Closes the holes of entries_ and renumbers index_.
  void Compact() {
    int kept = 0;
    for (const Entry& entry : entries_) {
      void* key = KyrOrxSlotTableKey::Of(entry);
      if (key == nullptr) continue;
      *index_.Find(key) = kept;
      entries_[kept++] = entry;
    }
    entries_.resize(kept);
    order_.Reset(kept);
  }

  std::vector<Entry> entries_;   // slots in table order; a hole has the null key
  KyrOrxPointerMap<int> index_;  // key -> its slot in entries_
  KyrOrxSlotOrder order_;        // positions of the live slots
  int expected_ = 0;             // room taken for entries_ at the first entry
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

/// A map from non-null pointers to values of type `Value`, held in one array of slots (open
/// addressing with linear probing): an insertion allocates only when the array grows, never per
/// entry, which is what the tables keyed by objects spend most on with node-based maps. A removal
/// shifts the following entries of its run back, so that no slot is left marked as removed.
///
/// The map has no order: it answers lookups only (callers that need an order keep it beside).
/// The null pointer is never a key (Find answers null for it, Insert refuses it). An empty map
/// holds no storage until its first entry (the room a Reserve asks of an empty map is taken at
/// that entry), so that tables made and dropped empty cost no allocation.
template <class Value>
class KyrOrxPointerMap {
 public:
  /// An empty map with room for about `expected` entries before it grows.
  explicit KyrOrxPointerMap(int expected = 0) { Reserve(expected); }
  KyrOrxPointerMap(const KyrOrxPointerMap&) = default;
  KyrOrxPointerMap& operator=(const KyrOrxPointerMap&) = default;
  /// Moves the entries; the map moved from is left empty (and holds no storage).
  KyrOrxPointerMap(KyrOrxPointerMap&& other) noexcept { Swap(other); }
  KyrOrxPointerMap& operator=(KyrOrxPointerMap&& other) noexcept {
    if (this != &other) {
      KyrOrxPointerMap taken;
      taken.Swap(other);
      Swap(taken);
    }
    return *this;
  }

  /// Number of entries.
  int Size() const { return count_; }
  /// Makes room for `expected` entries without growing again (nothing for 0 or fewer); an
  /// empty map takes the room at its first entry.
  void Reserve(int expected) {
    if (expected <= 0) return;
    std::size_t capacity = kMinCapacity;
    while (capacity * kMaxLoadNum < static_cast<std::size_t>(expected) * kMaxLoadDen) capacity *= 2;
    if (slots_.empty()) {
      if (capacity > reserved_) reserved_ = capacity;
    } else if (capacity > slots_.size()) {
      Rehash(capacity);
    }
  }
  /// The value of `key`, or null when it is absent.
  Value* Find(const void* key) {
    if (!key || slots_.empty()) return nullptr;
    Slot& slot = slots_[SlotFor(key)];
    return slot.key ? &slot.value : nullptr;
  }
  const Value* Find(const void* key) const {
    return const_cast<KyrOrxPointerMap*>(this)->Find(key);
  }
  /// Whether `key` is in the map.
  bool Contains(const void* key) const { return Find(key) != nullptr; }
  /// Adds `key` with `value`; false (the map unchanged) when `key` is null or already there.
  bool Insert(const void* key, const Value& value) {
    if (!key) return false;
    if (slots_.empty()) {
      Rehash(reserved_ > kMinCapacity ? reserved_ : kMinCapacity);
      Place(key, value);
      ++count_;
      return true;
    }
    const std::size_t i = SlotFor(key);
    if (slots_[i].key) return false;
    AddAt(i, key, value);
    return true;
  }
  /// Sets the value of `key`, adding it when absent (nothing for a null key).
  void Set(const void* key, const Value& value) {
    if (!key) return;
    if (slots_.empty()) {
      Insert(key, value);
      return;
    }
    const std::size_t i = SlotFor(key);
    if (slots_[i].key)
      slots_[i].value = value;
    else
      AddAt(i, key, value);
  }
  /// Removes `key`; false when it was absent.
  bool Remove(const void* key) {
    if (!key || slots_.empty()) return false;
    std::size_t i = SlotFor(key);
    if (!slots_[i].key) return false;
    // The entries after the hole move back into it when their home lies at or before it
    // (cyclically), so that every entry stays reachable from its home without a gap.
    for (std::size_t j = (i + 1) & mask_; slots_[j].key; j = (j + 1) & mask_) {
      const std::size_t home = Home(slots_[j].key);
      if (((j - home) & mask_) >= ((j - i) & mask_)) {
        slots_[i] = std::move(slots_[j]);
        i = j;
      }
    }
    slots_[i] = Slot{};
    --count_;
    return true;
  }
  /// Removes every entry, keeping the room.
  void Clear() {
    if (count_ == 0) return;
    for (Slot& slot : slots_) slot = Slot{};
    count_ = 0;
  }
  /// Exchanges the contents of two maps.
  void Swap(KyrOrxPointerMap& other) noexcept {
    slots_.swap(other.slots_);
    std::swap(mask_, other.mask_);
    std::swap(count_, other.count_);
    std::swap(reserved_, other.reserved_);
  }

 private:
  struct Slot {
    const void* key = nullptr;
    Value value{};
  };
  static constexpr std::size_t kMinCapacity = 16;
  // Largest share of the slots in use: 1/2 keeps the runs of linear probing short.
  static constexpr std::size_t kMaxLoadNum = 1;
  static constexpr std::size_t kMaxLoadDen = 2;

  // The slot where the search for `key` starts: the address's bits mixed by a multiplication
  // (objects are aligned, so the low bits alone would crowd a few slots).
  std::size_t Home(const void* key) const {
    const std::uint64_t bits = reinterpret_cast<std::uintptr_t>(key);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  }
  // The slot holding `key`, or the free slot that ends its run when it is absent (the one
  // where Place would put it), so that an insertion probes once (slots_ must not be empty).
  std::size_t SlotFor(const void* key) const {
    std::size_t i = Home(key);
    while (slots_[i].key && slots_[i].key != key) i = (i + 1) & mask_;
    return i;
  }
  // Adds the absent `key` at its free slot `i` (from SlotFor), or, when the array must grow
  // first, at its place in the grown array: the slots end as if the growth came first.
  void AddAt(std::size_t i, const void* key, const Value& value) {
    if ((count_ + 1) * kMaxLoadDen > slots_.size() * kMaxLoadNum) {
      Rehash(slots_.size() * 2);
      Place(key, value);
    } else {
      slots_[i].key = key;
      slots_[i].value = value;
    }
    ++count_;
  }
  void Place(const void* key, const Value& value) {
    std::size_t i = Home(key);
    while (slots_[i].key) i = (i + 1) & mask_;
    slots_[i].key = key;
    slots_[i].value = value;
  }
  void Rehash(std::size_t capacity) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(capacity);
    mask_ = capacity - 1;
    for (Slot& slot : old)
      if (slot.key) Place(slot.key, slot.value);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  int count_ = 0;
  std::size_t reserved_ = 0;  // slots to take at the first entry (from a Reserve of an empty map)
};

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

class KyrOrxObject;

/// The table behind the platform's topological link registries: links from geometric objects to
/// other objects named by `Other` (a pointer type), held by geometry and, the same links, by the
/// other object, so that an object that goes away is taken out of both sides without a walk over
/// the whole table. No reference is taken on either side; a link may be added several times and
/// each addition is removed on its own. Lists keep the order the links were added in; the tables
/// of lists are hash tables (never walked), so that a link costs the same in a large model. They
/// hold their lists in one array (open addressing), so that adding or removing a link allocates
/// nothing as long as the lists do not grow. Most objects have one or two links: a list holds two
/// in place and takes memory of its own only past them.
template <class Other>
class KyrOrxLinkTable {
 public:
  /// Adds a link from `geometry` to `other`; nothing when either is null.
  void Add(const KyrOrxObject* geometry, Other other) {
    if (!geometry || !other) return;
    byGeometry_.FindOrAdd(geometry).push_back(other);
    byOther_.FindOrAdd(other).push_back(geometry);
  }

  /// Removes one link from `geometry` to `other`; false when there was none.
  bool Remove(const KyrOrxObject* geometry, Other other) {
    if (!EraseOne(byGeometry_, geometry, other)) return false;
    EraseOne(byOther_, other, geometry);
    return true;
  }

  /// Number of links from `geometry` to `other`, or to any object when `other` is null.
  int Count(const KyrOrxObject* geometry, Other other) const {
    const List<Other>* found = byGeometry_.Find(geometry);
    if (!found) return 0;
    if (!other) return static_cast<int>(found->size());
    return static_cast<int>(std::count(found->begin(), found->end(), other));
  }

  /// Forgets every link of `geometry`; the objects it links to keep their other links.
  void Forget(const KyrOrxObject* geometry) {
    List<Other>* found = byGeometry_.Find(geometry);
    if (!found) return;
    const List<Other> others = std::move(*found);
    byGeometry_.Erase(geometry);
    for (Other other : others) EraseOne(byOther_, other, geometry);
  }

  /// Forgets every link to `other`; the geometries that link to it keep their other links.
  void ForgetOther(Other other) {
    List<const KyrOrxObject*>* found = byOther_.Find(other);
    if (!found) return;
    List<const KyrOrxObject*> geometries = std::move(*found);
    byOther_.Erase(other);
    std::sort(geometries.begin(), geometries.end());
    geometries.Truncate(std::unique(geometries.begin(), geometries.end()));
    for (const KyrOrxObject* geometry : geometries) EraseAll(byGeometry_, geometry, other);
  }

 private:
  // The links of one object in the order they were added: two in place, more on the heap.
  template <class Value>
  class List {
   public:
    List() {}
    List(List&& other) noexcept { Take(other); }
    List& operator=(List&& other) noexcept {
      if (this != &other) {
        Free();
        Take(other);
      }
      return *this;
    }
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List() { Free(); }

    Value* begin() { return Data(); }
    Value* end() { return Data() + size_; }
    const Value* begin() const { return Data(); }
    const Value* end() const { return Data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    void push_back(Value value) {
      if (size_ == capacity_) Grow();
      Data()[size_++] = value;
    }
    // Takes out the value at `at`; the others keep their order.
    void Erase(Value* at) {
      std::copy(at + 1, end(), at);
      --size_;
    }
    // Keeps the values before `at`.
    void Truncate(Value* at) { size_ = static_cast<uint32_t>(at - begin()); }

   private:
    static constexpr uint32_t kInPlace = 2;
    bool OnHeap() const { return capacity_ > kInPlace; }
    Value* Data() { return OnHeap() ? heap_ : inPlace_; }
    const Value* Data() const { return OnHeap() ? heap_ : inPlace_; }
    void Grow() {
      const uint32_t capacity = 2 * capacity_;
      auto* heap = new Value[capacity];
      std::copy(begin(), end(), heap);
      Free();
      heap_ = heap;
      capacity_ = capacity;
    }
    void Free() {
      if (OnHeap()) delete[] heap_;
      capacity_ = kInPlace;
    }
    void Take(List& other) {
      size_ = other.size_;
      capacity_ = other.capacity_;
      if (other.OnHeap()) {
        heap_ = other.heap_;
      } else {
        std::copy(other.inPlace_, other.inPlace_ + other.size_, inPlace_);
      }
      other.capacity_ = kInPlace;
      other.size_ = 0;
    }

    union {
      Value inPlace_[kInPlace];
      Value* heap_;
    };
    uint32_t size_ = 0;
    uint32_t capacity_ = kInPlace;
  };

  // A hash table from non-null pointers to values, in one array of slots (a null key marks a free
  // slot): linear probing, at most three slots in four used, and a removal moves the slots
  // after it back so that no probe sequence is broken (no tombstones). Values are moved, never
  // copied.
  template <class Key, class Value>
  class Table {
   public:
    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // The value of `key`, null when it has none (and for a null key).
    Value* Find(Key key) {
      if (!key || size_ == 0) return nullptr;
      for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
        if (slots_[i].key == key) return &slots_[i].value;
        if (!slots_[i].key) return nullptr;
      }
    }
    const Value* Find(Key key) const { return const_cast<Table*>(this)->Find(key); }

    // The value of `key` (not null), made empty when it had none.
    Value& FindOrAdd(Key key) {
      if (4 * (size_ + 1) > 3 * capacity_) Grow();
      std::size_t i = Home(key);
      for (; slots_[i].key; i = (i + 1) & mask_) {
        if (slots_[i].key == key) return slots_[i].value;
      }
      slots_[i].key = key;
      ++size_;
      return slots_[i].value;
    }

    // Takes `key` and its value out; nothing when it has none.
    void Erase(Key key) {
      if (!key || size_ == 0) return;
      std::size_t hole = Home(key);
      for (; slots_[hole].key != key; hole = (hole + 1) & mask_) {
        if (!slots_[hole].key) return;
      }
      slots_[hole].value = Value();
      slots_[hole].key = nullptr;
      --size_;
      // The slots after the hole up to the next free one: each moves back into the hole unless
      // its home lies cyclically after the hole (it would then be found before the hole).
      for (std::size_t i = (hole + 1) & mask_; slots_[i].key; i = (i + 1) & mask_) {
        const std::size_t home = Home(slots_[i].key);
        const bool homeInBetween =
            hole < i ? (hole < home && home <= i) : (hole < home || home <= i);
        if (homeInBetween) continue;
        slots_[hole].key = slots_[i].key;
        slots_[hole].value = std::move(slots_[i].value);
        slots_[i].key = nullptr;
        slots_[i].value = Value();
        hole = i;
      }
    }

   private:
    struct Slot {
      Key key = nullptr;
      Value value;
    };

    std::size_t Home(Key key) const {
      // Fibonacci hashing of the address: its high bits spread objects that lie close together.
      const auto bits = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(key));
      return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void Grow() {
      const std::size_t capacity = capacity_ ? 2 * capacity_ : 16;
      std::unique_ptr<Slot[]> old = std::move(slots_);
      const std::size_t oldCapacity = capacity_;
      slots_.reset(new Slot[capacity]);
      capacity_ = capacity;
      mask_ = capacity - 1;
      shift_ = 64;
      for (std::size_t c = capacity; c > 1; c >>= 1) --shift_;
      for (std::size_t j = 0; j < oldCapacity; ++j) {
        if (!old[j].key) continue;
        std::size_t i = Home(old[j].key);
        while (slots_[i].key) i = (i + 1) & mask_;
        slots_[i].key = old[j].key;
        slots_[i].value = std::move(old[j].value);
      }
    }

    std::unique_ptr<Slot[]> slots_;
    std::size_t capacity_ = 0;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
    int shift_ = 64;
  };

  // Takes one occurrence of `value` out of the list of `key` in `table`, and the key with its
  // last value; false when there was none.
  template <class Key, class Value>
  static bool EraseOne(Table<Key, List<Value>>& table, Key key, Value value) {
    List<Value>* list = table.Find(key);
    if (!list) return false;
    auto it = std::find(list->begin(), list->end(), value);
    if (it == list->end()) return false;
    list->Erase(it);
    if (list->empty()) table.Erase(key);
    return true;
  }

  // Takes every occurrence of `value` out of the list of `key` in `table`, and the key when its
  // list is left empty.
  template <class Key, class Value>
  static void EraseAll(Table<Key, List<Value>>& table, Key key, Value value) {
    List<Value>* list = table.Find(key);
    if (!list) return;
    list->Truncate(std::remove(list->begin(), list->end(), value));
    if (list->empty()) table.Erase(key);
  }

  Table<const KyrOrxObject*, List<Other>> byGeometry_;
  Table<Other, List<const KyrOrxObject*>> byOther_;
};

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

class KyrOrxObject;

/// The table behind the platform's topological link registries: links from geometric objects to
/// other objects named by `Other` (a pointer type), held by geometry and, the same links, by the
/// other object, so that an object that goes away is taken out of both sides without a walk over
/// the whole table. No reference is taken on either side; a link may be added several times and
/// each addition is removed on its own. Lists keep the order the links were added in; the tables
/// of lists are hash tables (never walked), so that a link costs the same in a large model. Most
/// objects have one or two links: a list holds two in place and takes memory of its own only
/// past them.
template <class Other>
class KyrOrxLinkTable {
 public:
  /// Adds a link from `geometry` to `other`; nothing when either is null.
  void Add(const KyrOrxObject* geometry, Other other) {
    if (!geometry || !other) return;
    byGeometry_[geometry].push_back(other);
    byOther_[other].push_back(geometry);
  }

  /// Removes one link from `geometry` to `other`; false when there was none.
  bool Remove(const KyrOrxObject* geometry, Other other) {
    if (!EraseOne(byGeometry_, geometry, other)) return false;
    EraseOne(byOther_, other, geometry);
    return true;
  }

  /// Number of links from `geometry` to `other`, or to any object when `other` is null.
  int Count(const KyrOrxObject* geometry, Other other) const {
    auto found = byGeometry_.find(geometry);
    if (found == byGeometry_.end()) return 0;
    if (!other) return static_cast<int>(found->second.size());
    return static_cast<int>(std::count(found->second.begin(), found->second.end(), other));
  }

  /// Forgets every link of `geometry`; the objects it links to keep their other links.
  void Forget(const KyrOrxObject* geometry) {
    auto found = byGeometry_.find(geometry);
    if (found == byGeometry_.end()) return;
    const List<Other> others = std::move(found->second);
    byGeometry_.erase(found);
    for (Other other : others) EraseOne(byOther_, other, geometry);
  }

  /// Forgets every link to `other`; the geometries that link to it keep their other links.
  void ForgetOther(Other other) {
    auto found = byOther_.find(other);
    if (found == byOther_.end()) return;
    List<const KyrOrxObject*> geometries = std::move(found->second);
    byOther_.erase(found);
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

  // Takes one occurrence of `value` out of the list of `key` in `table`, and the key with its
  // last value; false when there was none.
  template <class Key, class Value>
  static bool EraseOne(std::unordered_map<Key, List<Value>>& table, Key key, Value value) {
    auto found = table.find(key);
    if (found == table.end()) return false;
    auto& list = found->second;
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return false;
    list.Erase(it);
    if (list.empty()) table.erase(found);
    return true;
  }

  // Takes every occurrence of `value` out of the list of `key` in `table`, and the key when its
  // list is left empty.
  template <class Key, class Value>
  static void EraseAll(std::unordered_map<Key, List<Value>>& table, Key key, Value value) {
    auto found = table.find(key);
    if (found == table.end()) return;
    auto& list = found->second;
    list.Truncate(std::remove(list.begin(), list.end(), value));
    if (list.empty()) table.erase(found);
  }

  std::unordered_map<const KyrOrxObject*, List<Other>> byGeometry_;
  std::unordered_map<Other, List<const KyrOrxObject*>> byOther_;
};

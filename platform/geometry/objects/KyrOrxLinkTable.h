#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class KyrOrxObject;

/// The table behind the platform's topological link registries: links from geometric objects to
/// other objects named by `Other` (a pointer type), held by geometry and, the same links, by the
/// other object, so that an object that goes away is taken out of both sides without a walk over
/// the whole table. No reference is taken on either side; a link may be added several times and
/// each addition is removed on its own.
///
/// Each side is one flat hash table of (key, value) pairs, a link taking one slot, with a byte of
/// each slot's hash beside it: a large model's links cost 17 bytes a slot on each side instead of a
/// heap node each, and the question every dying object asks (its links, mostly none) reads the
/// bytes of hashes, which stay in the cache, not the slots. Slots are found by linear probing and
/// given back by moving the slots after them (no tombstones), so that a table filled and emptied
/// again keeps no trace; a large table shrinks when it is seven eighths empty. A side grows when
/// more than `kFullEighths` eighths of its slots would be used: the default packs the slots
/// tightly; a table that links and unlinks all the time takes a lower share, since the runs an
/// addition and a removal walk lengthen fast as a linear-probing table fills.
template <class Other, std::size_t kFullEighths = 7>
class KyrOrxLinkTable {
  // A side grows to twice its slots; a shrunk side is a quarter full, so that it takes at least
  // as many links again before it grows.
  static_assert(kFullEighths >= 4 && kFullEighths <= 7, "a side is half to 7/8 full at most");

 public:
  /// Adds a link from `geometry` to `other`; nothing when either is null.
  void Add(const KyrOrxObject* geometry, Other other) {
    if (!geometry || !other) return;
    byGeometry_.Insert(geometry, other);
    byOther_.Insert(other, geometry);
  }

  /// Removes one link from `geometry` to `other`; false when there was none.
  bool Remove(const KyrOrxObject* geometry, Other other) {
    if (!byGeometry_.EraseOne(geometry, other)) return false;
    byOther_.EraseOne(other, geometry);
    byGeometry_.Settle();
    byOther_.Settle();
    return true;
  }

  /// Number of links from `geometry` to `other`, or to any object when `other` is null.
  int Count(const KyrOrxObject* geometry, Other other) const {
    return static_cast<int>(byGeometry_.Count(geometry, other));
  }

  /// Number of links in the table.
  std::size_t Size() const { return byGeometry_.Size(); }

  /// Hands each link of `geometry` to `visit` (the object it links to, once per addition);
  /// `visit` must not change the table.
  template <class Visit>
  void VisitLinksOf(const KyrOrxObject* geometry, Visit&& visit) const {
    byGeometry_.Visit(geometry, visit);
  }
  /// Hands each link to `other` to `visit` (the geometry, once per addition); `visit` must not
  /// change the table.
  template <class Visit>
  void VisitLinksTo(Other other, Visit&& visit) const {
    byOther_.Visit(other, visit);
  }
  /// Hands every link of the table to `visit` (geometry, other); `visit` must not change it.
  template <class Visit>
  void VisitAll(Visit&& visit) const {
    byGeometry_.VisitAll(visit);
  }

  /// Forgets every link, keeping a table of the size a table shrinks back to.
  void Clear() {
    byGeometry_.Clear();
    byOther_.Clear();
  }

  /// Exchanges the links of the two tables.
  void Swap(KyrOrxLinkTable& other) {
    std::swap(byGeometry_, other.byGeometry_);
    std::swap(byOther_, other.byOther_);
  }

  /// Forgets every link of `geometry`; the objects it links to keep their other links. Each link
  /// taken out is handed to `taken` (the object it linked to), once the table holds it no more.
  template <class Taken = void (*)(Other)>
  void Forget(const KyrOrxObject* geometry, Taken&& taken = [](Other) {}) {
    if (byGeometry_.Empty()) return;
    const bool any = byGeometry_.TakeAll(geometry, [&](Other other) {
      byOther_.EraseOne(other, geometry);
      taken(other);
    });
    if (!any) return;
    byGeometry_.Settle();
    byOther_.Settle();
  }

  /// Forgets every link to `other`; the geometries that link to it keep their other links. Each
  /// link taken out is handed to `taken` (its geometry), once the table holds it no more.
  template <class Taken = void (*)(const KyrOrxObject*)>
  void ForgetOther(Other other, Taken&& taken = [](const KyrOrxObject*) {}) {
    if (byOther_.Empty()) return;
    // A link may have been added several times: each geometry is cleared once, of all of them.
    const KyrOrxObject* inPlace[8];
    std::vector<const KyrOrxObject*> more;
    std::size_t n = 0;
    const bool any = byOther_.TakeAll(other, [&](const KyrOrxObject* geometry) {
      if (n < 8) {
        inPlace[n++] = geometry;
      } else {
        more.push_back(geometry);
      }
    });
    if (!any) return;
    const auto clear = [&](const KyrOrxObject* geometry) { byGeometry_.EraseAll(geometry, other); };
    std::for_each(inPlace, inPlace + n, clear);
    std::for_each(more.begin(), more.end(), clear);
    byGeometry_.Settle();
    byOther_.Settle();
    // Each pair taken: a geometry met n times had n links to `other`.
    std::for_each(inPlace, inPlace + n, taken);
    std::for_each(more.begin(), more.end(), taken);
  }

 private:
  // A multimap of (key, value) pairs in one array, each pair found by linear probing from the slot
  // its key's hash names (so every pair of a key lies in the run of used slots that starts at or
  // before that slot); `hashes_` holds, for each slot, 0 when it is free or seven bits of its
  // key's hash with the high bit set.
  template <class Key, class Value>
  class Multimap {
   public:
    bool Empty() const { return size_ == 0; }
    std::size_t Size() const { return size_; }

    // Hands the value of each pair of `key` to `visit`.
    template <class Visitor>
    void Visit(Key key, Visitor&& visit) const {
      if (size_ == 0) return;
      const uint64_t h = Hash(key);
      const uint8_t byte = ByteOf(h);
      for (std::size_t i = SlotOf(h); hashes_[i] != 0; i = Next(i)) {
        if (hashes_[i] == byte && slots_[i].key == key) visit(slots_[i].value);
      }
    }

    // Hands every pair to `visit` (key, value).
    template <class Visitor>
    void VisitAll(Visitor&& visit) const {
      for (std::size_t i = 0; i < capacity_ && size_ != 0; ++i) {
        if (hashes_[i] != 0) visit(slots_[i].key, slots_[i].value);
      }
    }

    // Takes out every pair; a table larger than kKept slots goes back to kKept.
    void Clear() {
      if (capacity_ > kKept) {
        Rehash(0);
        Rehash(kKept);
      } else if (size_ != 0) {
        std::fill(hashes_.get(), hashes_.get() + capacity_, uint8_t{0});
        size_ = 0;
      }
    }

    void Insert(Key key, Value value) {
      if ((size_ + 1) * 8 > capacity_ * kFullEighths)
        Rehash(std::max(kSmallest, 2 * capacity_));
      const uint64_t h = Hash(key);
      std::size_t i = SlotOf(h);
      while (hashes_[i] != 0) i = Next(i);
      hashes_[i] = ByteOf(h);
      slots_[i] = {key, value};
      ++size_;
    }

    // The pairs of `key` (with `value`, or any value when it is null).
    std::size_t Count(Key key, Value value) const {
      std::size_t n = 0;
      if (size_ == 0) return n;
      const uint64_t h = Hash(key);
      const uint8_t byte = ByteOf(h);
      for (std::size_t i = SlotOf(h); hashes_[i] != 0; i = Next(i)) {
        if (hashes_[i] == byte && slots_[i].key == key && (!value || slots_[i].value == value)) ++n;
      }
      return n;
    }

    // Takes out one pair (key, value); false when there is none.
    bool EraseOne(Key key, Value value) {
      if (size_ == 0) return false;
      const uint64_t h = Hash(key);
      const uint8_t byte = ByteOf(h);
      for (std::size_t i = SlotOf(h); hashes_[i] != 0; i = Next(i)) {
        if (hashes_[i] == byte && slots_[i].key == key && slots_[i].value == value) {
          EraseAt(i);
          return true;
        }
      }
      return false;
    }

    // Takes out every pair (key, value).
    void EraseAll(Key key, Value value) {
      TakeMatching(key, [&](const Slot& slot) { return slot.value == value; }, [](Value) {});
    }

    // Takes out every pair of `key`, handing each value to `visit` once it is out; answers
    // whether there was one. `visit` must not change this table.
    template <class Visit>
    bool TakeAll(Key key, Visit&& visit) {
      return TakeMatching(key, [](const Slot&) { return true; }, visit);
    }

    // Gives memory back once the table is seven eighths empty (to a quarter full), down to a table
    // of kKept slots, which stays even empty: the models made and dropped one after the other find
    // it ready instead of growing a table again each time. A shrunk table doubles its links before
    // it grows again, so that links taken out and put back (the engine moves its vertices from
    // point to point) do not shrink and grow it over and over.
    void Settle() {
      if (capacity_ > kKept && size_ * 8 < capacity_) Rehash(std::max(kKept, 4 * size_));
    }

   private:
    struct Slot {
      Key key;
      Value value;
    };
    static constexpr std::size_t kSmallest = 16;
    static constexpr std::size_t kKept = 4096;

    // The high bits of the hash name the slot (any capacity: the hash scaled to it), seven
    // middle bits go beside the slot.
    static uint64_t Hash(Key key) {
      return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    }
    std::size_t SlotOf(uint64_t h) const {
      return static_cast<std::size_t>((static_cast<unsigned __int128>(h) * capacity_) >> 64);
    }
    static uint8_t ByteOf(uint64_t h) { return static_cast<uint8_t>(0x80u | ((h >> 24) & 0x7fu)); }
    std::size_t Next(std::size_t i) const { return i + 1 == capacity_ ? 0 : i + 1; }
    // Slots from `from` forward to `to`, round the end of the array.
    std::size_t Distance(std::size_t from, std::size_t to) const {
      return to >= from ? to - from : to + capacity_ - from;
    }

    template <class Match, class Visit>
    bool TakeMatching(Key key, Match&& match, Visit&& visit) {
      if (size_ == 0) return false;
      const uint64_t h = Hash(key);
      const uint8_t byte = ByteOf(h);
      bool any = false;
      std::size_t i = SlotOf(h);
      while (hashes_[i] != 0) {
        if (hashes_[i] == byte && slots_[i].key == key && match(slots_[i])) {
          const Value value = slots_[i].value;
          // The slots after this one move back: the slot is looked at again.
          EraseAt(i);
          visit(value);
          any = true;
          continue;
        }
        i = Next(i);
      }
      return any;
    }

    // Frees slot `at`: each slot after it in its run that may stand at the free slot (its key's
    // own slot is not between them) moves there, and the slot it leaves is the free one.
    void EraseAt(std::size_t at) {
      std::size_t hole = at;
      for (std::size_t j = Next(at); hashes_[j] != 0; j = Next(j)) {
        const std::size_t home = SlotOf(Hash(slots_[j].key));
        if (Distance(home, j) >= Distance(hole, j)) {
          hashes_[hole] = hashes_[j];
          slots_[hole] = slots_[j];
          hole = j;
        }
      }
      hashes_[hole] = 0;
      --size_;
    }

    void Rehash(std::size_t capacity) {
      std::unique_ptr<uint8_t[]> hashes = std::move(hashes_);
      std::unique_ptr<Slot[]> slots = std::move(slots_);
      const std::size_t old = capacity_;
      capacity_ = capacity;
      size_ = 0;
      if (capacity == 0) return;
      hashes_.reset(new uint8_t[capacity]());
      slots_.reset(new Slot[capacity]);
      for (std::size_t i = 0; i < old; ++i) {
        if (hashes[i] != 0) Insert(slots[i].key, slots[i].value);
      }
    }

    std::unique_ptr<uint8_t[]> hashes_;
    std::unique_ptr<Slot[]> slots_;
    std::size_t capacity_ = 0;  // 0 or at least kSmallest
    std::size_t size_ = 0;
  };

  Multimap<const KyrOrxObject*, Other> byGeometry_;
  Multimap<Other, const KyrOrxObject*> byOther_;
};

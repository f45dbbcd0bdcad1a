/*
 * Maps pointers to lists of shorts through an index array that stores element numbers, while the
 * pointers and their lists sit in two parallel vectors in insertion order. Insertions and lookups
 * share Walk, which yields either the slot of an element or the empty slot where it belongs. When
 * Walk runs off the end, or the places are nearly used up, the vectors grow and the index array is
 * rebuilt. Element numbers survive a rebuild; slots do not.
 */
#include "KyrHashTableWithIntListAssoc.h"

#include <cstdint>

#include "KyrOrxnull.h"

KYR_DEFINE_POOL(KyrHashTableWithIntListAssoc, kyrorxPoolTEMP, 10)

namespace {
// The smallest m not below x (negative x counts as 0) that none of the primes 2 to 19 smaller
// than m divides.
int NiceModulus(int x) {
  static constexpr int kPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19};
  for (int m = x > 0 ? x : 0;; ++m) {
    bool nice = true;
    for (int p : kPrimes) {
      // The test p < m keeps a prime from being rejected by itself. From 64, the numbers 64, 65
      // and 66 fall to 2, 5 and 2, and 67 is taken. The result need not be prime: 529 = 23 * 23
      // passes.
      if (p < m && m % p == 0) {
        nice = false;
        break;
      }
    }
    if (nice) return m;
  }
}
}  // namespace

int KyrHashTableWithIntListAssoc::UpToNiceModulo(int x) { return NiceModulus(x) + kMargin; }

KyrHashTableWithIntListAssoc::KyrHashTableWithIntListAssoc(int size) {
  if (size > kMaximumInitialSize) {
    KyrOrxnull(__FILE__, __LINE__);
    size = kMinimumCapacity;
  }
  capacity_ = size > kMinimumCapacity ? size : kMinimumCapacity;
  keys_.assign(static_cast<std::size_t>(capacity_), nullptr);
  lists_.assign(static_cast<std::size_t>(capacity_), KyrListValShort());
  // A size of 10 gives capacity 32 and 67 + 4 = 71 index slots; a size of 100 gives capacity 100
  // and 211 + 4 = 215.
  Rebuild(UpToNiceModulo(size < kMinimumCapacity ? 64 : 2 * size));
}

KyrHashTableWithIntListAssoc::~KyrHashTableWithIntListAssoc() = default;

int KyrHashTableWithIntListAssoc::Hash(const void* element) const {
  const auto address = reinterpret_cast<uintptr_t>(element) >> 3;
  // The result lies below the modulus, so even an element that hashes to the last value has the
  // four margin slots after its own to move into.
  return static_cast<int>(address % static_cast<uintptr_t>(indexSlots_ - kMargin));
}

int KyrHashTableWithIntListAssoc::Walk(const void* element, bool* found) const {
  *found = false;
  for (int slot = Hash(element); slot < indexSlots_; ++slot) {
    const int32_t index = index_[static_cast<std::size_t>(slot)];
    // An empty slot proves the element absent, because Place and Insert fill the first empty slot
    // of the walk and entries are not cleared one by one. Removing a single entry would break
    // this.
    if (index < 0) return slot;
    if (keys_[static_cast<std::size_t>(index)] == element) {
      *found = true;
      return slot;
    }
  }
  return -1;
}

bool KyrHashTableWithIntListAssoc::Place(int index) {
  for (int slot = Hash(keys_[static_cast<std::size_t>(index)]); slot < indexSlots_; ++slot) {
    int32_t& entry = index_[static_cast<std::size_t>(slot)];
    if (entry < 0) {
      entry = index;
      return true;
    }
  }
  return false;
}

// A walk that meets the end of the index array leaves an element unplaced: the modulus then
// grows until every element has its slot.
void KyrHashTableWithIntListAssoc::Rebuild(int slots) {
  for (;;) {
    indexSlots_ = slots;
    index_.assign(static_cast<std::size_t>(slots), -1);
    bool placed = true;
    for (int i = 0; placed && i < size_; ++i) placed = Place(i);
    if (placed) return;
    // Only the index array grows here, not the capacity: from 71 slots, 2 * 67 = 134 leads to the
    // modulus 137 and 141 slots.
    slots = UpToNiceModulo(2 * (slots - kMargin));
  }
}

void KyrHashTableWithIntListAssoc::Reallocate() {
  capacity_ *= 2;
  keys_.resize(static_cast<std::size_t>(capacity_), nullptr);
  lists_.resize(static_cast<std::size_t>(capacity_));
  // The first growth goes from capacity 32 to 64, with modulus 131 and 135 slots.
  Rebuild(UpToNiceModulo(2 * capacity_));
}

int KyrHashTableWithIntListAssoc::Insert(void* element, const KyrListValShort& list) {
  if (!element) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  for (;;) {
    bool found = false;
    const int slot = Walk(element, &found);
    if (slot < 0) {
      Reallocate();
      // Growing has moved the slots, so the walk must start again.
      continue;
    }
    if (found) {
      lists_[static_cast<std::size_t>(index_[static_cast<std::size_t>(slot)])].Append(list);
      return 0;
    }
    keys_[static_cast<std::size_t>(size_)] = element;
    lists_[static_cast<std::size_t>(size_)] = list;
    index_[static_cast<std::size_t>(slot)] = size_;
    ++size_;
    // Growing ahead of need keeps a free place at `size_` for the next insertion: a table of
    // capacity 32 grows on its 31st element.
    if (size_ >= capacity_ - 1) Reallocate();
    return 0;
  }
}

int KyrHashTableWithIntListAssoc::Insert(void* element, short value) {
  if (!element) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  bool found = false;
  const int slot = Walk(element, &found);
  if (found) {
    const int32_t index = index_[static_cast<std::size_t>(slot)];
    lists_[static_cast<std::size_t>(index)].Append(value);
    return index;
  }
  KyrListValShort list;
  list.Append(value);
  // The list form walks again, which also covers a first walk that met the end of the array and
  // needs the table to grow.
  Insert(element, list);
  return -1;
}

int KyrHashTableWithIntListAssoc::LocateItem(void* element) const {
  if (!element) return -1;
  bool found = false;
  const int slot = Walk(element, &found);
  return found ? index_[static_cast<std::size_t>(slot)] : -1;
}

int KyrHashTableWithIntListAssoc::LocateItem(void* element, KyrListValShort& list) const {
  const int index = LocateItem(element);
  if (index >= 0) list = lists_[static_cast<std::size_t>(index)];
  return index;
}

KyrListValShort KyrHashTableWithIntListAssoc::GetAssoc(void* element) const {
  const int index = LocateItem(element);
  return index >= 0 ? lists_[static_cast<std::size_t>(index)] : KyrListValShort();
}

KyrListValShort KyrHashTableWithIntListAssoc::GetAssoc(int index) const {
  if (index < 0 || index >= size_) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrListValShort();
  }
  return lists_[static_cast<std::size_t>(index)];
}

void* KyrHashTableWithIntListAssoc::GetItem(int index) const {
  return index >= 0 && index < size_ ? keys_[static_cast<std::size_t>(index)] : nullptr;
}

/*
 * Keeps an ordered array of pointers whose storage is either the room inside the object or a heap
 * array. Entries below count_ are live and count_ stays within capacity_; adding may grow the
 * storage, while removing shifts entries down and keeps the capacity.
 */
#include "BasicList.h"

#include <new>

#include "KyrDiscoListStorage.h"

BasicList::BasicList() = default;

BasicList::BasicList(int capacity) { SetSize(capacity); }

BasicList::~BasicList() {
  FreeStorage();
  count_ = 0;
  capacity_ = 0;
}

void BasicList::FreeStorage() { DiscoListFreeStorage(storage_, inline_); }

void BasicList::Set(const BasicList& other) {
  // Without this test, copying a list onto itself would free the entries before reading them.
  if (&other == this) return;
  FreeStorage();
  // Zeroed before the allocation, so a failure leaves a consistent empty list.
  count_ = 0;
  capacity_ = 0;
  if (other.capacity_ <= kInline) {
    storage_ = other.capacity_ > 0 ? inline_ : nullptr;
  } else {
    // Sized by capacity, not count: a source holding 3 entries with room for 20 gives an array of
    // 20.
    storage_ = new (std::nothrow) void*[static_cast<std::size_t>(other.capacity_)];
    if (!storage_) {
      DiscoListComplain("ERROR: bad allocation, BasicList::Set");
      return;
    }
  }
  capacity_ = other.capacity_;
  count_ = other.count_;
  for (int i = 0; i < count_; ++i) storage_[i] = other.storage_[i];
}

void BasicList::SetSize(int n) { DiscoListSetSize<false>(storage_, inline_, count_, capacity_, n); }

void* BasicList::operator[](int position) const {
  return position >= 0 && position < count_ ? storage_[position] : nullptr;
}

void*& BasicList::Slot(int position) {
  if (position >= 0 && position < count_) return storage_[position];
  thread_local void* scratch = nullptr;
  // Cleared at each call, so a value written through an earlier out-of-range slot is not read
  // back.
  scratch = nullptr;
  return scratch;
}

void BasicList::Append(void* entry) {
  // Capacity 0 becomes 10, then 20, then 40; a list created with room for 3 goes to 6, then 12.
  if (count_ == capacity_) SetSize(capacity_ == 0 ? kInline : 2 * capacity_);
  if (count_ == capacity_) return;  // the storage could not grow (reported by SetSize)
  storage_[count_++] = entry;
}

int BasicList::AppendUnique(void* entry) {
  if (!entry || Locate(entry) >= 0) return 0;
  Append(entry);
  return 1;
}

int BasicList::Locate(const void* entry) const {
  for (int i = 0; i < count_; ++i)
    if (storage_[i] == entry) return i;
  return -1;
}

int BasicList::Remove(const void* entry) {
  const int position = Locate(entry);
  if (position < 0) return -1;
  // Shifting keeps the order of the remaining entries: removing B from A, B, C leaves A, C and
  // answers 1.
  for (int i = position; i + 1 < count_; ++i) storage_[i] = storage_[i + 1];
  --count_;
  return position;
}

void* BasicList::RemoveByIndex(int position) {
  if (position < 0 || position >= count_) {
    DiscoListComplain("ERROR: BasicList::RemoveByIndex, bad index or empty loop");
    return nullptr;
  }
  void* entry = storage_[position];
  for (int i = position; i + 1 < count_; ++i) storage_[i] = storage_[i + 1];
  --count_;
  return entry;
}

void* BasicList::RemoveLast() {
  if (count_ == 0) {
    DiscoListComplain("ERROR: BasicList::Remove, list is empty");
    return nullptr;
  }
  return storage_[--count_];
}

void BasicList::swap(int i, int j) {
  if (i < 0 || i >= count_ || j < 0 || j >= count_) {
    DiscoListComplain("Error, bad index, BasicList::swap");
    return;
  }
  void* entry = storage_[i];
  storage_[i] = storage_[j];
  storage_[j] = entry;
}

/*
 * Holds pairs in order and compares them by element alone, leaving the storage work to the shared
 * list templates.
 */
#include "KyrDiscoPairList.h"

#include "KyrDiscoListStorage.h"

KyrDiscoPairList::~KyrDiscoPairList() { FreeStorage(); }

void KyrDiscoPairList::FreeStorage() { DiscoListFreeStorage(storage_, inline_); }

void KyrDiscoPairList::SetSize(int n) {
  DiscoListSetSize<true>(storage_, inline_, count_, capacity_, n);
}

void KyrDiscoPairList::Append(const Pair& pair) {
  // The capacity goes 0, 10, 20, 40; the first step still uses the inline buffer.
  if (count_ == capacity_) SetSize(capacity_ == 0 ? kInline : 2 * capacity_);
  // Still full means that growth failed, so the pair is dropped.
  if (count_ == capacity_) return;
  storage_[count_++] = pair;
}

KyrDiscoPairList::Pair KyrDiscoPairList::At(int position) const {
  return position >= 0 && position < count_ ? storage_[position] : Pair{};
}

KyrDiscoPairList::Pair& KyrDiscoPairList::Ref(int position) {
  if (position >= 0 && position < count_) return storage_[position];
  thread_local Pair shared;
  // The reset discards what an earlier caller wrote through the reference.
  shared = Pair{};
  return shared;
}

int KyrDiscoPairList::Locate(const void* element) const {
  for (int i = 0; i < count_; ++i)
    if (storage_[i].element == element) return i;
  return -1;
}

KyrDiscoPairList::Pair KyrDiscoPairList::RemoveByIndex(int position) {
  if (position < 0 || position >= count_) {
    DiscoListComplain("ERROR: BasicList::RemoveByIndex, bad index or empty loop");
    return Pair{nullptr, 1};
  }
  const Pair removed = storage_[position];
  // Shifting keeps the order, which DiscoSkinBag relies on to correct its cursor after a removal.
  for (int i = position; i + 1 < count_; ++i) storage_[i] = storage_[i + 1];
  --count_;
  return removed;
}

int KyrDiscoPairList::IsIncludedIn(const KyrDiscoPairList& other) const {
  for (int i = 0; i < count_; ++i)
    if (other.Locate(storage_[i].element) < 0) return 0;
  return 1;
}

#include "KyrOrxStreamTables.h"

#include <algorithm>


namespace {

// Room of a table beyond twice the entries it expects.
constexpr std::size_t kMargin = 1024;

std::size_t ReachFor(std::size_t expected) { return 2 * expected + kMargin; }

// Grows `dense` so that `index` is in it (doubling, not past `reach` + 1), filling with `none`.
template <typename T>
void GrowTo(std::vector<T>& dense, std::size_t index, std::size_t reach, T none) {
  if (index < dense.size()) return;
  const std::size_t size = std::min(std::max(index + 1, 2 * dense.size()), reach + 1);
  dense.resize(size, none);
}

}  // namespace

// Objects.

namespace {
std::size_t HashOf(const KyrOrxObject* object) {
  auto h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object));
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}
}  // namespace

void KyrOrxStreamObjectTable::Reset(std::size_t expected) {
  slots_.clear();
  size_ = 0;
  used_ = 0;
  Reserve(expected);
}

void KyrOrxStreamObjectTable::Reserve(std::size_t expected) {
  if (expected == 0 || 2 * expected <= slots_.size()) return;
  std::size_t capacity = 16;
  while (capacity < 2 * expected) capacity *= 2;
  Rehash(capacity);
}

void KyrOrxStreamObjectTable::Rehash(std::size_t capacity) {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(capacity, Slot());
  used_ = 0;
  for (const Slot& slot : old) {
    if (slot.value < 0) continue;
    slots_[Locate(slot.object)] = slot;
    ++used_;
  }
}

std::size_t KyrOrxStreamObjectTable::Locate(const KyrOrxObject* object) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = HashOf(object) & mask;
  while (slots_[i].value != kEmpty && slots_[i].object != object) i = (i + 1) & mask;
  return i;
}

int32_t KyrOrxStreamObjectTable::Find(const KyrOrxObject* object) const {
  if (!object || size_ == 0) return -1;
  const Slot& slot = slots_[Locate(object)];
  return slot.object == object && slot.value >= 0 ? slot.value : -1;
}

void KyrOrxStreamObjectTable::Set(const KyrOrxObject* object, int32_t value) {
  if (!object || value < 0) return;
  if (2 * (used_ + 1) > slots_.size()) {
    // Erased slots are dropped by the rehash; the table doubles only when it is full of values.
    std::size_t capacity = slots_.empty() ? 16 : slots_.size();
    while (capacity < 4 * (size_ + 1)) capacity *= 2;
    Rehash(capacity);
  }
  Slot& slot = slots_[Locate(object)];
  if (slot.object == object && slot.value != kEmpty) {
    if (slot.value == kErased) ++size_;
    slot.value = value;
    return;
  }
  slot.object = object;
  slot.value = value;
  ++size_;
  ++used_;
}

void KyrOrxStreamObjectTable::Erase(const KyrOrxObject* object) {
  if (!object || size_ == 0) return;
  Slot& slot = slots_[Locate(object)];
  if (slot.object != object || slot.value < 0) return;
  // The slot stays taken so that the objects placed after it are still found.
  slot.value = kErased;
  --size_;
}

// Sets of tags.

void KyrOrxStreamTagSet::Reset(std::size_t expected) {
  reach_ = ReachFor(expected);
  dense_.clear();
  others_.clear();
}

bool KyrOrxStreamTagSet::Contains(int32_t tag) const {
  if (tag <= 0) return false;
  const auto index = static_cast<std::size_t>(tag);
  if (index <= reach_) return index < dense_.size() && dense_[index] != 0;
  return others_.count(tag) != 0;
}

bool KyrOrxStreamTagSet::Insert(int32_t tag) {
  const auto index = static_cast<std::size_t>(tag);
  if (tag > 0 && index <= reach_) {
    GrowTo(dense_, index, reach_, uint8_t{0});
    if (dense_[index] != 0) return false;
    dense_[index] = 1;
    return true;
  }
  return others_.insert(tag).second;
}

// Values by tag.

void KyrOrxStreamTagMap::Reset(std::size_t expected) {
  reach_ = ReachFor(expected);
  dense_.clear();
  others_.clear();
}

int64_t KyrOrxStreamTagMap::Find(int32_t tag) const {
  const auto index = static_cast<std::size_t>(tag);
  if (tag > 0 && index <= reach_) return index < dense_.size() ? dense_[index] : -1;
  if (others_.empty()) return -1;
  auto found = others_.find(tag);
  return found == others_.end() ? -1 : found->second;
}

bool KyrOrxStreamTagMap::Insert(int32_t tag, int64_t value) {
  const auto index = static_cast<std::size_t>(tag);
  if (tag > 0 && index <= reach_) {
    GrowTo(dense_, index, reach_, int64_t{-1});
    if (dense_[index] >= 0) return false;
    dense_[index] = value;
    return true;
  }
  return others_.emplace(tag, value).second;
}

#include "KyrOrxHashTableWithAssoc.h"

#include <utility>

KyrOrxHashTableWithAssoc::KyrOrxHashTableWithAssoc(int expectedSize) {
  if (expectedSize > 0) {
    entries_.reserve(expectedSize);
    index_.reserve(expectedSize);
  }
}

KyrOrxHashTableWithAssoc::~KyrOrxHashTableWithAssoc() = default;

KyrOrxHashTableWithAssoc::KyrOrxHashTableWithAssoc(KyrOrxHashTableWithAssoc&& other) noexcept
    : entries_(std::move(other.entries_)),
      index_(std::move(other.index_)),
      order_(std::move(other.order_)) {
  other.RemoveAll();
}

KyrOrxHashTableWithAssoc& KyrOrxHashTableWithAssoc::operator=(
    KyrOrxHashTableWithAssoc&& other) noexcept {
  if (this != &other) {
    entries_ = std::move(other.entries_);
    index_ = std::move(other.index_);
    order_ = std::move(other.order_);
    other.RemoveAll();
  }
  return *this;
}

int KyrOrxHashTableWithAssoc::Insert(void* key, void* value) {
  if (key == nullptr) return 0;
  if (!index_.try_emplace(key, static_cast<int>(entries_.size())).second) return 0;
  entries_.emplace_back(key, value);
  order_.Append();
  return 1;
}

void* KyrOrxHashTableWithAssoc::LocateAssoc(void* key) const {
  const auto found = index_.find(key);
  return found != index_.end() ? entries_[found->second].second : nullptr;
}

int KyrOrxHashTableWithAssoc::Locate(void* key) const { return index_.count(key) != 0 ? 1 : 0; }

// Leaves a hole where the entry was, so that the later entries keep their slots; their positions
// in table order come from the slot order.
int KyrOrxHashTableWithAssoc::Remove(void* key) {
  const auto found = index_.find(key);
  if (found == index_.end()) return 0;
  const int slot = found->second;
  index_.erase(found);
  entries_[slot] = {nullptr, nullptr};
  order_.Free(slot);
  if (order_.NeedsCompaction()) Compact();
  return 1;
}

void* KyrOrxHashTableWithAssoc::GetKey(int index) const {
  return index >= 0 && index < Size() ? entries_[order_.SlotAt(index)].first : nullptr;
}

void* KyrOrxHashTableWithAssoc::GetAssoc(int index) const {
  return index >= 0 && index < Size() ? entries_[order_.SlotAt(index)].second : nullptr;
}

void KyrOrxHashTableWithAssoc::RemoveAll() {
  entries_.clear();
  index_.clear();
  order_.Reset(0);
}

void KyrOrxHashTableWithAssoc::Compact() {
  int kept = 0;
  for (const auto& entry : entries_) {
    if (entry.first == nullptr) continue;
    index_[entry.first] = kept;
    entries_[kept++] = entry;
  }
  entries_.resize(kept);
  order_.Reset(kept);
}

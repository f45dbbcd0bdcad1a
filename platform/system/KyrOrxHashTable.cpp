#include "KyrOrxHashTable.h"

#include <utility>

KyrOrxHashTable::KyrOrxHashTable(int expectedSize) {
  if (expectedSize > 0) {
    entries_.reserve(expectedSize);
    index_.reserve(expectedSize);
  }
}

KyrOrxHashTable::~KyrOrxHashTable() = default;

KyrOrxHashTable::KyrOrxHashTable(KyrOrxHashTable&& other) noexcept
    : entries_(std::move(other.entries_)),
      index_(std::move(other.index_)),
      order_(std::move(other.order_)) {
  other.RemoveAll();
}

KyrOrxHashTable& KyrOrxHashTable::operator=(KyrOrxHashTable&& other) noexcept {
  if (this != &other) {
    entries_ = std::move(other.entries_);
    index_ = std::move(other.index_);
    order_ = std::move(other.order_);
    other.RemoveAll();
  }
  return *this;
}

int KyrOrxHashTable::Insert(void* key) {
  if (key == nullptr) return 0;
  if (!index_.try_emplace(key, static_cast<int>(entries_.size())).second) return 0;
  entries_.push_back(key);
  order_.Append();
  return 1;
}

void* KyrOrxHashTable::Locate(void* key) const { return index_.count(key) != 0 ? key : nullptr; }

// Leaves a hole where the entry was, so that the later entries keep their slots; their positions
// in table order come from the slot order.
int KyrOrxHashTable::Remove(void* key) {
  const auto found = index_.find(key);
  if (found == index_.end()) return 0;
  const int slot = found->second;
  index_.erase(found);
  entries_[slot] = nullptr;
  order_.Free(slot);
  if (order_.NeedsCompaction()) Compact();
  return 1;
}

void* KyrOrxHashTable::Get(int index) const {
  return index >= 0 && index < Size() ? entries_[order_.SlotAt(index)] : nullptr;
}

void KyrOrxHashTable::RemoveAll() {
  entries_.clear();
  index_.clear();
  order_.Reset(0);
}

int KyrOrxHashTable::KeyLocate(void* key) const {
  const auto found = index_.find(key);
  return found != index_.end() ? order_.PositionOf(found->second) : -1;
}

void KyrOrxHashTable::Compact() {
  int kept = 0;
  for (void* entry : entries_) {
    if (entry == nullptr) continue;
    index_[entry] = kept;
    entries_[kept++] = entry;
  }
  entries_.resize(kept);
  order_.Reset(kept);
}

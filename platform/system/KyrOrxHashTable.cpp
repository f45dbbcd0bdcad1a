#include "KyrOrxHashTable.h"

KyrOrxHashTable::KyrOrxHashTable(int expectedSize) {
  if (expectedSize > 0) {
    entries_.reserve(expectedSize);
    index_.reserve(expectedSize);
  }
}

KyrOrxHashTable::~KyrOrxHashTable() = default;

int KyrOrxHashTable::Insert(void* key) {
  if (key == nullptr) return 0;
  if (!index_.try_emplace(key, Size()).second) return 0;
  entries_.push_back(key);
  return 1;
}

void* KyrOrxHashTable::Locate(void* key) const { return index_.count(key) != 0 ? key : nullptr; }

// Erases the entry and renumbers the ones after it, so that the table order stays the insertion
// order of the remaining entries.
int KyrOrxHashTable::Remove(void* key) {
  const auto found = index_.find(key);
  if (found == index_.end()) return 0;
  const int at = found->second;
  index_.erase(found);
  entries_.erase(entries_.begin() + at);
  for (int i = at; i < Size(); ++i) index_[entries_[i]] = i;
  return 1;
}

void* KyrOrxHashTable::Get(int index) const {
  return index >= 0 && index < Size() ? entries_[index] : nullptr;
}

void KyrOrxHashTable::RemoveAll() {
  entries_.clear();
  index_.clear();
}

int KyrOrxHashTable::KeyLocate(void* key) const {
  const auto found = index_.find(key);
  return found != index_.end() ? found->second : -1;
}

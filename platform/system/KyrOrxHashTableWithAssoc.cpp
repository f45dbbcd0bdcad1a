#include "KyrOrxHashTableWithAssoc.h"

KyrOrxHashTableWithAssoc::KyrOrxHashTableWithAssoc(int expectedSize) {
  if (expectedSize > 0) {
    entries_.reserve(expectedSize);
    index_.reserve(expectedSize);
  }
}

KyrOrxHashTableWithAssoc::~KyrOrxHashTableWithAssoc() = default;

int KyrOrxHashTableWithAssoc::Insert(void* key, void* value) {
  if (key == nullptr) return 0;
  if (!index_.try_emplace(key, Size()).second) return 0;
  entries_.emplace_back(key, value);
  return 1;
}

void* KyrOrxHashTableWithAssoc::LocateAssoc(void* key) const {
  const auto found = index_.find(key);
  return found != index_.end() ? entries_[found->second].second : nullptr;
}

int KyrOrxHashTableWithAssoc::Locate(void* key) const { return index_.count(key) != 0 ? 1 : 0; }

// Erases the entry and renumbers the ones after it, so that the table order stays the insertion
// order of the remaining entries.
int KyrOrxHashTableWithAssoc::Remove(void* key) {
  const auto found = index_.find(key);
  if (found == index_.end()) return 0;
  const int at = found->second;
  index_.erase(found);
  entries_.erase(entries_.begin() + at);
  for (int i = at; i < Size(); ++i) index_[entries_[i].first] = i;
  return 1;
}

void* KyrOrxHashTableWithAssoc::GetKey(int index) const {
  return index >= 0 && index < Size() ? entries_[index].first : nullptr;
}

void* KyrOrxHashTableWithAssoc::GetAssoc(int index) const {
  return index >= 0 && index < Size() ? entries_[index].second : nullptr;
}

void KyrOrxHashTableWithAssoc::RemoveAll() {
  entries_.clear();
  index_.clear();
}

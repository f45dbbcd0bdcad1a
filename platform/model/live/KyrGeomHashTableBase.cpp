/*
 * Stores each entry pointer twice: in a vector that gives order and positions, and in a multimap
 * by hash key that narrows the search in Locate. Insert, Remove and RemoveAll update both
 * together. Entries that compare as equal must have equal keys, and a key must not change while
 * its entry is stored, or Locate misses it. The objects themselves are not deleted here.
 */
#include "KyrGeomHashTableBase.h"

#include <algorithm>

KyrGeomHashTableBase::KyrGeomHashTableBase(int initialSize, HashKeyFunction hash,
                                           CompareFunction compare)
    : hash_(hash), compare_(compare) {
  // Skips zero and negative sizes; a negative one would turn into a huge size_t.
  if (initialSize > 0) {
    entries_.reserve(static_cast<size_t>(initialSize));
    byKey_.reserve(static_cast<size_t>(initialSize));
  }
}

KyrGeomHashTableBase::~KyrGeomHashTableBase() = default;

void* KyrGeomHashTableBase::Locate(void* entry) const {
  if (entry == nullptr) return nullptr;
  auto range = byKey_.equal_range(hash_(entry));
  for (auto it = range.first; it != range.second; ++it)
    if (compare_(it->second, entry) == 0) return it->second;
  return nullptr;
}

int KyrGeomHashTableBase::Insert(void* entry) {
  if (entry == nullptr || Locate(entry) != nullptr) return 0;
  entries_.push_back(entry);
  byKey_.emplace(hash_(entry), entry);
  return 1;
}

int KyrGeomHashTableBase::Insert(const KyrGeomHashTableBase& other) {
  const std::vector<void*> added = other.entries_;
  int count = 0;
  for (void* entry : added) count += Insert(entry);
  return count;
}

int KyrGeomHashTableBase::Remove(void* entry) {
  void* stored = Locate(entry);
  if (stored == nullptr) return 0;
  auto range = byKey_.equal_range(hash_(stored));
  for (auto it = range.first; it != range.second; ++it) {
    // Different entries can share a key, so the exact stored pointer is matched, which may differ
    // from the `entry` passed in.
    if (it->second == stored) {
      byKey_.erase(it);
      break;
    }
  }
  entries_.erase(std::find(entries_.begin(), entries_.end(), stored));
  return 1;
}

int KyrGeomHashTableBase::Remove(const KyrGeomHashTableBase& other) {
  // Walks a copy because `other` may be this very table, whose vector shrinks during the loop.
  const std::vector<void*> removed = other.entries_;
  int count = 0;
  for (void* entry : removed) count += Remove(entry);
  return count;
}

int KyrGeomHashTableBase::LocateReturnPos(void* entry) const {
  void* stored = Locate(entry);
  if (stored == nullptr) return -1;
  return static_cast<int>(std::find(entries_.begin(), entries_.end(), stored) - entries_.begin());
}

void* KyrGeomHashTableBase::KeyLocate(unsigned key) const {
  // The first inserted of the entries under `key`.
  void* found = nullptr;
  // Size() is above every valid position, so the first hit is accepted. With hits at 4 and then 1,
  // foundPos drops to 4, then 1.
  int foundPos = Size();
  auto range = byKey_.equal_range(key);
  for (auto it = range.first; it != range.second; ++it) {
    const int pos = static_cast<int>(std::find(entries_.begin(), entries_.end(), it->second) -
                                     entries_.begin());
    if (pos < foundPos) {
      foundPos = pos;
      found = it->second;
    }
  }
  return found;
}

void* KyrGeomHashTableBase::Get(int position) const {
  return position >= 0 && position < Size() ? entries_[static_cast<size_t>(position)] : nullptr;
}

void* KyrGeomHashTableBase::Next(void* entry) const {
  if (entry == nullptr) return Get(0);
  const int pos = LocateReturnPos(entry);
  // Without this test the -1 of an absent entry would become Get(0) and restart the walk.
  return pos < 0 ? nullptr : Get(pos + 1);
}

void KyrGeomHashTableBase::RemoveAll() {
  entries_.clear();
  byKey_.clear();
}

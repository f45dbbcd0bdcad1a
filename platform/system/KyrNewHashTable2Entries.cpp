#include "KyrNewHashTable2Entries.h"

#include <functional>

KyrNewHashTable2Entries::KyrNewHashTable2Entries(int expectedSize) {
  if (expectedSize > 0) {
    pairs_.reserve(static_cast<std::size_t>(expectedSize));
    index_.reserve(static_cast<std::size_t>(expectedSize));
  }
}

std::size_t KyrNewHashTable2Entries::PairHash::operator()(
    const std::pair<void*, void*>& p) const noexcept {
  const std::size_t a = std::hash<void*>()(p.first);
  const std::size_t b = std::hash<void*>()(p.second);
  return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

int KyrNewHashTable2Entries::Insert(void* first, void* second) {
  if (!index_.insert({first, second}).second) return 0;
  pairs_.emplace_back(first, second);
  return 1;
}

bool KyrNewHashTable2Entries::Locate(void* first, void* second) const {
  return index_.count({first, second}) != 0;
}

void* KyrNewHashTable2Entries::GetFirst(int index) const {
  return index < 0 || index >= Size() ? nullptr : pairs_[static_cast<std::size_t>(index)].first;
}

void* KyrNewHashTable2Entries::GetSecond(int index) const {
  return index < 0 || index >= Size() ? nullptr : pairs_[static_cast<std::size_t>(index)].second;
}

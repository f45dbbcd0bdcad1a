/*
 * Keeps each name twice, in a vector for the order and in a hash map for lookup, so both must
 * change together.
 */
#include "KyrOrxNameDictionary.h"

KyrOrxNameDictionary::KyrOrxNameDictionary(int buckets) {
  if (buckets > 0) index_.reserve(static_cast<std::size_t>(buckets));
}

int KyrOrxNameDictionary::Insert(const char* name) {
  if (!name) return 0;
  // Size() is read before the vector grows, so the map holds the 0-based place: the third name
  // gets 2, while GetName finds it at 3.
  if (!index_.emplace(name, Size()).second) return 0;
  names_.emplace_back(name);
  return 1;
}

bool KyrOrxNameDictionary::Contains(const char* name) const {
  return name && index_.count(name) != 0;
}

const char* KyrOrxNameDictionary::GetName(int position) const {
  if (position < 1 || position > Size()) return nullptr;
  return names_[static_cast<std::size_t>(position - 1)].c_str();
}

void KyrOrxNameDictionary::RemoveAll() {
  names_.clear();
  index_.clear();
}

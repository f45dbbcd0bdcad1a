#include "KyrOrxHashTableWithAssoc.h"

int KyrOrxHashTableWithAssoc::KeyLocate(void* key) const {
  auto found = index_.find(key);
  return found == index_.end() ? -1 : order_.PositionOf(found->second);
}

int KyrOrxHashTableWithAssoc::ReplaceAssoc(void* key, void* value) {
  auto found = index_.find(key);
  if (found == index_.end()) return 0;
  entries_[found->second].second = value;
  return 1;
}

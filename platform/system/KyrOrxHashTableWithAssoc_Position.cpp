/*
 * Finds a key's position, and overwrites a value through the entry's address so that the order
 * stays untouched.
 */
#include "KyrOrxHashTableWithAssoc.h"

int KyrOrxHashTableWithAssoc::KeyLocate(void* key) const { return table_.PositionOf(key); }

int KyrOrxHashTableWithAssoc::ReplaceAssoc(void* key, void* value) {
  auto* entry = table_.Find(key);
  if (!entry) return 0;
  entry->second = value;
  return 1;
}

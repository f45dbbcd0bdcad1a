/*
 * Position lookups resolve to a key first, and each lookup goes through FindSet with `make` on, so
 * even counting a present key's values can allocate its empty drawer.
 */
#include "HashTableAssocHashTable.h"

HashTableAssocHashTable::HashTableAssocHashTable(int initialSize)
    : KyrAssocSetsTable<KyrOrxHashTable>(initialSize) {}

HashTableAssocHashTable::~HashTableAssocHashTable() = default;

KyrOrxHashTable* HashTableAssocHashTable::GetDrawer(int position) {
  if (position < 0 || position >= Size()) return nullptr;
  return GetDrawer(Get(position));
}

KyrOrxHashTable* HashTableAssocHashTable::GetDrawer(void* key) { return FindSet(key, true); }

int HashTableAssocHashTable::GetNbAssoc(void* key) {
  KyrOrxHashTable* drawer = GetDrawer(key);
  return drawer ? drawer->Size() : 0;
}

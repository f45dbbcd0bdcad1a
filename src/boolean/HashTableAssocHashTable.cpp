#include "HashTableAssocHashTable.h"

HashTableAssocHashTable::HashTableAssocHashTable(int initialSize)
    : KyrAdaptiveHashTable(initialSize) {}

HashTableAssocHashTable::~HashTableAssocHashTable() = default;

void HashTableAssocHashTable::AddLink(void* key, void* value, int drawerSize) {
  if (!key) return;
  KyrAdaptiveHashTable::Insert(key);
  if (!value) return;
  std::unique_ptr<KyrOrxHashTable>& drawer = drawers_[key];
  if (!drawer) drawer = std::make_unique<KyrOrxHashTable>(drawerSize);
  drawer->Insert(value);
}

KyrOrxHashTable* HashTableAssocHashTable::GetDrawer(int position) {
  if (position < 0 || position >= Size()) return nullptr;
  return GetDrawer(Get(position));
}

KyrOrxHashTable* HashTableAssocHashTable::GetDrawer(void* key) {
  if (!key || !Locate(key)) return nullptr;
  std::unique_ptr<KyrOrxHashTable>& drawer = drawers_[key];
  if (!drawer) drawer = std::make_unique<KyrOrxHashTable>(0);
  return drawer.get();
}

int HashTableAssocHashTable::GetNbAssoc(void* key) {
  KyrOrxHashTable* drawer = GetDrawer(key);
  return drawer ? drawer->Size() : 0;
}

int HashTableAssocHashTable::Remove(void* key) {
  drawers_.erase(key);
  return KyrAdaptiveHashTable::Remove(key);
}

void HashTableAssocHashTable::RemoveAll() {
  drawers_.clear();
  KyrAdaptiveHashTable::RemoveAll();
}

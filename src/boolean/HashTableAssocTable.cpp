#include "HashTableAssocTable.h"

HashTableAssocTable::HashTableAssocTable(int initialSize) : KyrAdaptiveHashTable(initialSize) {}

HashTableAssocTable::~HashTableAssocTable() = default;

void HashTableAssocTable::AddLink(void* key, void* value, int setSize) {
  if (!key) return;
  KyrAdaptiveHashTable::Insert(key);
  if (!value) return;
  std::unique_ptr<KyrAdaptiveHashTable>& set = sets_[key];
  if (!set) set = std::make_unique<KyrAdaptiveHashTable>(setSize);
  set->Insert(value);
}

KyrAdaptiveHashTable* HashTableAssocTable::GetTable(void* key) const {
  if (!key || !Locate(key)) return nullptr;
  const auto found = sets_.find(key);
  return found == sets_.end() ? nullptr : found->second.get();
}

int HashTableAssocTable::Remove(void* key) {
  sets_.erase(key);
  return KyrAdaptiveHashTable::Remove(key);
}

void HashTableAssocTable::RemoveAll() {
  sets_.clear();
  KyrAdaptiveHashTable::RemoveAll();
}

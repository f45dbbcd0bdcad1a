/*
 * Lookups use the const FindSet, so a key without values stays without a set. The inversion walks
 * the keys twice: first to count how many keys hold each value, then to link each value to those
 * keys.
 */
#include "HashTableAssocTable.h"

#include <unordered_map>

KYR_DEFINE_POOL(HTAT_InternalTable, kyrorxPoolTEMP, 100)

HashTableAssocTable::HashTableAssocTable(int initialSize)
    : KyrAssocSetsTable<HTAT_InternalTable>(initialSize) {}

HashTableAssocTable::~HashTableAssocTable() = default;

KyrAdaptiveHashTable* HashTableAssocTable::GetTable(void* key) const { return FindSet(key); }

KyrAdaptiveHashTable* HashTableAssocTable::GetTable(int position) const {
  if (position < 0 || position >= Size()) return nullptr;
  return GetTable(Get(position));
}

int HashTableAssocTable::GetNbAssoc(void* key) const {
  const KyrAdaptiveHashTable* set = GetTable(key);
  return set ? set->Size() : 0;
}

HashTableAssocTable* HashTableAssocTable::CreateComplementary() const {
  // Both walks stop at the first key without values.
  int total = 0;
  for (int i = 0; i < Size() && GetTable(i); ++i) total += GetTable(i)->Size();
  std::unordered_map<void*, int> counts;
  // `total` counts a value once per key holding it, so it is at least the number of distinct
  // values.
  counts.reserve(static_cast<size_t>(3 * total / 2));
  for (int i = 0; i < Size() && GetTable(i); ++i) {
    const KyrAdaptiveHashTable* set = GetTable(i);
    for (int k = 0; k < set->Size(); ++k) ++counts[set->Get(k)];
  }
  auto* result = new HashTableAssocTable(static_cast<int>(counts.size()));
  for (int i = 0; i < Size() && GetTable(i); ++i) {
    const KyrAdaptiveHashTable* set = GetTable(i);
    for (int k = 0; k < set->Size(); ++k) {
      void* value = set->Get(k);
      // The size counts only on a value's first link, which makes its set: a value held by 4 keys
      // asks for 6.
      result->AddLink(value, Get(i), 3 * counts[value] / 2);
    }
  }
  return result;
}

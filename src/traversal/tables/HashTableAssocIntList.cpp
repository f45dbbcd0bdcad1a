/*
 * Keeps the integers of each key in a heap-allocated list whose pointer is stored as the key's
 * associated value in a hash table. Adding and reading both go through ListOf, and AppendTo merges
 * by way of AddInts, so merged lists stay free of repeats too.
 */
#include "HashTableAssocIntList.h"

#include "KyrRawColl.h"
#include "KyrSubdInternalError.h"

HashTableAssocIntList::HashTableAssocIntList(int initialSize) : table_(initialSize) {}

HashTableAssocIntList::~HashTableAssocIntList() {
  for (int i = 0; i < table_.Size(); ++i) delete static_cast<KyrRawCollint*>(table_.GetAssoc(i));
  table_.RemoveAll();
}

KyrRawCollint* HashTableAssocIntList::ListOf(void* key) const {
  if (!key || !table_.Locate(key)) return nullptr;
  auto* list = static_cast<KyrRawCollint*>(table_.LocateAssoc(key));
  // Every key is inserted with its list.
  if (!list) KyrSubdBlockThrowInternalError(0x2000d);
  return list;
}

void HashTableAssocIntList::AddInt(void* key, int value) {
  if (!key) return;
  KyrRawCollint* list = ListOf(key);
  if (!list) {
    list = new KyrRawCollint;
    table_.Insert(key, list);
  }
  // The search before the append keeps the list free of repeats: adding 4, 7, 4 leaves 4, 7.
  if (!list->Locate(value)) list->Append(value);
}

void HashTableAssocIntList::AddInts(void* key, const KyrRawCollint& values) {
  if (!key) return;
  // The key goes in before the loop, so an empty `values` still makes it present, with an empty
  // list.
  if (!ListOf(key)) table_.Insert(key, new KyrRawCollint);
  for (int i = 1; i <= values.Size(); ++i) AddInt(key, values[i]);
}

void HashTableAssocIntList::AppendTo(HashTableAssocIntList& other) const {
  for (int i = 0; i < table_.Size(); ++i)
    if (auto* list = static_cast<KyrRawCollint*>(table_.GetAssoc(i)))
      other.AddInts(table_.GetKey(i), *list);
}

void HashTableAssocIntList::GetInts(void* key, KyrRawCollint& values) const {
  if (KyrRawCollint* list = ListOf(key))
    for (int i = 1; i <= list->Size(); ++i) values.Append((*list)[i]);
}

bool HashTableAssocIntList::IsInside(void* key) const { return key && table_.Locate(key); }

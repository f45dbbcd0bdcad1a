/*
 * Adapts the slot table to untyped pointers, turning its bool answers into 1 or 0 and its entry
 * addresses into the entries themselves.
 */
#include "KyrOrxHashTable.h"

#include <utility>

KyrOrxHashTable::KyrOrxHashTable(int expectedSize) : table_(expectedSize) {}

KyrOrxHashTable::~KyrOrxHashTable() = default;

KyrOrxHashTable::KyrOrxHashTable(KyrOrxHashTable&& other) noexcept
    : table_(std::move(other.table_)) {}

KyrOrxHashTable& KyrOrxHashTable::operator=(KyrOrxHashTable&& other) noexcept {
  table_ = std::move(other.table_);
  return *this;
}

int KyrOrxHashTable::Insert(void* key) { return table_.Insert(key) ? 1 : 0; }

// Equal keys are equal addresses, so the key passed in can stand for the stored entry.
void* KyrOrxHashTable::Locate(void* key) const { return table_.Contains(key) ? key : nullptr; }

int KyrOrxHashTable::Remove(void* key) { return table_.Remove(key) ? 1 : 0; }

void* KyrOrxHashTable::Get(int index) const {
  // At gives the address of the stored pointer, hence the null test before the dereference.
  void* const* entry = table_.At(index);
  return entry ? *entry : nullptr;
}

void KyrOrxHashTable::RemoveAll() { table_.Clear(); }

int KyrOrxHashTable::KeyLocate(void* key) const { return table_.PositionOf(key); }

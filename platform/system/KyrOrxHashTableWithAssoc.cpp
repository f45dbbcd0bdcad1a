/*
 * Adapts a slot table of (key, value) pairs to untyped pointers. Lookups by key or by index get
 * the address of a stored pair and hand out one half of it, or null when there is no pair.
 */
#include "KyrOrxHashTableWithAssoc.h"

#include <utility>

KyrOrxHashTableWithAssoc::KyrOrxHashTableWithAssoc(int expectedSize) : table_(expectedSize) {}

KyrOrxHashTableWithAssoc::~KyrOrxHashTableWithAssoc() = default;

KyrOrxHashTableWithAssoc::KyrOrxHashTableWithAssoc(KyrOrxHashTableWithAssoc&& other) noexcept
    : table_(std::move(other.table_)) {}

KyrOrxHashTableWithAssoc& KyrOrxHashTableWithAssoc::operator=(
    KyrOrxHashTableWithAssoc&& other) noexcept {
  table_ = std::move(other.table_);
  return *this;
}

int KyrOrxHashTableWithAssoc::Insert(void* key, void* value) {
  return table_.Insert({key, value}) ? 1 : 0;
}

// With (k, null) stored, the entry is found and its null second half is returned, the same answer
// as for an absent k.
void* KyrOrxHashTableWithAssoc::LocateAssoc(void* key) const {
  const auto* entry = table_.Find(key);
  return entry ? entry->second : nullptr;
}

int KyrOrxHashTableWithAssoc::Locate(void* key) const { return table_.Contains(key) ? 1 : 0; }

int KyrOrxHashTableWithAssoc::Remove(void* key) { return table_.Remove(key) ? 1 : 0; }

void* KyrOrxHashTableWithAssoc::GetKey(int index) const {
  const auto* entry = table_.At(index);
  return entry ? entry->first : nullptr;
}

// Reads the same entry as GetKey for the same index, so the two answers match as long as the table
// is unchanged between the calls.
void* KyrOrxHashTableWithAssoc::GetAssoc(int index) const {
  const auto* entry = table_.At(index);
  return entry ? entry->second : nullptr;
}

void KyrOrxHashTableWithAssoc::RemoveAll() { table_.Clear(); }

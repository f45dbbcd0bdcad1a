/*
 * Pairs the base table, which gives cells their positions, with a map from implementation address
 * to stored cell, which decides whether two pointers are the same entry. Insert and Remove update
 * both and adjust the reference count. Lookups go through the map first, then ask the base table
 * by the stored pointer.
 */
#include "KyrCellTagHashTable.h"

#include "KyrCell.h"
#include "KyrOrxObject.h"

namespace {
constexpr int kDefaultSize = 10;
}  // namespace

KyrCellTagHashTable::KyrCellTagHashTable(int estimatedSize)
    : KyrCellHashTable(estimatedSize > 1 ? estimatedSize : kDefaultSize) {
  // The map is sized by the same rule as the base table: an estimate of 1 gives 10, an estimate of
  // 2 gives 2.
  entries_.Reserve(estimatedSize > 1 ? estimatedSize : kDefaultSize);
}

KyrCellTagHashTable::KyrCellTagHashTable(const KyrCellHashTable* source)
    : KyrCellHashTable(source && source->Size() > 1 ? source->Size() : kDefaultSize) {
  entries_.Reserve(source && source->Size() > 1 ? source->Size() : kDefaultSize);
  if (source) Insert(*source);
}

KyrCellTagHashTable::~KyrCellTagHashTable() { ReleaseAll(); }

const void* KyrCellTagHashTable::KeyOf(const KyrCell* cell) {
  if (!cell) return nullptr;
  const KyrOrxObject* impl = cell->GetImpl(1);
  return impl ? static_cast<const void*>(impl) : static_cast<const void*>(cell);
}

// A reference is taken only once the base table accepted the cell, so that an equal entry
// already stored costs none.
int KyrCellTagHashTable::Insert(KyrCell* cell) {
  if (!cell) return 0;
  const void* key = KeyOf(cell);
  if (entries_.Contains(key)) return 0;
  if (KyrCellHashTable::Insert(cell) != 1) return 0;
  entries_.Insert(key, cell);
  cell->AddRef();
  return 1;
}

void KyrCellTagHashTable::Insert(const KyrCellHashTable& cells) {
  const int size = cells.Size();
  for (int i = 0; i < size; ++i) Insert(cells.Get(i));
}

KyrCell* KyrCellTagHashTable::Remove(KyrCell* cell) {
  if (!cell) return nullptr;
  const void* key = KeyOf(cell);
  KyrCell* const* found = entries_.Find(key);
  if (!found) return nullptr;
  // Copied out first, because `found` points into the map and the next line removes that entry.
  KyrCell* stored = *found;
  entries_.Remove(key);
  if (KyrCellHashTable::Remove(stored) != 1) return nullptr;
  cell->Release();
  return cell;
}

void KyrCellTagHashTable::RemoveAll() {
  ReleaseAll();
  entries_.Clear();
  KyrCellHashTable::RemoveAll();
}

// Runs over the positions before the base table is emptied, so that no cell is released twice
// and none is forgotten.
void KyrCellTagHashTable::ReleaseAll() {
  // The entries stay in place here, so a caller must drop them right afterwards, as RemoveAll and
  // the destructor do.
  const int size = Size();
  for (int i = 0; i < size; ++i) {
    if (KyrCell* cell = Get(i)) cell->Release();
  }
}

KyrCell* KyrCellTagHashTable::Locate(KyrCell* cell) const {
  if (!cell) return nullptr;
  KyrCell* const* found = entries_.Find(KeyOf(cell));
  return found ? *found : nullptr;
}

int KyrCellTagHashTable::KeyLocate(KyrCell* cell) const {
  // The base table knows only the pointer first inserted. If a and b share an implementation and a
  // is stored at position 0, asking for b finds a and answers 0.
  KyrCell* stored = Locate(cell);
  return stored ? KyrCellHashTable::KeyLocate(stored) : -1;
}

/*
 * Answers are kept in two maps whose key is the body pointer plus the cell pointers in list order,
 * so a lookup compares addresses and not contents. A Locate method that returns false leaves the
 * caller to work out the answer and pass it to the matching Insert method. An entry stays until it
 * is replaced or the transaction is destroyed.
 */
#include "KyrCacheTransaction.h"

KyrCacheTransaction::KyrCacheTransaction(KyrBaseUnknown* object)
    : KyrOrxTransaction(kKind, object) {}

KyrCacheTransaction::~KyrCacheTransaction() = default;

KyrCacheTransaction* KyrCacheTransaction::Current() {
  return dynamic_cast<KyrCacheTransaction*>(KyrOrxTransaction::TrueSearch(kKind));
}

KyrCacheTransaction::Key KyrCacheTransaction::KeyOf(KyrBody* body, const KyrListPtrKyrCell* cells) {
  Key key(body, {});
  // A null list gives the same key as an empty one, so both share one entry.
  if (cells)
    for (KyrCell* cell : *cells) key.second.push_back(cell);
  return key;
}

bool KyrCacheTransaction::LocateInCellNeighboursCache(KyrBody* body, const KyrListPtrKyrCell* cells,
                                                      KyrListPtrKyrCell& neighbours) const {
  const auto found = neighbours_.find(KeyOf(body, cells));
  // A stored empty answer still returns true; false means that no answer was stored.
  if (found == neighbours_.end()) return false;
  for (KyrCell* cell : found->second) neighbours.Append(cell);
  return true;
}

void KyrCacheTransaction::InsertInCellNeighboursCache(KyrBody* body, const KyrListPtrKyrCell* cells,
                                                      const KyrListPtrKyrCell& neighbours) {
  // The subscript creates a missing entry, and the clear below empties an existing one.
  std::vector<KyrCell*>& stored = neighbours_[KeyOf(body, cells)];
  stored.clear();
  for (KyrCell* cell : neighbours) stored.push_back(cell);
}

bool KyrCacheTransaction::LocateInGroupCellCache(KyrBody* body, const KyrListPtrKyrCell* cells,
                                                 KyrListPtrKyrCell& grouped,
                                                 KyrRawCollKyrLONG32& sizes) const {
  const auto found = groups_.find(KeyOf(body, cells));
  if (found == groups_.end()) return false;
  for (KyrCell* cell : found->second.first) grouped.Append(cell);
  for (long size : found->second.second) sizes.Append(static_cast<int32_t>(size));
  return true;
}

void KyrCacheTransaction::InsertInGroupCellCache(KyrBody* body, const KyrListPtrKyrCell* cells,
                                                 const KyrListPtrKyrCell& grouped,
                                                 const KyrRawCollKyrLONG32& sizes) {
  auto& stored = groups_[KeyOf(body, cells)];
  stored.first.clear();
  stored.second.clear();
  for (KyrCell* cell : grouped) stored.first.push_back(cell);
  // The collection is indexed from 1, the vector from 0.
  for (int i = 1; i <= sizes.Size(); ++i) stored.second.push_back(sizes[i]);
}

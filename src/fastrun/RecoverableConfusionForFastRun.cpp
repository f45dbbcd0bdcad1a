/*
 * Stores confusion records under an ordered pair of faces. A vector owns the records and gives
 * their order, while a hash index over the same pointers finds them by pair; each insertion or
 * removal must update both. The free functions at the end wrap the table and accept a null one.
 */
#include "RecoverableConfusionForFastRun.h"

#include <algorithm>
#include <functional>

RecoverableConfusionForFastRun::~RecoverableConfusionForFastRun() {
  delete persistentEdges;
  delete linkedPersistentFaces;
  delete regeneratedFaces;
}

// The sum of the hashes of the two pointers.
std::size_t KyrAdaptiveHashTableOfRecoverableConfusionForFastRun::PairHash::operator()(
    const std::pair<KyrFace*, KyrFace*>& key) const noexcept {
  // The sum ignores order, so (A, P) and (P, A) hash alike; the index still separates them by
  // comparing the pairs themselves.
  return std::hash<KyrFace*>()(key.first) + std::hash<KyrFace*>()(key.second);
}

KyrAdaptiveHashTableOfRecoverableConfusionForFastRun::
    KyrAdaptiveHashTableOfRecoverableConfusionForFastRun(int expectedSize) {
  // A negative size would become a huge unsigned value in the casts, so it reserves nothing, like
  // 0.
  if (expectedSize > 0) {
    records_.reserve(static_cast<std::size_t>(expectedSize));
    index_.reserve(static_cast<std::size_t>(expectedSize));
  }
}

KyrAdaptiveHashTableOfRecoverableConfusionForFastRun::
    ~KyrAdaptiveHashTableOfRecoverableConfusionForFastRun() {
  // Deletes through the vector only, since the index holds the same pointers.
  for (RecoverableConfusionForFastRun* record : records_) delete record;
}

RecoverableConfusionForFastRun* KyrAdaptiveHashTableOfRecoverableConfusionForFastRun::Get(
    int index) const {
  if (index < 0 || index >= Size()) return nullptr;
  return records_[static_cast<std::size_t>(index)];
}

RecoverableConfusionForFastRun* KyrAdaptiveHashTableOfRecoverableConfusionForFastRun::Locate(
    KyrFace* appeared, KyrFace* persistent) const {
  auto found = index_.find({appeared, persistent});
  return found == index_.end() ? nullptr : found->second;
}

RecoverableConfusionForFastRun*
KyrAdaptiveHashTableOfRecoverableConfusionForFastRun::LocateOrCreate(KyrFace* appeared,
                                                                     KyrFace* persistent) {
  if (RecoverableConfusionForFastRun* record = Locate(appeared, persistent)) return record;
  auto* record = new RecoverableConfusionForFastRun(appeared, persistent);
  // The vector stores pointers, so its growth does not move records already handed out; they stay
  // valid until removed or cleared.
  records_.push_back(record);
  index_.emplace(std::make_pair(appeared, persistent), record);
  return record;
}

int KyrAdaptiveHashTableOfRecoverableConfusionForFastRun::Remove(KyrFace* appeared,
                                                                 KyrFace* persistent) {
  auto found = index_.find({appeared, persistent});
  if (found == index_.end()) return 0;
  // The pointer is taken before the erase invalidates the iterator.
  RecoverableConfusionForFastRun* record = found->second;
  index_.erase(found);
  // A linear search, after which later records move down by one: with records 0, 1 and 2, removing
  // 1 makes the old 2 answer to index 1. A loop over Get that removes must allow for this.
  records_.erase(std::find(records_.begin(), records_.end(), record));
  delete record;
  return 1;
}

void KyrAdaptiveHashTableOfRecoverableConfusionForFastRun::Clear() {
  for (RecoverableConfusionForFastRun* record : records_) delete record;
  // Both containers must be emptied, or the destructor would delete the records again and Locate
  // would find deleted ones.
  records_.clear();
  index_.clear();
}

RecoverableConfusionForFastRun* CreateRecoverableConfusion(
    KyrAdaptiveHashTableOfRecoverableConfusionForFastRun* table, KyrFace* first, KyrFace* second) {
  // Unlike LocateOrCreate, an existing record gives null, so a non-null answer means a new record.
  if (!table || table->Locate(first, second)) return nullptr;
  return table->LocateOrCreate(first, second);
}

int RemoveRecoverableConfusion(KyrAdaptiveHashTableOfRecoverableConfusionForFastRun* table,
                               KyrFace* first, KyrFace* second) {
  return table ? table->Remove(first, second) : 0;
}

void ClearRecoverableConfusions(KyrAdaptiveHashTableOfRecoverableConfusionForFastRun* table) {
  if (table) table->Clear();
}

void DeleteRecoverableConfusionTable(KyrAdaptiveHashTableOfRecoverableConfusionForFastRun* table) {
  ClearRecoverableConfusions(table);
  delete table;
}

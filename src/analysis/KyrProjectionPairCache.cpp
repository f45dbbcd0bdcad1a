/*
 * Maps an ordered pair of pointers to one stored pointer through a hash index over heap records.
 * The free functions check the holder and the keys, then pass the call to the table, which
 * searches with a temporary record on the stack. The table owns its records but not the values in
 * them, so the choice of clearing function decides what becomes of the result lists. MakePairCache
 * comes first, since lookup and insertion fail on a null holder.
 */
#include "KyrProjectionPairCache.h"
#include "KyrProjectionResult.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "KyrOrxnull.h"

namespace {

// One pair and its stored pointer, owned by the table.
struct PairRecord {
  void* first;
  void* second;
  void* value;
};

// The platform hash of a pointer: its address on 32 bits, the alignment bits dropped.
uint32_t HashPointer(const void* key) {
  const auto address = reinterpret_cast<uintptr_t>(key);
  // An address of 0x1000 gives 0x200: the first term is 0x1000 >> 3 and the second is 0.
  return static_cast<uint32_t>(address >> 3) ^ static_cast<uint32_t>(address >> 35);
}

struct PairHash {
  std::size_t operator()(const PairRecord* record) const {
    if (!record) {
      KyrOrxnull();
      return 0;
    }
    // The sum is symmetric, so (a, b) and (b, a) share a hash and PairEqual alone tells them
    // apart.
    return static_cast<uint32_t>(HashPointer(record->first) + HashPointer(record->second));
  }
};

// Equal when both keys are equal.
struct PairEqual {
  bool operator()(const PairRecord* a, const PairRecord* b) const {
    if (!a || !b) {
      KyrOrxnull();
      return false;
    }
    return a->first == b->first && a->second == b->second;
  }
};

}  // namespace

/// The table of a pair cache: its records in insertion order and their index.
class KyrPairCacheTable {
 public:
  explicit KyrPairCacheTable(int size) : index_(size > 0 ? static_cast<std::size_t>(size) : 0) {}
  ~KyrPairCacheTable() {
    for (PairRecord* record : records_) delete record;
  }

  int Insert(void* first, void* second, void* value) {
    PairRecord probe{first, second, nullptr};
    const auto found = index_.find(&probe);
    if (found != index_.end()) return found->second;
    auto* record = new PairRecord{first, second, value};
    records_.push_back(record);
    const int position = static_cast<int>(records_.size());
    // The index holds the record's address but hashes its contents, so first and second must not
    // change while the record is indexed. The value takes no part in hash or equality and may
    // change.
    index_.emplace(record, position);
    return position;
  }

  PairRecord* Find(void* first, void* second) const {
    PairRecord probe{first, second, nullptr};
    const auto found = index_.find(&probe);
    // Positions count from 1, so position 3 is records_[2].
    return found == index_.end() ? nullptr : records_[static_cast<std::size_t>(found->second - 1)];
  }

  const std::vector<PairRecord*>& Records() const { return records_; }

 private:
  std::vector<PairRecord*> records_;
  std::unordered_map<const PairRecord*, int, PairHash, PairEqual> index_;
};

void MakePairCache(KyrPairCacheHolder& holder, int size) {
  if (!holder) holder = new KyrPairCacheTable(size);
}

int InsertPair(KyrPairCacheHolder& holder, void* first, void* second, void* value) {
  if (!holder || !first || !second) {
    KyrOrxnull();
    return 0;
  }
  return holder->Insert(first, second, value);
}

bool FindPair(KyrPairCacheHolder& holder, void* first, void* second, void*& value) {
  value = nullptr;
  if (!holder || !first || !second) {
    KyrOrxnull();
    return false;
  }
  const PairRecord* record = holder->Find(first, second);
  if (!record) return false;
  value = record->value;
  return true;
}

void ClearPairCache(KyrPairCacheHolder& holder) {
  delete holder;
  holder = nullptr;
}

void ClearPairCacheWithResults(KyrPairCacheHolder& holder) {
  if (holder) {
    for (PairRecord* record : holder->Records()) {
      auto* list = static_cast<KyrProjectionResultList*>(record->value);
      if (list) KyrProjectionResultListReset(list);
      // The reset works on the local pointer, so the record's own copy is nulled separately.
      record->value = nullptr;
    }
  }
  ClearPairCache(holder);
}

bool KyrProjectionPairCacheLocate(KyrPairCacheHolder& cache, void* first, void* second,
                                  void*& value) {
  return FindPair(cache, first, second, value);
}

int KyrProjectionPairCacheInsert(KyrPairCacheHolder& cache, void* first, void* second,
                                 void* value) {
  return InsertPair(cache, first, second, value);
}

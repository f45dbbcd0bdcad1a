/*
 * Remembers pairs of cells in a hash table of chained entries, keyed by the cells' tags. An
 * insertion may first enlarge the table, then puts a tag-sorted copy of the pair at the head of
 * its bucket; a query sorts its pair in the same way and walks that one bucket, comparing
 * pointers. Both depend on one key function, whose answer changes with the table size. An entry
 * owns its array of pointers, not the cells they point to.
 */
#include "KyrTopOpEnvironment.h"

#include <cstdint>
#include <cstdlib>

#include "KyrCell.h"
#include "KyrOrxObject.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"

namespace {
// The tag of a cell as the model object answers it (0 for a null cell or one without
// implementation).
int TagOf(const KyrCell* cell) {
  if (!cell) return 0;
  const KyrOrxObject* impl = cell->GetBoundImplementation();
  return impl ? impl->GetTag() : 0;
}

constexpr int kMinimumTableSize = 50;
}  // namespace

KyrTopOpEnvironment::KyrTopOpEnvironment(int size) : tableSize_(size < 0 ? 0 : size) {
  if (tableSize_ > 0) buckets_ = new Entry*[tableSize_]();
}

KyrTopOpEnvironment::~KyrTopOpEnvironment() {
  for (int i = 0; i < tableSize_; ++i) {
    Entry* entry = buckets_[i];
    while (entry) {
      Entry* next = entry->next;
      delete[] entry->cells;
      delete entry->solutions;
      delete entry;
      entry = next;
    }
  }
  delete[] buckets_;
  buckets_ = nullptr;
  std::free(secondBuffer_);
  std::free(thirdBuffer_);
  secondBuffer_ = nullptr;
  thirdBuffer_ = nullptr;
  tableSize_ = 0;
  entryCount_ = 0;
  secondCount_ = 0;
}

// Adding the residues makes the key independent of the order of the cells, so it can be taken
// before or after sorting. With 50 buckets, tags 120 and 7 give 20 + 7 = 27. A negative tag leaves
// a negative residue in C++, so -3 is raised to 47 to keep the index in range.
int KyrTopOpEnvironment::ComputeKey(int count, KyrCell* const* cells) const {
  if (tableSize_ <= 0) return 0;
  std::uint32_t sum = 0;
  for (int i = 0; i < count; ++i) {
    const int tag = TagOf(cells[i]);
    int residue = tag % tableSize_;
    if (residue < 0) residue += tableSize_;
    sum += static_cast<std::uint32_t>(residue);
  }
  return static_cast<int>(sum % static_cast<std::uint32_t>(tableSize_));
}

KyrCell** KyrTopOpEnvironment::SortTabCell(int count, KyrCell* const* cells) const {
  if (count > 2) KyrSubdBlockThrowInternalError();
  auto* sorted = new KyrCell*[count > 0 ? count : 1];
  for (int i = 0; i < count; ++i) sorted[i] = cells[i];
  if (count == 2 && TagOf(sorted[0]) > TagOf(sorted[1])) {
    KyrCell* first = sorted[0];
    sorted[0] = sorted[1];
    sorted[1] = first;
  }
  return sorted;
}

void KyrTopOpEnvironment::Grow(int newSize) {
  Entry** old = buckets_;
  const int oldSize = tableSize_;
  buckets_ = new Entry*[newSize]();
  // The new size must be set before the loop, because ComputeKey reduces by it.
  tableSize_ = newSize;
  for (int i = 0; i < oldSize; ++i) {
    Entry* entry = old[i];
    while (entry) {
      Entry* next = entry->next;
      const int key = ComputeKey(entry->count < 2 ? entry->count : 2, entry->cells);
      entry->next = buckets_[key];
      buckets_[key] = entry;
      entry = next;
    }
  }
  delete[] old;
}

void KyrTopOpEnvironment::AppendTabCell(int count, KyrCell** cells,
                                        KyrSubdArrayOccurenceP* solutions, int flag) {
  // The factor 1.2 keeps the table larger than the number of entries. With 50 buckets, 41 entries
  // give 49.2 and fit, while 42 give 50.4, so the next insertion grows the table to 25 + 102 =
  // 127.
  if (static_cast<double>(entryCount_) * 1.2 > static_cast<double>(tableSize_) || tableSize_ == 0) {
    int newSize = tableSize_ / 2 + 2 * (tableSize_ + 1);
    if (newSize < kMinimumTableSize) newSize = kMinimumTableSize;
    Grow(newSize);
  }
  ++entryCount_;
  // The key is taken after any growth, since one computed for the old size would name the wrong
  // bucket.
  const int key = ComputeKey(count, cells);
  auto* entry = new Entry();
  entry->count = count;
  entry->cells = SortTabCell(count, cells);
  entry->flag = flag;
  if (solutions) {
    // The entry keeps its own copy of the solutions it was given.
    entry->solutions = new KyrSubdArrayOccurenceP(5);
    for (int i = 0; i < solutions->GetCount(); ++i) entry->solutions->Add((*solutions)[i]);
  }
  entry->next = buckets_[key];
  buckets_[key] = entry;
}

void KyrTopOpEnvironment::Append(KyrCell* first, KyrCell* second) {
  KyrCell* cells[2] = {first, second};
  AppendTabCell(2, cells, nullptr, 1);
}

bool KyrTopOpEnvironment::IsInserted(KyrCell* first, KyrCell* second) const {
  if (tableSize_ <= 0) return false;
  KyrCell* pair[2] = {first, second};
  if (TagOf(pair[0]) > TagOf(pair[1])) {
    pair[0] = second;
    pair[1] = first;
  }
  for (const Entry* entry = buckets_[ComputeKey(2, pair)]; entry; entry = entry->next) {
    if (entry->count == 2 && entry->cells[0] == pair[0] && entry->cells[1] == pair[1])
      return entry->flag == 1;
  }
  return false;
}

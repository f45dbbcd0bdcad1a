/*
 * Provides sets of cells that compare by content, and a table that finds such a set by that
 * content. A set is empty, holds one cell in single_, or holds its cells in table_ with single_
 * null; Size, Get and Locate hide the difference from the methods built on them. The table of sets
 * looks up by GetHashKey and confirms with Compare, so a stored set must not gain or lose cells
 * while it is there, or Locate would search under another key.
 */
#include "KyrOrxSetOfCells.h"

#include <algorithm>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrGeometry.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqCell.h"

KYR_DEFINE_POOL(KyrOrxSetOfCells, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrOrxHashTableOfSetOfCells, kyrorxPoolTEMP, 3)

namespace {
constexpr int kTableSize = 8;

// The persistent tag of `cell`, or its tag in its factory when it was given none.
unsigned TagOf(const KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
  if (!impl) return 0u;
  return static_cast<unsigned>(impl->GetPersistentTag() != 0 ? impl->GetPersistentTag()
                                                             : impl->GetTag());
}
}  // namespace

KyrOrxSetOfCells::KyrOrxSetOfCells(KyrCell* cell) : single_(cell) {}

KyrOrxSetOfCells::KyrOrxSetOfCells(const KyrOrxSetOfCells& other) { *this = other; }

KyrOrxSetOfCells& KyrOrxSetOfCells::operator=(const KyrOrxSetOfCells& other) {
  if (this == &other) return *this;
  // Clear leaves both pointers null, so the branches below need to fill just the one that matches
  // the source's form.
  Clear();
  useCount = 0;
  if (other.table_) {
    table_ = new KyrCellHashTable(std::max(other.table_->Size(), 1));
    for (int i = 0; i < other.table_->Size(); ++i) table_->Insert(other.table_->Get(i));
  } else {
    single_ = other.single_;
  }
  return *this;
}

KyrOrxSetOfCells::~KyrOrxSetOfCells() { Clear(); }

void KyrOrxSetOfCells::Clear() {
  delete table_;
  table_ = nullptr;
  single_ = nullptr;
}

int KyrOrxSetOfCells::Add(KyrCell* cell) {
  if (!cell) return 0;
  if (table_) return table_->Insert(cell);
  if (!single_) {
    single_ = cell;
    return 1;
  }
  table_ = new KyrCellHashTable(kTableSize);
  // The inline cell goes in first so that it keeps position 1.
  table_->Insert(single_);
  table_->Insert(cell);
  // The first cell now lives in the table, and single_ returns to null so that one form is in use
  // at a time.
  single_ = nullptr;
  return 1;
}

int KyrOrxSetOfCells::Remove(KyrCell* cell) {
  if (!cell || Locate(cell) == 0) return 0;
  if (!table_) {
    single_ = nullptr;
    return 1;
  }
  table_->Remove(cell);
  // A table left with one cell stays a table; only an empty one is deleted, which returns the set
  // to its inline form.
  if (table_->Size() == 0) Clear();
  return 1;
}

int KyrOrxSetOfCells::Locate(KyrCell* cell) const {
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Shifts the table's 0-based index to a 1-based position: index 0 becomes 1, and -1 for an
  // absent cell becomes 0.
  if (table_) return table_->KeyLocate(cell) + 1;
  return single_ == cell ? 1 : 0;
}

KyrCell* KyrOrxSetOfCells::Get(int position) const {
  if (table_)
    return position >= 1 && position <= table_->Size() ? table_->Get(position - 1) : nullptr;
  return position == 1 ? single_ : nullptr;
}

int KyrOrxSetOfCells::Size() const {
  if (table_) return table_->Size();
  return single_ ? 1 : 0;
}

void KyrOrxSetOfCells::ToList(KyrListPtrKyrCell& cells) const {
  cells.RemoveAll();
  for (int i = 1; i <= Size(); ++i) cells.Append(Get(i));
}

void KyrOrxSetOfCells::Append(const KyrOrxSetOfCells& other) {
  if (&other == this) return;
  for (int i = 1; i <= other.Size(); ++i) {
    KyrCell* cell = other.Get(i);
    // Without the Locate test, Add would move a set that holds just this cell inline to a table.
    if (cell && Locate(cell) == 0) Add(cell);
  }
}

// With equal sizes and no repeated cells, a one-way check is enough: if each cell here is in
// `other`, `other` has no room for a further one. {A, B} and {B, A} answer 0.
int KyrOrxSetOfCells::Compare(const KyrOrxSetOfCells& other) const {
  if (Size() != other.Size()) return 1;
  for (int i = 1; i <= Size(); ++i)
    if (other.Locate(Get(i)) == 0) return 1;
  return 0;
}

unsigned char KyrOrxSetOfCells::IsStrictSubsetOf(const KyrOrxSetOfCells& other) const {
  // Equal sizes can't make a strict subset, so {A, B} against {A, B} stops here, while {A} against
  // {A, B} goes on and answers 1.
  if (Size() >= other.Size()) return 0;
  for (int i = 1; i <= Size(); ++i)
    if (other.Locate(Get(i)) == 0) return 0;
  return 1;
}

// Addition ignores order, so tags 5 and 7 give 12 either way round. Tags 4 and 8 give 12 too,
// which is why the table of sets follows a hash match with Compare.
unsigned KyrOrxSetOfCells::GetHashKey() const {
  unsigned sum = 0;
  for (int i = 1; i <= Size(); ++i) sum += TagOf(Get(i));
  return sum;
}

namespace {
// The dimension of `cell`, false (after a null report) when it is not a model cell.
bool DimensionKey(KyrCell* cell, short& key) {
  const KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  key = vq->GetDimension();
  return true;
}

// The type key of `cell`'s geometry, false (after a null report) when it has none.
bool GeometryKey(KyrCell* cell, short& key) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  KyrGeometry* geometry = vq ? vq->GetGeometry() : nullptr;
  if (!geometry) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // Type codes that differ only above the low 16 bits get the same key: 0x10005 and 0x20005 both
  // give 5.
  key = static_cast<short>(static_cast<unsigned>(geometry->GetType()) & 0xFFFFu);
  return true;
}
}  // namespace

short KyrOrxSetOfCells::GetCommonDimension() const {
  // An empty set skips the loop and answers this -1; dimensions 2, 2, 1 return -1 at the third
  // cell.
  short common = -1;
  for (int i = 1; i <= Size(); ++i) {
    short dimension = 0;
    if (!DimensionKey(Get(i), dimension)) return 0;
    if (i == 1) {
      common = dimension;
    } else if (dimension != common) {
      return -1;
    }
  }
  return common;
}

unsigned char KyrOrxSetOfCells::HaveSameGeometryType() const {
  short first = 0;
  for (int i = 1; i <= Size(); ++i) {
    short key = 0;
    if (!GeometryKey(Get(i), key)) return 0;
    if (i == 1) {
      first = key;
    } else if (key != first) {
      return 0;
    }
  }
  return 1;
}

template <class KeyOf>
int KyrOrxSetOfCells::SplitBy(std::vector<KyrOrxSetOfCells*>& sets, KeyOf keyOf) const {
  // keys[k] is the key of made[k]. `made` is separate from `sets` because `sets` may already hold
  // entries, which would put the indices out of step. Cells with keys 2, 1, 2 give two sets: the
  // first and third cell, then the second cell.
  std::vector<short> keys;
  std::vector<KyrOrxSetOfCells*> made;
  for (int i = 1; i <= Size(); ++i) {
    KyrCell* cell = Get(i);
    short key = 0;
    if (!keyOf(cell, key)) return 0;
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) {
      keys.push_back(key);
      // Nothing here deletes the new set; it passes to the caller through `sets`.
      auto* set = new KyrOrxSetOfCells(cell);
      made.push_back(set);
      sets.push_back(set);
    } else {
      made[static_cast<size_t>(it - keys.begin())]->Add(cell);
    }
  }
  // Entries that were in `sets` before the call count too: three before and two made here answer
  // 5.
  return static_cast<int>(sets.size());
}

int KyrOrxSetOfCells::SplitByDimension(std::vector<KyrOrxSetOfCells*>& sets) const {
  return SplitBy(sets, DimensionKey);
}

int KyrOrxSetOfCells::SplitByGeometryType(std::vector<KyrOrxSetOfCells*>& sets) const {
  return SplitBy(sets, GeometryKey);
}

KyrOrxHashTableOfSetOfCells::KyrOrxHashTableOfSetOfCells(int estimatedSize) {
  if (estimatedSize > 0) sets_.reserve(static_cast<size_t>(estimatedSize));
}

KyrOrxHashTableOfSetOfCells::~KyrOrxHashTableOfSetOfCells() = default;

unsigned KyrOrxHashTableOfSetOfCells::Hash(const KyrOrxSetOfCells* set) {
  if (!set) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0xFFFFFFFFu;
  }
  return set->GetHashKey();
}

int KyrOrxHashTableOfSetOfCells::Compare(const KyrOrxSetOfCells* a, const KyrOrxSetOfCells* b) {
  if (!a || !b) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  return a->Compare(*b);
}

KyrOrxSetOfCells* KyrOrxHashTableOfSetOfCells::Locate(const KyrOrxSetOfCells* set) const {
  if (!set) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto range = byHash_.equal_range(set->GetHashKey());
  // Sets with different cells can share a hash, so each candidate is compared by content.
  for (auto it = range.first; it != range.second; ++it)
    if (it->second->Compare(*set) == 0) return it->second;
  return nullptr;
}

int KyrOrxHashTableOfSetOfCells::Insert(KyrOrxSetOfCells* set) {
  if (!set) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  // Equal content blocks the insert, not identity: another object with the same cells is refused
  // and stays with its caller.
  if (Locate(set)) return 0;
  sets_.push_back(set);
  byHash_.emplace(set->GetHashKey(), set);
  return 1;
}

// The argument may be a different object with equal cells; Locate turns it into the stored
// pointer, which is then taken out of both containers. The set is handed back, not deleted.
KyrOrxSetOfCells* KyrOrxHashTableOfSetOfCells::Remove(const KyrOrxSetOfCells* set) {
  KyrOrxSetOfCells* stored = set ? Locate(set) : nullptr;
  if (!stored) return nullptr;
  // Later sets move down by one, so a loop over Get that removes as it goes must allow for the
  // shifted indices.
  sets_.erase(std::find(sets_.begin(), sets_.end(), stored));
  // The entry is found by its set, not by a hash that a change of tags may have made stale.
  for (auto it = byHash_.begin(); it != byHash_.end(); ++it) {
    if (it->second == stored) {
      byHash_.erase(it);
      break;
    }
  }
  return stored;
}

KyrOrxSetOfCells* KyrOrxHashTableOfSetOfCells::Get(int index) const {
  return index >= 0 && index < Size() ? sets_[static_cast<size_t>(index)] : nullptr;
}

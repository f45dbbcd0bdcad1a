/*
 * Keeps ordered lists of raw pointers, counted from 1, and builds two typed lists on them.
 * Elements enter through AppendInListPV, which raises the count, and leave through RemoveAll,
 * which sets it back to zero; reads are checked against that count. The cell-manifold list merely
 * refers to its elements and gathers the cells or faces beneath them, while the navigator list
 * creates and deletes its own.
 */
#include "KyrtfoList.h"

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDRepNavigator.h"
#include "live/KyrCellManifold.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
[[noreturn]] void ListError(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoList", line), "KyrtfoList", line);
}
}  // namespace

KyrtfoList::KyrtfoList(int initialSize)
    : list_(new KyrRawCollPV(initialSize)), table_(new KyrOrxHashTable(initialSize)) {}

KyrtfoList::~KyrtfoList() {
  delete list_;
  delete table_;
}

int KyrtfoList::Size() const { return count_; }

void* KyrtfoList::GetFromListPV(int pos) const {
  if (!list_) ListError(24);
  if (!table_) ListError(25);
  if (pos < 1 || pos > count_) ListError(28);
  return (*list_)[pos];
}

void* KyrtfoList::operator[](int pos) const {
  if (!list_) ListError(47);
  if (!table_) ListError(48);
  return GetFromListPV(pos);
}

void KyrtfoList::AppendInListPV(void* p) {
  if (!list_) ListError(54);
  if (!table_) ListError(55);
  list_->Append(p);
  ++count_;
}

void KyrtfoList::Append(const KyrRawCollPV& coll) {
  if (!list_) ListError(63);
  if (!table_) ListError(64);
  for (int i = 1; i <= coll.Size(); ++i) AppendInListPV(coll[i]);
}

void KyrtfoList::Append(const KyrtfoList& other) {
  if (!list_) ListError(85);
  if (!table_) ListError(86);
  // The count is read once before the loop, so appending a list to itself ends: three elements
  // become six.
  const int added = other.count_;
  for (int i = 1; i <= added; ++i) AppendInListPV(other.GetFromListPV(i));
}

void KyrtfoList::RemoveAll() {
  if (!list_ || !table_) ListError(111);
  list_->RemoveAll();
  count_ = 0;
}

KyrtfoListOfKyrCellManifold::KyrtfoListOfKyrCellManifold(
    const KyrListPtrKyrCellManifold& manifolds)
    : KyrtfoList(manifolds.Size()) {
  for (int i = 1; i <= manifolds.Size(); ++i) AppendInObjectList(manifolds[i]);
}

KyrCellHashTable* KyrtfoListOfKyrCellManifold::GetAllCell(short dimension) const {
  KyrListPtrKyrCell collected;
  for (int i = 1; i <= Size(); ++i) {
    KyrCellManifold* manifold = GetFromObjectList(i);
    if (!manifold) continue;
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    for (int j = 1; j <= cells.Size(); ++j) {
      KyrCell* cell = cells[j];
      KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
      if (!vq) continue;
      // A cell already of the asked dimension is collected itself; any other is asked for its
      // cells of that dimension. With dimension 2, a face goes in directly and a volume goes
      // through GetAllCells.
      if (vq->GetDimension() == dimension) {
        collected.Append(cell);
        continue;
      }
      KyrListPtrKyrCell below;
      vq->GetAllCells(below, dimension);
      collected.Append(below);
    }
  }
  // Neighbouring cells can yield the same lower cell, so the size comes from the raw count,
  // repeats included: 10 collected entries ask for 20.
  auto* table = new KyrCellHashTable(2 * collected.Size());
  for (int i = 1; i <= collected.Size(); ++i) table->Insert(collected[i]);
  return table;
}

void KyrtfoListOfKyrCellManifold::GetFaces(KyrListPtrKyrFace& faces) const {
  KyrCellHashTable* table = GetAllCell(2);
  for (int i = 0; i < table->Size(); ++i)  // the table counts from 0
    if (auto* face = dynamic_cast<KyrFace*>(table->Get(i))) faces.Append(face);
  delete table;
}

// The navigators must go here, because the base destructor frees the two storages but not what the
// pointers lead to.
KyrtfoListOfKyrDRepNavigator::~KyrtfoListOfKyrDRepNavigator() { RemoveAll(); }

// A navigator is made from an empty topological data and the live body.
void KyrtfoListOfKyrDRepNavigator::Append(KyrLiveBody* liveBody) {
  // The null entry keeps positions in step with the live bodies appended; the loops over the list
  // allow for it.
  AppendInListPV(liveBody ? new KyrDRepNavigator(KyrTopData(), liveBody) : nullptr);
}

void KyrtfoListOfKyrDRepNavigator::RemoveAll() {
  // Deletion comes first because the base RemoveAll drops the pointers. Deleting a null entry does
  // nothing.
  for (int i = 1; i <= Size(); ++i) delete static_cast<KyrDRepNavigator*>(Get(i));
  KyrtfoList::RemoveAll();
}

unsigned char KyrtfoListOfKyrDRepNavigator::BelongsToCellManifoldPattern(
    KyrCellManifoldGroup* group) const {
  for (int i = 1; i <= Size(); ++i)
    if (auto* navigator = static_cast<KyrDRepNavigator*>(Get(i)))
      if (navigator->LocatePatternGroup(group)) return 1;
  return 0;
}

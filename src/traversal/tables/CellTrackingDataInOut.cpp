// The record of the cell-tracking data: its construction, its cell set and its pool.

#include "CellTrackingDataInOut.h"

#include <algorithm>
#include <new>

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrOrxObject.h"
#include "KyrOrxPool.h"

namespace {
KyrOrxNewMetaBloc* gPoolHandle = nullptr;
constexpr const char* kPoolName = "CellTrackingDataInOut";
constexpr int kPoolBlockCount = 32;
// The room the cell set is made with.
constexpr std::size_t kInitialSetSize = 7;

// The key of a cell in the set: its persistent tag, or its tag in its factory when it was given
// none (0 without implementation).
int KeyOf(const KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
  if (!impl) return 0;
  return impl->GetPersistentTag() != 0 ? impl->GetPersistentTag() : impl->GetTag();
}

// Whether `set` holds `cell` or a cell of the same key.
bool Holds(const std::vector<KyrCell*>& set, const KyrCell* cell) {
  const int key = KeyOf(cell);
  return std::any_of(set.begin(), set.end(), [cell, key](const KyrCell* held) {
    return held == cell || KeyOf(held) == key;
  });
}
}  // namespace

CellTrackingDataInOut::CellTrackingDataInOut(KyrCell* cell, KyrBody* source, KyrBody* target,
                                             const KyrListPtrKyrCell& list, unsigned char flag)
    : trackedCell(cell), fromBody(source), toBody(target), kind(flag) {
  if (list.Size() == 0) return;
  try {
    cells.emplace().reserve(kInitialSetSize);
  } catch (const std::bad_alloc&) {
    KYR_THROW(KyrOrxNoMoreMemory());
  }
  for (int i = 1; i <= list.Size(); ++i) AddCell(list[i]);
}

void* CellTrackingDataInOut::operator new(std::size_t size) {
  void* p = kyrorxnew(gPoolHandle, size, kPoolBlockCount, kPoolName, kyrorxPoolTEMP, nullptr);
  if (!p) KYR_THROW(KyrOrxNoMoreMemory());
  return p;
}

void CellTrackingDataInOut::operator delete(void* p) { kyrorxdel(gPoolHandle, kPoolName, p); }

void CellTrackingDataInOut::Clear() {
  trackedCell = nullptr;
  fromBody = nullptr;
  toBody = nullptr;
  cells.reset();
}

int CellTrackingDataInOut::AddCell(KyrCell* cell) {
  if (!cell) return 0;
  try {
    if (!cells) cells.emplace().reserve(kInitialSetSize);
    if (Holds(*cells, cell)) return 0;
    cells->push_back(cell);
  } catch (const std::bad_alloc&) {
    KYR_THROW(KyrOrxNoMoreMemory());
  }
  return 1;
}

void CellTrackingDataInOut::AddCells(const std::optional<std::vector<KyrCell*>>* set) {
  if (!set || !*set || (*set)->empty()) return;
  // A copy, so that a record may be given its own set.
  const std::vector<KyrCell*> given = **set;
  try {
    if (!cells) cells.emplace().reserve(kInitialSetSize);
  } catch (const std::bad_alloc&) {
    KYR_THROW(KyrOrxNoMoreMemory());
  }
  for (KyrCell* cell : given) AddCell(cell);
}

/*
 * Stores each record twice: records_ owns it and fixes the iteration order, while byHash_ holds a
 * plain pointer to it under its hash for fast lookup. Insert, Rebuild and TakeRecords change both
 * together, because a pointer left in byHash_ after its record is freed would dangle. The hash
 * only narrows the search; Compare decides equality.
 */
#include "KyrHashTabCellTrackingDataInOut.h"

#include "KyrCell.h"
#include "KyrOrxObject.h"

KyrHashTabCellTrackingDataInOut::KyrHashTabCellTrackingDataInOut(int initialSize) {
  if (initialSize > 0) records_.reserve(static_cast<size_t>(initialSize));
}

KyrHashTabCellTrackingDataInOut::~KyrHashTabCellTrackingDataInOut() = default;

// The table files a record under the hash it has on insertion, so a tag that changes later leaves
// the record under its old key until Rebuild hashes it again.
unsigned KyrHashTabCellTrackingDataInOut::Hash(const CellTrackingDataInOut* record) {
  const KyrOrxObject* impl =
      record && record->trackedCell ? record->trackedCell->GetImpl() : nullptr;
  if (!impl) return 0u;
  return static_cast<unsigned>(impl->GetPersistentTag() != 0 ? impl->GetPersistentTag()
                                                             : impl->GetTag());
}

int KyrHashTabCellTrackingDataInOut::Compare(const CellTrackingDataInOut* a,
                                             const CellTrackingDataInOut* b) {
  return a && b && a->IsEqual(*b) ? 0 : 1;
}

CellTrackingDataInOut* KyrHashTabCellTrackingDataInOut::Locate(
    const CellTrackingDataInOut& probe) const {
  auto range = byHash_.equal_range(Hash(&probe));
  for (auto it = range.first; it != range.second; ++it)
    if (Compare(it->second, &probe) == 0) return it->second;
  return nullptr;
}

bool KyrHashTabCellTrackingDataInOut::Insert(std::unique_ptr<CellTrackingDataInOut> record) {
  if (!record || Locate(*record)) return false;
  // The raw pointer is taken before the move below, which leaves `record` null.
  byHash_.emplace(Hash(record.get()), record.get());
  records_.push_back(std::move(record));
  return true;
}

void KyrHashTabCellTrackingDataInOut::CollectByTrackedCell(
    const KyrCell* cell, std::vector<const CellTrackingDataInOut*>& out) const {
  // Walks records_ rather than byHash_, whose iteration order is not the table order.
  for (const auto& record : records_)
    if (record->trackedCell == cell) out.push_back(record.get());
}

void KyrHashTabCellTrackingDataInOut::Rebuild(Records records) {
  records_ = std::move(records);
  // The assignment has already destroyed any former records; clearing drops their pointers without
  // reading them.
  byHash_.clear();
  for (const auto& record : records_) byHash_.emplace(Hash(record.get()), record.get());
}

const CellTrackingDataInOut* KyrHashTabCellTrackingDataInOut::Get(int index) const {
  return index >= 0 && index < Size() ? records_[static_cast<size_t>(index)].get() : nullptr;
}

KyrHashTabCellTrackingDataInOut::Records KyrHashTabCellTrackingDataInOut::TakeRecords() {
  byHash_.clear();
  Records taken = std::move(records_);
  records_.clear();
  return taken;
}

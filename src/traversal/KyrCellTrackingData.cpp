/*
 * Collects cell-tracking records and hands them out by index. AddTrackingData builds each record
 * and checks it through IsEqual against those already held, so of equal records the first stays
 * and insertion order is kept.
 */
#include "KyrCellTrackingData.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrListPtrOf.h"
#include "KyrOrxObject.h"

namespace {
int PersistentTagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}
}  // namespace

bool CellTrackingDataInOut::IsEqual(const CellTrackingDataInOut& other) const {
  // A record lacking one of the three pointers equals nothing, not even itself.
  if (!trackedCell || !fromBody || !toBody) return false;
  if (!other.trackedCell || !other.fromBody || !other.toBody) return false;
  // The cells lists take no part, so records that differ only in their images count as equal.
  return kind == other.kind && PersistentTagOf(trackedCell) == PersistentTagOf(other.trackedCell) &&
         PersistentTagOf(fromBody) == PersistentTagOf(other.fromBody) &&
         PersistentTagOf(toBody) == PersistentTagOf(other.toBody);
}

KyrCellTrackingData::KyrCellTrackingData() = default;

KyrCellTrackingData::~KyrCellTrackingData() = default;

void KyrCellTrackingData::AddTrackingData(KyrCell* trackedCell, KyrBody* fromBody, KyrBody* toBody,
                                          const KyrListPtrKyrCell& cells, unsigned char kind) {
  if (cells.Size() == 0) return;
  auto record = std::make_unique<CellTrackingDataInOut>();
  record->trackedCell = trackedCell;
  record->fromBody = fromBody;
  record->toBody = toBody;
  record->kind = kind;
  std::vector<KyrCell*> kept;
  // The list counts from 1. Null entries are dropped; if none remain, the record still goes on
  // with `cells` absent.
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i]) kept.push_back(cells[i]);
  if (!kept.empty()) record->cells = std::move(kept);
  for (const auto& present : records_)
    if (present->IsEqual(*record)) return;
  records_.push_back(std::move(record));
}

const CellTrackingDataInOut* KyrCellTrackingData::GetRecord(int index) const {
  if (index < 0 || index >= GetRecordCount()) return nullptr;
  return records_[static_cast<size_t>(index)].get();
}

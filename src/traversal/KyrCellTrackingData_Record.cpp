// The stream record of the cell-tracking data.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTrackingData.h"
#include "KyrOrxObject.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"

namespace {
// The persistent tag of `object`; a missing object or implementation is a null report and 0.
uint32_t TagOrReport(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) {
    KyrOrxnull();
    return 0;
  }
  return static_cast<uint32_t>(impl->GetPersistentTag());
}
}  // namespace

// Flattens the data into the exact order in which it is streamed: a header of three fields, then
// per record three tags, the cell count, the cell tags and the kind. One record with two cells
// thus gives 3 + 3 + 1 + 2 + 1 = 10 fields.
std::vector<KyrCellTrackingData::RecordField> KyrCellTrackingData::GetRecordFields() const {
  std::vector<RecordField> fields;
  fields.push_back({RecordField::kShort, static_cast<uint16_t>(version_)});
  fields.push_back({RecordField::kBoolean, multiDimension_ ? 1u : 0u});
  fields.push_back({RecordField::kUnsigned32, static_cast<uint32_t>(records_.size())});
  for (const auto& record : records_) {
    fields.push_back({RecordField::kUnsigned32, TagOrReport(record->trackedCell)});
    fields.push_back({RecordField::kUnsigned32, TagOrReport(record->fromBody)});
    fields.push_back({RecordField::kUnsigned32, TagOrReport(record->toBody)});
    const std::vector<KyrCell*> none;
    // Absent cells are written like an empty list, with count 0; the named `none` lets the
    // reference bind without a copy.
    const std::vector<KyrCell*>& cells = record->cells ? *record->cells : none;
    fields.push_back({RecordField::kUnsigned32, static_cast<uint32_t>(cells.size())});
    // A cell without a tag source still takes its place as 0, so the count written before stays
    // true.
    for (KyrCell* cell : cells) fields.push_back({RecordField::kUnsigned32, TagOrReport(cell)});
    fields.push_back({RecordField::kBoolean, record->kind ? 1u : 0u});
  }
  return fields;
}

// Replays the field list, so field order is decided in GetRecordFields alone.
void KyrCellTrackingData::WriteToStream(KyrOrxStreamImpl* stream) const {
  if (!stream) {
    KyrOrxnull();
    return;
  }
  for (const RecordField& field : GetRecordFields()) {
    switch (field.kind) {
      case RecordField::kShort:
        // Going back through 16 bits restores the sign: a version of -1 is held as 65535 and
        // becomes -1 again.
        stream->WriteShort(static_cast<short>(static_cast<uint16_t>(field.value)), "");
        break;
      case RecordField::kBoolean:
        stream->WriteBoolean(field.value != 0, "");
        break;
      case RecordField::kUnsigned32:
        stream->WriteULong(field.value, "");
        break;
    }
  }
}

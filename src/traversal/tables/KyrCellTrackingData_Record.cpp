// The stream record of the cell-tracking data and its dump.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTrackingData.h"
#include "KyrError.h"
#include "KyrMathStream.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"

namespace {
// The persistent tag of `object`, or its tag in its factory when it was given none.
int PersistentTagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) return 0;
  return impl->GetPersistentTag() != 0 ? impl->GetPersistentTag() : impl->GetTag();
}

// The persistent tag of `object`; a missing object or implementation is a null report and 0.
uint32_t TagOrReport(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!impl) {
    KyrOrxnull();
    return 0;
  }
  return static_cast<uint32_t>(PersistentTagOf(object));
}
}  // namespace

// The one definition of the written layout: WriteToStream replays these fields, and ReadFromStream
// must read them in the same order. One record with two cells gives 3 header fields, 4 for tags
// and count, 2 cell tags and 1 kind, 10 in all.
std::vector<KyrCellTrackingData::RecordField> KyrCellTrackingData::GetRecordFields() const {
  std::vector<RecordField> fields;
  // Going through 16 bits keeps the sign from spreading: -1 is held as 0xFFFF, not 0xFFFFFFFF, and
  // WriteToStream turns it back into -1.
  fields.push_back({RecordField::kShort, static_cast<uint16_t>(version_)});
  fields.push_back({RecordField::kBoolean, multiDimension_ ? 1u : 0u});
  fields.push_back({RecordField::kUnsigned32, static_cast<uint32_t>(records_.Size())});
  for (const auto& record : records_) {
    fields.push_back({RecordField::kUnsigned32, TagOrReport(record->trackedCell)});
    fields.push_back({RecordField::kUnsigned32, TagOrReport(record->fromBody)});
    fields.push_back({RecordField::kUnsigned32, TagOrReport(record->toBody)});
    const std::vector<KyrCell*> none;
    const std::vector<KyrCell*>& cells = record->cells ? *record->cells : none;
    // The count goes before the tags because the reader needs it to know where the list ends.
    fields.push_back({RecordField::kUnsigned32, static_cast<uint32_t>(cells.size())});
    for (KyrCell* cell : cells) fields.push_back({RecordField::kUnsigned32, TagOrReport(cell)});
    fields.push_back({RecordField::kBoolean, record->kind ? 1u : 0u});
  }
  return fields;
}

void KyrCellTrackingData::WriteToStream(KyrOrxStreamImpl* stream) const {
  if (!stream) {
    KyrOrxnull();
    return;
  }
  for (const RecordField& field : GetRecordFields()) {
    switch (field.kind) {
      case RecordField::kShort:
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

namespace {
// The sizes of the fields of the record in the labelled stream (kind byte and payload), so that
// counts are checked against the bytes left before anything is read or made.
constexpr uint32_t kULongFieldBytes = 5;
constexpr uint32_t kBooleanFieldBytes = 2;
// Tracked cell, from body, to body, number of cells, kind.
constexpr uint32_t kRecordFieldBytes = 4 * kULongFieldBytes + kBooleanFieldBytes;

constexpr unsigned int kCellType = 0x8010004;
constexpr unsigned int kBodyType = 0x8000004;

// Each item takes at least minimumBytes, so a count that cannot fit is refused before the loop
// starts. With 100 bytes left, 4 records of 22 bytes pass and 5 do not. The product is made in 64
// bits because 858993460 fields of 5 bytes would wrap to 4 in 32 bits.
void CheckCount(const KyrMathStream& stream, uint32_t count, uint32_t minimumBytes) {
  if (static_cast<uint64_t>(count) * minimumBytes > stream.GetNumberOfBytesToRead())
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "KyrCellTrackingData"));
}
}  // namespace

void KyrCellTrackingData::ReadFromStream(KyrMathStream& stream, const ObjectLookup& lookup) {
  // Everything is read into local values first. The members are replaced only after the last
  // record, so an error raised midway leaves them as they were.
  KyrHashTabCellTrackingDataInOut read;
  short version = 0;
  bool multi = false;
  uint32_t count = 0;
  stream.ReadShort(version, "");
  stream.ReadBoolean(multi, "");
  stream.ReadULong(count, "");
  CheckCount(stream, count, kRecordFieldBytes);
  auto find = [&lookup](uint32_t tag, unsigned int type) -> KyrIOrxObject* {
    // Tag 0 is what the writer puts for a missing object, so it is never looked up. An empty
    // lookup function finds nothing.
    return tag != 0 && lookup ? lookup(tag, type) : nullptr;
  };
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t cellTag = 0, fromTag = 0, toTag = 0, cellCount = 0;
    stream.ReadULong(cellTag, "");
    stream.ReadULong(fromTag, "");
    stream.ReadULong(toTag, "");
    stream.ReadULong(cellCount, "");
    // The check on the number of records allowed only for their fixed fields, so each list is
    // checked again against the bytes left.
    CheckCount(stream, cellCount, kULongFieldBytes);
    auto record = std::make_unique<CellTrackingDataInOut>();
    std::vector<KyrCell*> cells;
    for (uint32_t j = 0; j < cellCount; ++j) {
      uint32_t tag = 0;
      stream.ReadULong(tag, "");
      // The tag is read whether or not its cell is found, which keeps the stream in step. A null
      // or an object of another class fails the cast and is skipped.
      if (auto* cell = dynamic_cast<KyrCell*>(find(tag, kCellType))) cells.push_back(cell);
    }
    bool kind = false;
    stream.ReadBoolean(kind, "");
    record->trackedCell = dynamic_cast<KyrCell*>(find(cellTag, kCellType));
    record->fromBody = dynamic_cast<KyrBody*>(find(fromTag, kBodyType));
    record->toBody = dynamic_cast<KyrBody*>(find(toTag, kBodyType));
    record->kind = kind ? 1 : 0;
    // A record may be dropped only here, after its kind has been read. Leaving earlier would make
    // the next record start in the middle of this one.
    if (!record->trackedCell || !record->fromBody || !record->toBody || cells.empty()) continue;
    record->cells = std::move(cells);
    // The table takes ownership and drops duplicates, so fewer records may remain than the stream
    // announced.
    read.Insert(std::move(record));
  }
  version_ = version;
  multiDimension_ = multi ? 1 : 0;
  records_.Rebuild(read.TakeRecords());
}

void KyrCellTrackingData::ReadFromStream(KyrOrxStream& stream) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  // The type is tested on the object before its interface is handed out. Without a stream
  // implementation no tag resolves: the bytes are still consumed, but all records are dropped.
  ReadFromStream(stream, [impl](uint32_t tag, unsigned int type) -> KyrIOrxObject* {
    KyrOrxObject* object = impl ? impl->ExtFindObjectFromTag(static_cast<int>(tag)) : nullptr;
    if (!object || !object->IsATypeOf(type)) return nullptr;
    return object->GetInterface();
  });
}

// Only the tags and the status of each pair of bodies are written, not the records themselves. Two
// output and three input bodies give six pairs, each with an image and a source block. A null body
// appears with tag 0 and the status Other.
void KyrCellTrackingData::Dump(const KyrListPtrKyrBody& inputBodies,
                               const KyrListPtrKyrBody& outputBodies, KyrOrxOutput& out) const {
  out << (multiDimension_ ? "----- Multi. Dim. Cell Tracking -----"
                          : "----- Mono. Dim. Cell Tracking -----")
      << "\n";
  auto status = [](int value) {
    return value == 1 ? "Status : Correspondance 1 <--> 1" : "Status : Other";
  };
  for (KyrBody* output : outputBodies) {
    for (KyrBody* input : inputBodies) {
      const int inputTag = PersistentTagOf(input);
      const int outputTag = PersistentTagOf(output);
      out << "<** "
          << "\n";
      out << "CELL_TRACKING_IMAGE: From Body (TAG " << inputTag << ") "
          << "To Body (TAG " << outputTag << ") :"
          << "\n";
      out << status(GetCorrespondenceStatus(input, output)) << "\n";
      out << "**>"
          << "\n";
      out << "<**CELL_TRACKING_SOURCE: From Body (TAG " << outputTag << ") "
          << "To Body (TAG " << inputTag << ") :"
          << "\n";
      // The bodies are swapped for the source block, so the status is now measured against the
      // cell count of the output body.
      out << status(GetCorrespondenceStatus(output, input)) << "\n";
      out << "**>"
          << "\n";
    }
  }
}

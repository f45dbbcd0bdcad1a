/*
 * Runs object roots through an in-memory KyrOrxStream and takes the resulting bytes and field
 * traces apart for tests. Write yields both the bytes and the trace; the lookups by label work on
 * the trace, while Records walks the raw bytes without using the stream's own reader. U32At
 * underlies both paths, and it answers 0 instead of failing on short input, so the callers add
 * their own size checks where 0 would mislead. Nothing is kept between calls.
 */
#include "KyrBodyStreamFixture.h"

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"

namespace KyrBodyStreamFixture {

Written Write(const std::vector<KyrOrxObject*>& roots, int level, uint32_t options,
              KyrOrxIncrementalStreamGlobalData* global) {
  Written written;
  KyrOrxStream out;
  out.BeginWrite(level, options);
  // The trace points into the local result, so it is set before the objects are written and
  // detached once they are done.
  out.GetImpl()->SetFieldTrace(&written.fields);
  if (global) out.GetImpl()->SetIncrementalSave(true, global);
  out.WriteObjects(roots);
  out.GetImpl()->SetFieldTrace(nullptr);
  written.bytes = out.EndWrite();
  return written;
}

std::vector<KyrOrxObject*> Read(const std::vector<uint8_t>& bytes, KyrGeoFactory& target,
                                std::vector<KyrStreamFieldTrace>* fields) {
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->SetFieldTrace(fields);
  std::vector<KyrOrxObject*> roots = in.ReadObjects(target);
  in.GetImpl()->SetFieldTrace(nullptr);
  return roots;
}

std::vector<KyrStreamFieldTrace> FieldsNamed(const std::vector<KyrStreamFieldTrace>& fields,
                                             const std::string& label) {
  std::vector<KyrStreamFieldTrace> named;
  for (const KyrStreamFieldTrace& f : fields)
    if (f.label == label) named.push_back(f);
  return named;
}

std::vector<uint8_t> BytesNamed(const std::vector<KyrStreamFieldTrace>& fields,
                                const std::string& label) {
  std::vector<uint8_t> bytes;
  // Fields sharing the label are joined in trace order, so the boundaries between them are lost.
  for (const KyrStreamFieldTrace& f : FieldsNamed(fields, label))
    bytes.insert(bytes.end(), f.bytes.begin(), f.bytes.end());
  return bytes;
}

uint32_t U32At(const std::vector<uint8_t>& bytes, std::size_t offset) {
  if (offset + 4 > bytes.size()) return 0;
  // Each byte is widened to uint32_t before its shift, since a byte of 0x80 or more shifted by 24
  // would overflow an int. Bytes 2A 01 00 00 give 0x12A, that is 298.
  return uint32_t{bytes[offset]} | (uint32_t{bytes[offset + 1]} << 8) |
         (uint32_t{bytes[offset + 2]} << 16) | (uint32_t{bytes[offset + 3]} << 24);
}

// Precondition: offset + 4 must not exceed the size, as nothing is checked or grown here.
void PutU32At(std::vector<uint8_t>& bytes, std::size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

namespace {

// The payload of a traced field (an array's starts with its count word).
std::vector<uint8_t> Payload(const KyrStreamFieldTrace& field) { return field.bytes; }

}  // namespace

std::vector<uint32_t> ULongArrayNamed(const std::vector<KyrStreamFieldTrace>& fields,
                                      const std::string& label) {
  std::vector<KyrStreamFieldTrace> named = FieldsNamed(fields, label);
  if (named.empty()) return {};
  std::vector<uint8_t> bytes = Payload(named[0]);
  std::vector<uint32_t> values;
  if (bytes.size() < 4) return values;
  const uint32_t count = U32At(bytes, 0);
  // Stops at the stored count or at the last whole word, whichever comes first: a count of 3 in a
  // 12-byte payload gives two values.
  for (uint32_t i = 0; i < count && 4 + 4 * (i + 1) <= bytes.size(); ++i)
    values.push_back(U32At(bytes, 4 + 4 * i));
  return values;
}

// The wider return type keeps a stored 0xffffffff (4294967295) distinct from the -1 for a missing
// or short field.
long long ULongNamed(const std::vector<KyrStreamFieldTrace>& fields, const std::string& label) {
  std::vector<KyrStreamFieldTrace> named = FieldsNamed(fields, label);
  if (named.empty()) return -1;
  std::vector<uint8_t> bytes = Payload(named[0]);
  return bytes.size() >= 4 ? static_cast<long long>(U32At(bytes, 0)) : -1;
}

namespace {

// The size of the field of `kind` whose payload starts at `at`, 0 for an unknown kind.
std::size_t FieldSize(const std::vector<uint8_t>& bytes, std::size_t at, char kind) {
  // Sizes leave out the kind byte. Counted kinds include their count word, so 'H' with count 3
  // takes 4 + 2 * 3 = 10 bytes; '{' has its length word 2 bytes into the payload.
  switch (kind) {
    case 'h': return 2;
    case 'l': case 'u': return 4;
    case 'c': case 'b': return 1;
    case 'd': return 8;
    case 'H': return 4 + 2 * std::size_t{U32At(bytes, at)};
    case 'U': return 4 + 4 * std::size_t{U32At(bytes, at)};
    case 'x': return 1 + 48;
    case 'L': return 1 + 32 + 16;
    case '{': return 6 + std::size_t{U32At(bytes, at + 2)};
    default: return 0;
  }
}

}  // namespace

std::vector<Record> Records(const std::vector<uint8_t>& bytes) {
  std::vector<Record> records;
  const std::size_t headerEnd = 20;
  // The block's 'F' sits at 20, its record count at 25 and the first record at 29.
  if (bytes.size() < headerEnd + 9 || bytes[headerEnd] != 'F') return records;
  const uint32_t count = U32At(bytes, headerEnd + 5);
  std::size_t at = headerEnd + 9;
  for (uint32_t i = 0; i < count && at + 18 <= bytes.size(); ++i) {
    Record r;
    r.start = at;
    // The length word does not count itself: a record at 29 with length 30 ends at 63.
    r.end = at + 4 + U32At(bytes, at);
    r.type = U32At(bytes, at + 4);
    r.tag = static_cast<int32_t>(U32At(bytes, at + 8));
    r.linkCountOffset = at + 14;
    r.links = U32At(bytes, at + 14);
    // Linked tags follow the 18 fixed bytes, so two links put the first field at 26 bytes from the
    // start.
    std::size_t field = at + 18 + 4 * std::size_t{r.links};
    while (field < r.end && field < bytes.size()) {
      const char kind = static_cast<char>(bytes[field]);
      const std::size_t size = FieldSize(bytes, field + 1, kind);
      // An unknown kind has no size to step over; the record keeps the fields found so far and the
      // walk resumes at the next record.
      if (size == 0) break;
      r.fields.emplace_back(field, kind);
      field += 1 + size;
    }
    records.push_back(r);
    if (r.end <= at) break;
    at = r.end;
  }
  return records;
}

// The first match wins. The pointer refers into `records`, so it holds only while that vector
// lives unchanged.
const Record* FindRecord(const std::vector<Record>& records, uint32_t type, int32_t tag) {
  for (const Record& r : records)
    if (r.type == type && r.tag == tag) return &r;
  return nullptr;
}

}  // namespace KyrBodyStreamFixture

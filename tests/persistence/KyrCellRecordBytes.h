#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

/// The bytes of a whole stream as the tests of the cell and body records read and damage them:
/// the container header, the records of the factory block and the fields of one record, located
/// by the layout that KyrOrxStreamImpl documents (little-endian; a record is its length, type,
/// tag, two extra-bit bytes, linked-object count and tags, then its fields; a field is a kind
/// byte and its payload). Edits keep every enclosing length right, so that a damaged stream
/// differs from a sound one only where a test says.
class KyrCellRecordBytes {
 public:
  /// One field of a record: its kind letter, where its payload starts and its size.
  struct Field {
    char kind = 0;
    std::size_t payload = 0;
    std::size_t size = 0;
  };
  /// One record of the factory block.
  struct Record {
    std::size_t start = 0;  ///< offset of the record's length word
    uint32_t type = 0;
    int32_t tag = 0;
    std::vector<int32_t> links;
    std::size_t fields = 0;  ///< offset of the first field
    std::size_t end = 0;     ///< offset just past the record
  };

  /// Offsets of the container header.
  static constexpr std::size_t kLevelOffset = 8;
  static constexpr std::size_t kOptionsOffset = 12;
  static constexpr std::size_t kFormatOffset = 16;
  static constexpr std::size_t kBlockOffset = 20;

  explicit KyrCellRecordBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) { Scan(); }

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  const std::vector<Record>& Records() const { return records_; }

  /// The record of `type` with `tag` (throws when there is none).
  const Record& Find(uint32_t type, int32_t tag) const {
    for (const Record& record : records_)
      if (record.type == type && record.tag == tag) return record;
    throw std::runtime_error("no record of type " + std::to_string(type));
  }
  /// The only record of `type` (throws when there is not exactly one).
  const Record& Only(uint32_t type) const {
    const Record* found = nullptr;
    for (const Record& record : records_) {
      if (record.type != type) continue;
      if (found) throw std::runtime_error("several records of type " + std::to_string(type));
      found = &record;
    }
    if (!found) throw std::runtime_error("no record of type " + std::to_string(type));
    return *found;
  }

  /// The fields of `record`, in order.
  std::vector<Field> Fields(const Record& record) const {
    std::vector<Field> fields;
    std::size_t at = record.fields;
    while (at < record.end) {
      Field field;
      field.kind = static_cast<char>(bytes_.at(at));
      field.payload = at + 1;
      field.size = PayloadSize(field.kind, field.payload);
      fields.push_back(field);
      at = field.payload + field.size;
    }
    if (at != record.end) throw std::runtime_error("fields overrun their record");
    return fields;
  }
  /// The kinds of the fields of `record` as a string ("hu" for a Short then a ULong).
  std::string Kinds(const Record& record) const {
    std::string kinds;
    for (const Field& field : Fields(record)) kinds += field.kind;
    return kinds;
  }
  /// The payload bytes of field `index` (from 0) of `record`.
  std::vector<uint8_t> Payload(const Record& record, int index) const {
    const Field field = Fields(record).at(static_cast<std::size_t>(index));
    return {bytes_.begin() + static_cast<std::ptrdiff_t>(field.payload),
            bytes_.begin() + static_cast<std::ptrdiff_t>(field.payload + field.size)};
  }

  /// Overwrites the payload of field `index` of the record of `type` and `tag` (same size).
  void SetPayload(uint32_t type, int32_t tag, int index, const std::vector<uint8_t>& payload) {
    const Field field = Fields(Find(type, tag)).at(static_cast<std::size_t>(index));
    if (payload.size() != field.size) throw std::runtime_error("payload of another size");
    std::memcpy(bytes_.data() + field.payload, payload.data(), payload.size());
  }
  /// Keeps the first `count` bytes of the fields of the record of `type` and `tag` and drops
  /// the rest of the record.
  void CutFields(uint32_t type, int32_t tag, std::size_t count) {
    const Record& record = Find(type, tag);
    Erase(record, record.fields + count, record.end - record.fields - count);
  }
  /// Drops the last linked object of the record of `type` and `tag`.
  void DropLastLink(uint32_t type, int32_t tag) {
    const Record& record = Find(type, tag);
    if (record.links.empty()) throw std::runtime_error("record without links");
    const std::size_t countAt = record.fields - 4 * (record.links.size() + 1);
    Put32(countAt, static_cast<uint32_t>(record.links.size() - 1));
    Erase(record, record.fields - 4, 4);
  }
  /// Overwrites the option word, the level or the format of the container header.
  void SetHeaderWord(std::size_t offset, uint32_t value) { Put32(offset, value); }

  static std::vector<uint8_t> Le16(int16_t value) {
    const auto v = static_cast<uint16_t>(value);
    return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
  }
  static std::vector<uint8_t> Le32(uint32_t value) {
    return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
            static_cast<uint8_t>((value >> 16) & 0xFF), static_cast<uint8_t>(value >> 24)};
  }

 private:
  uint32_t Get32(std::size_t at) const {
    if (at + 4 > bytes_.size()) throw std::runtime_error("read past the bytes");
    return static_cast<uint32_t>(bytes_[at]) | (static_cast<uint32_t>(bytes_[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes_[at + 2]) << 16) |
           (static_cast<uint32_t>(bytes_[at + 3]) << 24);
  }
  void Put32(std::size_t at, uint32_t value) {
    const std::vector<uint8_t> le = Le32(value);
    std::memcpy(bytes_.data() + at, le.data(), 4);
  }
  std::size_t PayloadSize(char kind, std::size_t payload) const {
    switch (kind) {
      case 'h':
        return 2;
      case 'l':
      case 'u':
        return 4;
      case 'c':
      case 'b':
        return 1;
      case 'd':
        return 8;
      case 'H':
        return 4 + 2 * static_cast<std::size_t>(Get32(payload));
      case 'U':
        return 4 + 4 * static_cast<std::size_t>(Get32(payload));
      case 'x':
        return 1 + 6 * 8;
      case 'L':
        return 1 + 4 * 8 + 4 * 4;
      case '{':
        return 2 + 4 + static_cast<std::size_t>(Get32(payload + 2));
      default:
        throw std::runtime_error(std::string("unknown field kind ") + kind);
    }
  }
  /// Locates the factory block and its records.
  void Scan() {
    records_.clear();
    std::size_t at = kBlockOffset;
    if (bytes_.at(at) == 'F') ++at;
    blockLengthAt_ = at;
    const std::size_t count = Get32(at + 4);
    at += 8;
    for (std::size_t i = 0; i < count; ++i) {
      Record record;
      record.start = at;
      record.end = at + 4 + Get32(at);
      record.type = Get32(at + 4);
      record.tag = static_cast<int32_t>(Get32(at + 8));
      const std::size_t links = Get32(at + 14);
      std::size_t linkAt = at + 18;
      for (std::size_t j = 0; j < links; ++j, linkAt += 4)
        record.links.push_back(static_cast<int32_t>(Get32(linkAt)));
      record.fields = linkAt;
      records_.push_back(record);
      at = record.end;
    }
  }
  /// Erases `size` bytes at `at` inside `record` and shortens the record and the block.
  void Erase(const Record& record, std::size_t at, std::size_t size) {
    const std::size_t start = record.start;
    Put32(start, static_cast<uint32_t>(Get32(start) - size));
    Put32(blockLengthAt_, static_cast<uint32_t>(Get32(blockLengthAt_) - size));
    bytes_.erase(bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(at + size));
    Scan();
  }

  std::vector<uint8_t> bytes_;
  std::vector<Record> records_;
  std::size_t blockLengthAt_ = 0;
};

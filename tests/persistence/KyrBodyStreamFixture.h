#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KyrMathStreamImpl.h"

class KyrGeoFactory;
class KyrOrxIncrementalStreamGlobalData;
class KyrOrxObject;

/// Writing and reading model objects through the object stream, and the container walk the
/// damaged-input tests use, for the record tests of faces, shells and whole bodies.
namespace KyrBodyStreamFixture {

/// A stream written by Write: its bytes and the fields the writers wrote, in order.
struct Written {
  std::vector<uint8_t> bytes;
  std::vector<KyrStreamFieldTrace> fields;
};

/// Writes `roots` (and what they refer to) at `level` with `options`; with `global`, as an
/// incremental save holding that global data.
Written Write(const std::vector<KyrOrxObject*>& roots, int level, uint32_t options,
              KyrOrxIncrementalStreamGlobalData* global = nullptr);

/// Reads `bytes` into `target` and answers the roots. `fields`, when given, receives the fields
/// the readers read.
std::vector<KyrOrxObject*> Read(const std::vector<uint8_t>& bytes, KyrGeoFactory& target,
                                std::vector<KyrStreamFieldTrace>* fields = nullptr);

/// The traced fields labelled `label`, in order.
std::vector<KyrStreamFieldTrace> FieldsNamed(const std::vector<KyrStreamFieldTrace>& fields,
                                             const std::string& label);
/// The payload bytes of the fields labelled `label`, one byte field after the other.
std::vector<uint8_t> BytesNamed(const std::vector<KyrStreamFieldTrace>& fields,
                                const std::string& label);
/// The values of the first array field of unsigned longs labelled `label` (empty when none).
std::vector<uint32_t> ULongArrayNamed(const std::vector<KyrStreamFieldTrace>& fields,
                                      const std::string& label);
/// The value of the first unsigned long field labelled `label` (-1 when none).
long long ULongNamed(const std::vector<KyrStreamFieldTrace>& fields, const std::string& label);

/// One record of a written stream, as the container lays it out.
struct Record {
  std::size_t start = 0;   ///< offset of its length word
  std::size_t end = 0;     ///< offset just past it
  uint32_t type = 0;
  int32_t tag = 0;
  std::size_t linkCountOffset = 0;  ///< offset of its number of linked objects
  uint32_t links = 0;
  /// Offsets of the kind bytes of its fields, with their kinds.
  std::vector<std::pair<std::size_t, char>> fields;
};
/// The records of the first factory block of `bytes` (empty when the layout is not the one of
/// the platform's container).
std::vector<Record> Records(const std::vector<uint8_t>& bytes);
/// The record of `type` and `tag`, null when none.
const Record* FindRecord(const std::vector<Record>& records, uint32_t type, int32_t tag);

/// Reads a little-endian 32-bit word at `offset`.
uint32_t U32At(const std::vector<uint8_t>& bytes, std::size_t offset);
/// Writes one at `offset`.
void PutU32At(std::vector<uint8_t>& bytes, std::size_t offset, uint32_t value);

}  // namespace KyrBodyStreamFixture

/*
 * Encodes labelled fields into a byte buffer and decodes them again, each field being one kind
 * byte followed by a little-endian payload. StartWriting or StartReading sets the direction and
 * resets the position, the frames and the open headers; TakeBytes hands the buffer out. Writers
 * append through PutBytes, while readers check the kind and the room left in the current frame
 * before they decode. Header blocks add a version and a length, and the length becomes a frame
 * that bounds the reads inside the block. Reads and writes in the wrong direction, and malformed
 * data, end in a KyrOrxStreamError through Fail.
 */
#include "KyrMathStreamImpl.h"

#include <cstring>
#include <string>
#include <utility>

#include "KyrError.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamStackReallocate.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamMemory.h"

namespace {

// Little-endian encoding, independent of the host's byte order.
void EncodeU16(uint8_t* out, uint16_t v) {
  out[0] = static_cast<uint8_t>(v);
  out[1] = static_cast<uint8_t>(v >> 8);
}
// The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
void EncodeU32(uint8_t* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
void EncodeU64(uint8_t* out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t DecodeU16(const uint8_t* in) {
  return static_cast<uint16_t>(in[0] | (static_cast<uint16_t>(in[1]) << 8));
}
// Each byte is widened before the shift, because a plain uint8_t would be promoted to a signed int
// and shifting it by 24 could reach the sign bit.
uint32_t DecodeU32(const uint8_t* in) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[i]) << (8 * i);
  return v;
}
uint64_t DecodeU64(const uint8_t* in) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(in[i]) << (8 * i);
  return v;
}

// Turns an empty label into null for the error. It does not return, so the checks that call it
// need no exit of their own.
[[noreturn]] void Fail(int number, const char* label) {
  KYR_THROW(KyrOrxStreamError(number, label && *label ? label : nullptr));
}

}  // namespace

KyrMathStreamImpl::KyrMathStreamImpl() = default;

KyrMathStreamImpl::~KyrMathStreamImpl() = default;

// clear() keeps the capacity, so a stream used again writes into the room it already has. Frames
// and header starts left by an abandoned use must go too, as they are offsets into the old bytes.
void KyrMathStreamImpl::StartWriting() {
  writing_ = true;
  buffer_.clear();
  position_ = 0;
  frames_.clear();
  headerStarts_.clear();
}

void KyrMathStreamImpl::StartReading(const uint8_t* data, std::size_t size) {
  writing_ = false;
  // A buffer of exactly the data's size, so that the sanitizers see any read past its end.
  if (data && size > 0) {
    buffer_ = std::vector<uint8_t>(data, data + size);
  } else {
    buffer_ = std::vector<uint8_t>();
  }
  position_ = 0;
  frames_.clear();
  headerStarts_.clear();
}

void KyrMathStreamImpl::StartReading(std::vector<uint8_t>&& bytes) {
  writing_ = false;
  buffer_ = std::move(bytes);
  // A moved-from vector has an unspecified content, so it is emptied explicitly for the caller.
  bytes.clear();
  position_ = 0;
  frames_.clear();
  headerStarts_.clear();
}

std::vector<uint8_t> KyrMathStreamImpl::TakeBytes() {
  std::vector<uint8_t> out;
  // The swap leaves the stream with an empty buffer, so every stored offset is reset with it. The
  // direction is not changed.
  out.swap(buffer_);
  position_ = 0;
  frames_.clear();
  headerStarts_.clear();
  return out;
}

bool KyrMathStreamImpl::IsCSVActivated(int option) const {
  // Shifting a 32-bit value by a negative count or by 32 or more is undefined, so options outside
  // 0 to 31 read as off, and SetCSVActivated ignores them.
  if (option < 0 || option > 31) return false;
  return (csv_ & (1u << option)) != 0;
}

void KyrMathStreamImpl::SetCSVActivated(int option, bool on) {
  if (option < 0 || option > 31) return;
  if (on) {
    csv_ |= 1u << option;
  } else {
    csv_ &= ~(1u << option);
  }
}

// Raw access.

void KyrMathStreamImpl::PutBytes(const void* data, std::size_t size) {
  if (!writing_) Fail(KyrOrxStreamError::kMisuse, "write while reading");
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The free room is found by subtraction, which cannot wrap since the size never exceeds the
  // capacity. The growth is reported before the insert, while the old capacity can still be read.
  if (size > buffer_.capacity() - buffer_.size())
    KyrMathStreamStackReallocate::ReportReallocation(buffer_.capacity(), buffer_.size() + size);
  buffer_.insert(buffer_.end(), bytes, bytes + size);
}

// Makes room for the next `size` bytes without changing the content. Doing so before a run of
// small fields also lets PutField and PutSmallArray take their single-append path.
void KyrMathStreamImpl::ReserveToWrite(std::size_t size) {
  if (size <= buffer_.capacity() - buffer_.size()) return;
  KyrMathStreamStackReallocate::ReportReallocation(buffer_.capacity(), buffer_.size() + size);
  buffer_.reserve(buffer_.size() + size);
  // Room asked for at once is written through: a large one is fresh memory, best in large pages.
  KyrOrxStreamMemory::AdviseLargePages(buffer_.data(), buffer_.capacity());
}

// The direction is tested first, so that a read on a writing stream is told as misuse and not as
// the end of the data.
void KyrMathStreamImpl::FailNeed(const char* label) const {
  if (writing_) Fail(KyrOrxStreamError::kMisuse, "read while writing");
  Fail(KyrOrxStreamError::kEndOfData, label);
}

void KyrMathStreamImpl::GetBytesRaw(void* data, std::size_t size) {
  Need(size, "raw bytes");
  // memcpy needs valid pointers even for zero bytes, so an empty read leaves `data` untouched and
  // may be given null.
  if (size > 0) std::memcpy(data, buffer_.data() + position_, size);
  position_ += size;
}

// A frame may neither end before the current position nor reach past the frame around it, so
// nested frames always lie inside one another.
void KyrMathStreamImpl::PushFrame(std::size_t end) {
  if (end < position_ || end > GetFrameEnd()) Fail(KyrOrxStreamError::kRecordOverrun, "frame");
  frames_.push_back(end);
}

void KyrMathStreamImpl::PopFrame() {
  if (frames_.empty()) Fail(KyrOrxStreamError::kMisuse, "unbalanced frame");
  const std::size_t end = frames_.back();
  frames_.pop_back();
  // The position jumps to the end of the frame, so fields left unread in it are skipped and
  // reading goes on after the record.
  position_ = end;
}

void KyrMathStreamImpl::PatchULong(std::size_t offset, uint32_t value) {
  // The test subtracts instead of computing offset + 4, which could wrap for a huge offset. With
  // 10 bytes in the buffer, 6 is the last offset accepted.
  if (offset > buffer_.size() || buffer_.size() - offset < 4) {
    Fail(KyrOrxStreamError::kMisuse, "patch outside the buffer");
  }
  EncodeU32(buffer_.data() + offset, value);
}

void KyrMathStreamImpl::SeekTo(std::size_t position) {
  if (position > GetFrameEnd()) Fail(KyrOrxStreamError::kMisuse, "seek");
  position_ = position;
}

// Kinds and trace.

void KyrMathStreamImpl::WriteKind(char kind, const char* label) {
  (void)label;
  const auto byte = static_cast<uint8_t>(kind);
  PutBytes(&byte, 1);
}

// Consumes the kind byte only when it matches; on a mismatch the position stays on it. The room is
// checked first, as the byte is read straight from the buffer.
void KyrMathStreamImpl::ReadKind(char kind, const char* label) {
  Need(1, label);
  if (buffer_[position_] != static_cast<uint8_t>(kind)) {
    Fail(KyrOrxStreamError::kKindMismatch, label);
  }
  ++position_;
}

// Records the payload that starts at `from`, without its kind byte, when a trace is attached. It
// must be called after the field was written or read, because the end is taken from the buffer
// size or from the position.
void KyrMathStreamImpl::Trace(const char* label, char kind, std::size_t from) {
  if (!trace_) return;
  KyrStreamFieldTrace entry;
  entry.label = label ? label : "";
  entry.kind = kind;
  entry.at = from;
  const std::size_t to = writing_ ? buffer_.size() : position_;
  if (from <= to && to <= buffer_.size()) {
    entry.bytes.assign(buffer_.begin() + static_cast<std::ptrdiff_t>(from),
                       buffer_.begin() + static_cast<std::ptrdiff_t>(to));
  }
  trace_->push_back(std::move(entry));
}

// Primitive writers.

void KyrMathStreamImpl::PutField(char kind, const uint8_t* payload, std::size_t size,
                                 const char* label) {
  // The kind and a short payload go in as one append when the buffer has the room: the writers
  // of the model put several small fields in every record. A write that makes the buffer grow
  // goes as the kind, then the payload, so that the growth is told (KyrMathStreamStackReallocate)
  // from the write that needs it, as for any other field.
  constexpr std::size_t kShortPayload = 15;
  if (size > kShortPayload || !writing_ || 1 + size > buffer_.capacity() - buffer_.size()) {
    WriteKind(kind, label);
    const std::size_t from = buffer_.size();
    PutBytes(payload, size);
    Trace(label, kind, from);
    return;
  }
  // WriteLong(1) gives 'l' 01 00 00 00, five bytes in one append. The trace then starts four bytes
  // before the end of the buffer, just past the kind.
  uint8_t field[1 + kShortPayload];
  field[0] = static_cast<uint8_t>(kind);
  if (size > 0) std::memcpy(field + 1, payload, size);
  PutBytes(field, 1 + size);
  Trace(label, kind, buffer_.size() - size);
}

void KyrMathStreamImpl::WriteShort(short value, const char* label) {
  uint8_t b[2];
  // The cast keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF, and ReadShort casts it
  // back to -2.
  EncodeU16(b, static_cast<uint16_t>(value));
  PutField('h', b, 2, label);
}

void KyrMathStreamImpl::WriteLong(int32_t value, const char* label) {
  uint8_t b[4];
  EncodeU32(b, static_cast<uint32_t>(value));
  PutField('l', b, 4, label);
}

void KyrMathStreamImpl::WriteULong(uint32_t value, const char* label) {
  uint8_t b[4];
  EncodeU32(b, value);
  PutField('u', b, 4, label);
}

void KyrMathStreamImpl::WriteUChar(unsigned char value, const char* label) {
  PutField('c', &value, 1, label);
}

void KyrMathStreamImpl::WriteBoolean(bool value, const char* label) {
  const uint8_t b = value ? 1 : 0;
  PutField('b', &b, 1, label);
}

void KyrMathStreamImpl::WriteDouble(double value, const char* label) {
  uint64_t bits = 0;
  // The bits are copied, not converted, so negative zero and NaN values are written as they are.
  std::memcpy(&bits, &value, sizeof bits);
  uint8_t b[8];
  EncodeU64(b, bits);
  PutField('d', b, 8, label);
}

// An array field of `count` values of `width` bytes (kind, count, values) as one append, when the
// buffer has the room for it and the values are few: `encode` puts value i at the address given.
// False (nothing written) otherwise, and the writer goes field part by field part, so that a
// growth is told from the part that needs it, as before.
template <typename Encode>
bool KyrMathStreamImpl::PutSmallArray(char kind, int count, std::size_t width, Encode encode,
                                      const char* label) {
  constexpr std::size_t kRoom = 256;
  const std::size_t size = 1 + 4 + width * static_cast<std::size_t>(count);
  // With 5 bytes for kind and count, 256 bytes hold up to 125 shorts (255 bytes) or 62 unsigned
  // longs (253 bytes); one value more makes 257 and takes the long way.
  if (!writing_ || size > kRoom || size > buffer_.capacity() - buffer_.size()) return false;
  uint8_t field[kRoom];
  field[0] = static_cast<uint8_t>(kind);
  EncodeU32(field + 1, static_cast<uint32_t>(count));
  // Values start at offset 5, after the kind byte and the four count bytes.
  for (int i = 0; i < count; ++i) encode(i, field + 5 + width * static_cast<std::size_t>(i));
  PutBytes(field, size);
  Trace(label, kind, buffer_.size() - size + 1);
  return true;
}

void KyrMathStreamImpl::WriteShortArray(const short* values, int count, const char* label) {
  // Null values are accepted for a count of 0 only; the field then holds just its kind and a zero
  // count.
  if (count < 0 || (count > 0 && !values)) Fail(KyrOrxStreamError::kMisuse, label);
  const auto encode = [values](int i, uint8_t* at) {
    EncodeU16(at, static_cast<uint16_t>(values[i]));
  };
  if (PutSmallArray('H', count, 2, encode, label)) return;
  // This path must produce the same bytes as PutSmallArray, since the reader cannot tell which one
  // wrote the field.
  WriteKind('H', label);
  const std::size_t from = buffer_.size();
  uint8_t b[4];
  EncodeU32(b, static_cast<uint32_t>(count));
  PutBytes(b, 4);
  for (int i = 0; i < count; ++i) {
    EncodeU16(b, static_cast<uint16_t>(values[i]));
    PutBytes(b, 2);
  }
  Trace(label, 'H', from);
}

void KyrMathStreamImpl::WriteULongArray(const uint32_t* values, int count, const char* label) {
  if (count < 0 || (count > 0 && !values)) Fail(KyrOrxStreamError::kMisuse, label);
  const auto encode = [values](int i, uint8_t* at) { EncodeU32(at, values[i]); };
  if (PutSmallArray('U', count, 4, encode, label)) return;
  WriteKind('U', label);
  const std::size_t from = buffer_.size();
  uint8_t b[4];
  EncodeU32(b, static_cast<uint32_t>(count));
  PutBytes(b, 4);
  for (int i = 0; i < count; ++i) {
    EncodeU32(b, values[i]);
    PutBytes(b, 4);
  }
  Trace(label, 'U', from);
}

// The six coordinates are written even for an empty box, so the payload is always 49 bytes (1 + 6
// * 8), the amount ReadBox asks for at once.
void KyrMathStreamImpl::WriteBox(const KyrMathBox& box, const char* label) {
  WriteKind('x', label);
  const std::size_t from = buffer_.size();
  const uint8_t empty = box.IsEmpty() ? 1 : 0;
  PutBytes(&empty, 1);
  const KyrMathPoint& low = box.GetLow();
  const KyrMathPoint& high = box.GetHigh();
  const double values[6] = {low.GetX(),  low.GetY(),  low.GetZ(),
                            high.GetX(), high.GetY(), high.GetZ()};
  for (double v : values) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    uint8_t b[8];
    EncodeU64(b, bits);
    PutBytes(b, 8);
  }
  Trace(label, 'x', from);
}

void KyrMathStreamImpl::WriteString(const std::string& value, const char* label) {
  // The length is stored in 32 bits, and a longer string would be cut to a wrong length by the
  // cast below.
  if (value.size() > 0xffffffffu) Fail(KyrOrxStreamError::kMisuse, label);
  WriteKind('s', label);
  const std::size_t from = buffer_.size();
  uint8_t b[4];
  EncodeU32(b, static_cast<uint32_t>(value.size()));
  PutBytes(b, 4);
  // "abc" takes 8 bytes in all: the kind, 03 00 00 00, then the three characters with no
  // terminator.
  if (!value.empty()) PutBytes(reinterpret_cast<const uint8_t*>(value.data()), value.size());
  Trace(label, 's', from);
}

void KyrMathStreamImpl::WriteSurLimitsField(double startU, double startV, double endU, double endV,
                                            bool empty, const int32_t patches[4],
                                            const char* label) {
  WriteKind('L', label);
  const std::size_t from = buffer_.size();
  const uint8_t e = empty ? 1 : 0;
  PutBytes(&e, 1);
  const double values[4] = {startU, startV, endU, endV};
  for (double v : values) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    uint8_t b[8];
    EncodeU64(b, bits);
    PutBytes(b, 8);
  }
  for (int i = 0; i < 4; ++i) {
    uint8_t b[4];
    // Null patches are written as four zeros, which keeps the payload at 49 bytes (1 + 32 + 16); a
    // reader cannot tell them from real zeros.
    EncodeU32(b, static_cast<uint32_t>(patches ? patches[i] : 0));
    PutBytes(b, 4);
  }
  Trace(label, 'L', from);
}

// Primitive readers.

const uint8_t* KyrMathStreamImpl::TakePayload(char kind, std::size_t size, const char* label,
                                              std::size_t& from) {
  // The common case, a field of the kind asked for whole in the frame, is checked at once; any
  // other goes through the checks one after the other, which tell what is wrong.
  const std::size_t end = GetFrameEnd();
  // The strict comparison leaves room for the kind byte: a 4-byte payload needs at least 5 bytes
  // left. Testing position_ < end first keeps the subtraction from wrapping.
  if (!writing_ && position_ < end && size < end - position_ &&
      buffer_[position_] == static_cast<uint8_t>(kind)) {
    from = position_ + 1;
    position_ = from + size;
    return buffer_.data() + from;
  }
  ReadKind(kind, label);
  from = position_;
  Need(size, label);
  const uint8_t* payload = buffer_.data() + position_;
  position_ += size;
  return payload;
}

// Reads the kind and the count of an array field, then checks the whole payload before answering
// its address, so a failed read leaves the caller's values untouched.
const uint8_t* KyrMathStreamImpl::TakeArrayPayload(char kind, int count, std::size_t width,
                                                   const void* values, const char* label,
                                                   std::size_t& from) {
  if (count < 0 || (count > 0 && !values)) Fail(KyrOrxStreamError::kCountOutOfRange, label);
  ReadKind(kind, label);
  from = position_;
  Need(4, label);
  const uint32_t stored = DecodeU32(buffer_.data() + position_);
  // The stored count must equal the count asked for; a shorter or longer array is refused, not
  // cut. The count is known not to be negative here, so the cast cannot turn one into a large
  // match.
  if (stored != static_cast<uint32_t>(count)) Fail(KyrOrxStreamError::kCountOutOfRange, label);
  position_ += 4;
  const std::size_t size = static_cast<std::size_t>(count) * width;
  Need(size, label);
  const uint8_t* payload = buffer_.data() + position_;
  position_ += size;
  return payload;
}

void KyrMathStreamImpl::ReadShort(short& value, const char* label) {
  std::size_t from = 0;
  value = static_cast<short>(DecodeU16(TakePayload('h', 2, label, from)));
  Trace(label, 'h', from);
}

void KyrMathStreamImpl::ReadLong(int32_t& value, const char* label) {
  std::size_t from = 0;
  value = static_cast<int32_t>(DecodeU32(TakePayload('l', 4, label, from)));
  Trace(label, 'l', from);
}

void KyrMathStreamImpl::ReadULong(uint32_t& value, const char* label) {
  std::size_t from = 0;
  value = DecodeU32(TakePayload('u', 4, label, from));
  Trace(label, 'u', from);
}

void KyrMathStreamImpl::ReadUChar(unsigned char& value, const char* label) {
  std::size_t from = 0;
  value = *TakePayload('c', 1, label, from);
  Trace(label, 'c', from);
}

void KyrMathStreamImpl::ReadBoolean(bool& value, const char* label) {
  std::size_t from = 0;
  const uint8_t b = *TakePayload('b', 1, label, from);
  // Only 0 and 1 are accepted. Other bytes fail before `value` is set, though the position has
  // already moved past the field.
  if (b > 1) Fail(KyrOrxStreamError::kKindMismatch, label);
  value = b == 1;
  Trace(label, 'b', from);
}

void KyrMathStreamImpl::ReadDouble(double& value, const char* label) {
  std::size_t from = 0;
  const uint64_t bits = DecodeU64(TakePayload('d', 8, label, from));
  std::memcpy(&value, &bits, sizeof value);
  Trace(label, 'd', from);
}

void KyrMathStreamImpl::ReadShortArray(short* values, int count, const char* label) {
  std::size_t from = 0;
  const uint8_t* payload = TakeArrayPayload('H', count, 2, values, label, from);
  for (int i = 0; i < count; ++i) values[i] = static_cast<short>(DecodeU16(payload + 2 * i));
  Trace(label, 'H', from);
}

void KyrMathStreamImpl::ReadULongArray(uint32_t* values, int count, const char* label) {
  std::size_t from = 0;
  const uint8_t* payload = TakeArrayPayload('U', count, 4, values, label, from);
  for (int i = 0; i < count; ++i) values[i] = DecodeU32(payload + 4 * i);
  Trace(label, 'U', from);
}

void KyrMathStreamImpl::ReadBox(KyrMathBox& box, const char* label) {
  ReadKind('x', label);
  const std::size_t from = position_;
  // One check covers the flag and all six coordinates, so the decoding below needs none of its
  // own.
  Need(1 + 6 * 8, label);
  const uint8_t empty = buffer_[position_];
  if (empty > 1) Fail(KyrOrxStreamError::kKindMismatch, label);
  position_ += 1;
  double v[6];
  for (double& d : v) {
    const uint64_t bits = DecodeU64(buffer_.data() + position_);
    std::memcpy(&d, &bits, sizeof d);
    position_ += 8;
  }
  // The coordinates of an empty box were read only to move the position past them; their values
  // are not used.
  if (empty) {
    box.SetToEmpty();
  } else {
    box = KyrMathBox(KyrMathPoint(v[0], v[1], v[2]), KyrMathPoint(v[3], v[4], v[5]));
  }
  Trace(label, 'x', from);
}

void KyrMathStreamImpl::ReadString(std::string& value, const char* label) {
  ReadKind('s', label);
  const std::size_t from = position_;
  Need(4, label);
  const uint32_t size = DecodeU32(buffer_.data() + position_);
  position_ += 4;
  // The length comes from the data, so it is checked against the bytes left before the string
  // allocates anything.
  Need(size, label);
  value.assign(reinterpret_cast<const char*>(buffer_.data() + position_), size);
  position_ += size;
  Trace(label, 's', from);
}

void KyrMathStreamImpl::ReadSurLimitsField(double& startU, double& startV, double& endU,
                                           double& endV, bool& empty, int32_t patches[4],
                                           const char* label) {
  ReadKind('L', label);
  const std::size_t from = position_;
  Need(1 + 4 * 8 + 4 * 4, label);
  const uint8_t e = buffer_[position_];
  if (e > 1) Fail(KyrOrxStreamError::kKindMismatch, label);
  position_ += 1;
  double* targets[4] = {&startU, &startV, &endU, &endV};
  for (double* t : targets) {
    const uint64_t bits = DecodeU64(buffer_.data() + position_);
    std::memcpy(t, &bits, sizeof(double));
    position_ += 8;
  }
  for (int i = 0; i < 4; ++i) {
    const auto p = static_cast<int32_t>(DecodeU32(buffer_.data() + position_));
    // Null patches mean that the caller does not want them; the position still moves past all
    // four.
    if (patches) patches[i] = p;
    position_ += 4;
  }
  empty = e == 1;
  Trace(label, 'L', from);
}

// Header blocks.

void KyrMathStreamImpl::OpenWriteStreamHeader(int version) {
  // The version is stored in 16 bits, so a value outside them is refused instead of being cut.
  if (version < 0 || version > 65535) Fail(KyrOrxStreamError::kMisuse, "header version");
  WriteKind('{', "header");
  uint8_t b[4];
  EncodeU16(b, static_cast<uint16_t>(version));
  PutBytes(b, 2);
  // Remembers where the length goes and writes 0 there for now, as it is not known until the block
  // closes. The starts form a stack, so blocks may nest.
  headerStarts_.push_back(buffer_.size());
  EncodeU32(b, 0);
  PutBytes(b, 4);
}

void KyrMathStreamImpl::CloseWriteStreamHeader() {
  if (!writing_ || headerStarts_.empty()) Fail(KyrOrxStreamError::kMisuse, "header close");
  const std::size_t start = headerStarts_.back();
  headerStarts_.pop_back();
  if (start + 4 > buffer_.size()) Fail(KyrOrxStreamError::kMisuse, "header close");
  // The length counts the bytes after the length field. With that field at offset 13, the content
  // starts at 17, and a buffer of 37 bytes gives a length of 20.
  const std::size_t length = buffer_.size() - (start + 4);
  if (length > 0xffffffffu) Fail(KyrOrxStreamError::kMisuse, "header too long");
  PatchULong(start, static_cast<uint32_t>(length));
  // Traced at the close, once the length is patched in, so the entry follows those of the fields
  // in the block. Its bytes are the 2 of the version and the 4 of the length.
  if (trace_) {
    KyrStreamFieldTrace entry;
    entry.label = "header";
    entry.kind = '{';
    entry.bytes.assign(buffer_.begin() + static_cast<std::ptrdiff_t>(start) - 2,
                       buffer_.begin() + static_cast<std::ptrdiff_t>(start) + 4);
    trace_->push_back(std::move(entry));
  }
}

// `expected` plays no part in the reading: the stored version is answered in the mark for the
// caller to compare.
KyrStreamHeaderMark KyrMathStreamImpl::OpenReadStreamHeader(int expected) {
  (void)expected;
  ReadKind('{', "header");
  const std::size_t from = position_;
  Need(6, "header");
  KyrStreamHeaderMark mark;
  mark.version = DecodeU16(buffer_.data() + position_);
  const uint32_t length = DecodeU32(buffer_.data() + position_ + 2);
  position_ += 6;
  const std::size_t end = GetFrameEnd();
  // A block that claims more bytes than the surrounding frame has left is refused before it
  // becomes a frame.
  if (length > end - position_) Fail(KyrOrxStreamError::kRecordOverrun, "header");
  mark.end = position_ + length;
  PushFrame(mark.end);
  Trace("header", '{', from);
  return mark;
}

void KyrMathStreamImpl::CloseReadStreamHeader(const KyrStreamHeaderMark& mark) {
  // Comparing ends catches a mark that does not belong to the innermost frame, such as that of an
  // outer block closed while a shorter inner one is open.
  if (writing_ || frames_.empty() || frames_.back() != mark.end) {
    Fail(KyrOrxStreamError::kMisuse, "header close");
  }
  PopFrame();
}

// Counts to the end of the current frame, not of the whole buffer, and caps the answer at the
// largest 32-bit value. A writing stream answers 0.
uint32_t KyrMathStreamImpl::GetNumberOfBytesToRead() const {
  if (writing_) return 0;
  const std::size_t end = GetFrameEnd();
  if (position_ >= end) return 0;
  const std::size_t left = end - position_;
  return left > 0xffffffffu ? 0xffffffffu : static_cast<uint32_t>(left);
}

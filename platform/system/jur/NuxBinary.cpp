/*
 * Provides a byte block with shared ownership, a writer that builds such a block and a reader that
 * walks through one. The writer appends to a buffer held under a size limit, and CreateBinary
 * copies the result out. Integers are stored lowest byte first and strings as a 32-bit byte count
 * followed by their bytes, so the reader's methods must be called in the order of the writes.
 */
#include "jur/NuxBinary.h"

#include <cstring>
#include <limits>
#include <utility>

#include "KyrUnicodeString.h"

namespace Nux {

void deallocateArrayChar(char* data) { delete[] data; }

Binary::Binary(char* data, std::size_t size, Deleter deleter) : size_(data ? size : 0) {
  if (!data) return;
  if (deleter) {
    data_ = std::shared_ptr<char>(data, std::move(deleter));
  } else {
    // Without a deleter the bytes are only borrowed: the caller must keep them alive as long as
    // any Binary uses them.
    data_ = std::shared_ptr<char>(data, [](char*) {});
  }
}

Binary Binary::Copy(const void* data, std::size_t size) {
  if (!data || size == 0) return Binary();
  char* bytes = new char[size];
  std::memcpy(bytes, data, size);
  return Binary(bytes, size, &deallocateArrayChar);
}

Binary Binary::Extract(std::size_t offset, std::size_t size) const {
  // Comparing size with the remainder avoids computing offset + size, which could wrap round.
  if (offset > size_ || size > size_ - offset || size == 0) return Binary();
  Binary part(*this);
  // Offsets add up over nested extracts: taking offset 4 from a part at offset 10 gives 14, still
  // over the same shared bytes.
  part.offset_ = offset_ + offset;
  part.size_ = size;
  return part;
}

BinaryWriter::BinaryWriter(std::size_t initialSize, std::size_t limit) : limit_(limit) {
  buffer_.reserve(initialSize < limit ? initialSize : limit);
}

long BinaryWriter::Grow(std::size_t bytes) {
  // The subtraction cannot wrap because the buffer never grows past limit_.
  if (bytes > limit_ - buffer_.size()) return kNuxFail;
  buffer_.reserve(buffer_.size() + bytes);
  return 0;
}

long BinaryWriter::Write(const void* data, std::size_t count, std::size_t elementSize) {
  // Rejects a product that would overflow, which would otherwise pass the limit test as a small
  // number.
  if (elementSize != 0 && count > std::numeric_limits<std::size_t>::max() / elementSize) {
    return kNuxFail;
  }
  const std::size_t bytes = count * elementSize;
  if (bytes > limit_ - buffer_.size()) return kNuxFail;
  if (bytes != 0 && !data) return kNuxFail;
  buffer_.append(static_cast<const char*>(data), bytes);
  return 0;
}

long BinaryWriter::WriteUint32(uint32_t value) {
  unsigned char bytes[4];
  // The value 0x01020304 is written as 04 03 02 01, whatever the byte order of the machine.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  return Write(bytes, 4, 1);
}

long BinaryWriter::WriteUint64(uint64_t value) {
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  return Write(bytes, 8, 1);
}

long BinaryWriter::WriteString(std::string_view text) {
  if (text.size() > std::numeric_limits<uint32_t>::max()) return kNuxFail;
  // Checks room for the count and the text together, so that a refused string leaves no lone count
  // in the buffer.
  if (Failed(Grow(4 + text.size()))) return kNuxFail;
  WriteUint32(static_cast<uint32_t>(text.size()));
  return Write(text.data(), text.size(), 1);
}

long BinaryWriter::WriteString(const KyrUnicodeString& text) {
  return WriteString(std::string_view(text.CastToCharPtr(),
                                      static_cast<std::size_t>(text.GetLengthInByte())));
}

Binary BinaryWriter::CreateBinary() const { return Binary::Copy(buffer_.data(), buffer_.size()); }

long BinaryReader::ReadBuffer(void* data, std::size_t size) {
  // A failed read leaves the position where it was.
  if (size > Remains()) return kNuxFail;
  if (size != 0) std::memcpy(data, binary_.GetData() + position_, size);
  position_ += size;
  return 0;
}

long BinaryReader::ReadChar(char& value) { return ReadBuffer(&value, 1); }
long BinaryReader::ReadUint8(uint8_t& value) { return ReadBuffer(&value, 1); }

long BinaryReader::ReadUint32(uint32_t& value) {
  unsigned char bytes[4];
  if (Failed(ReadBuffer(bytes, 4))) return kNuxFail;
  value = 0;
  // Starts from the last byte, the highest one, to undo the order of WriteUint32.
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
  return 0;
}

long BinaryReader::ReadUint64(uint64_t& value) {
  unsigned char bytes[8];
  if (Failed(ReadBuffer(bytes, 8))) return kNuxFail;
  value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
  return 0;
}

long BinaryReader::ReadBinary(std::size_t size, Binary& out) {
  if (size > Remains()) return kNuxFail;
  out = binary_.Extract(position_, size);
  position_ += size;
  return 0;
}

long BinaryReader::ReadStringView(StringView& out) {
  const std::size_t start = position_;
  uint32_t length = 0;
  if (Failed(ReadUint32(length))) return kNuxFail;
  if (length > Remains()) {
    // Steps back over the count already read, so that a failure consumes nothing.
    position_ = start;
    return kNuxFail;
  }
  // The view points into the binary's bytes without copying them, so it must not outlive them.
  out = StringView(binary_.GetData() + position_, length);
  position_ += length;
  return 0;
}

long BinaryReader::ReadString(std::string& out) {
  StringView view;
  if (Failed(ReadStringView(view))) return kNuxFail;
  out.assign(view.data(), view.size());
  return 0;
}

long BinaryReader::ReadString(KyrUnicodeString& out) {
  std::string text;
  if (Failed(ReadString(text))) return kNuxFail;
  out = KyrUnicodeString(text.c_str());
  return 0;
}

}  // namespace Nux

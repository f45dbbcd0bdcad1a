#pragma once

// The messaging kernel's binary messages and their writer and reader. Statuses of the kernel
// are 32-bit results held in a long: 0 success, a value whose 32-bit form is negative a failure
// (kNuxFail, the usual one). Numbers are written little-endian; a string is written as its byte
// count (4 bytes, little-endian) followed by its bytes, without terminator.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class KyrUnicodeString;

namespace Nux {

/// The kernel's failure status (the 32-bit form is negative).
constexpr long kNuxFail = static_cast<long>(0x80004005L);
/// Whether `status` is a failure: its 32-bit form is negative.
inline bool Failed(long status) {
  return static_cast<int32_t>(static_cast<uint32_t>(status)) < 0;
}

/// A view of text that the kernel hands to a node (not owned).
using StringView = std::string_view;

/// Frees a byte array allocated with new char[] that a binary owns.
void deallocateArrayChar(char* data);

/// A binary message: bytes shared by its copies (a copy does not copy the bytes). Empty by
/// default. Made over data that it owns, released with the given deleter when the last copy
/// goes.
class Binary {
 public:
  using Deleter = std::function<void(char*)>;
  Binary() = default;
  /// A binary that owns `data` (`size` bytes) and releases it with `deleter` (null: nothing).
  Binary(char* data, std::size_t size, Deleter deleter);
  /// A binary holding a copy of `size` bytes at `data`.
  static Binary Copy(const void* data, std::size_t size);

  std::size_t GetSize() const { return size_; }
  /// The bytes; null for an empty binary.
  const char* GetData() const { return data_ ? data_.get() + offset_ : nullptr; }
  /// A binary over `size` bytes from `offset` (sharing the bytes); an empty binary when the
  /// range leaves this one.
  Binary Extract(std::size_t offset, std::size_t size) const;

 private:
  std::shared_ptr<char> data_;
  std::size_t offset_ = 0;
  std::size_t size_ = 0;
};

/// Writes numbers, strings and raw bytes into a growing buffer, then makes a binary of them.
/// A limit (default: none) bounds the size: a write past it fails and writes nothing.
class BinaryWriter {
 public:
  explicit BinaryWriter(std::size_t initialSize = 0, std::size_t limit = SIZE_MAX);
  /// Writes `count` elements of `elementSize` bytes; kNuxFail past the limit.
  long Write(const void* data, std::size_t count, std::size_t elementSize);
  /// Whether `bytes` more bytes fit under the limit (they are reserved); kNuxFail when not.
  long Grow(std::size_t bytes);
  long WriteUint8(uint8_t value) { return Write(&value, 1, 1); }
  long WriteUint32(uint32_t value);
  long WriteUint64(uint64_t value);
  /// A string: byte count on 4 bytes, then the bytes.
  long WriteString(std::string_view text);
  long WriteString(const KyrUnicodeString& text);
  std::size_t GetSize() const { return buffer_.size(); }
  /// A binary holding a copy of what was written.
  Binary CreateBinary() const;

 private:
  std::string buffer_;
  std::size_t limit_;
};

/// Reads back what a BinaryWriter wrote, from the start of a binary (which it keeps alive).
/// Every read that would pass the end fails with kNuxFail and leaves the position.
class BinaryReader {
 public:
  explicit BinaryReader(const Binary& binary) : binary_(binary) {}
  /// Bytes left to read.
  std::size_t Remains() const { return binary_.GetSize() - position_; }
  long ReadChar(char& value);
  long ReadUint8(uint8_t& value);
  long ReadUint32(uint32_t& value);
  long ReadUint64(uint64_t& value);
  /// `size` bytes into `data`.
  long ReadBuffer(void* data, std::size_t size);
  /// The next `size` bytes as a binary sharing this one's bytes.
  long ReadBinary(std::size_t size, Binary& out);
  long ReadString(std::string& out);
  long ReadString(KyrUnicodeString& out);
  /// A view of the next string inside the binary (valid while the binary lives).
  long ReadStringView(StringView& out);

 private:
  Binary binary_;
  std::size_t position_ = 0;
};

}  // namespace Nux

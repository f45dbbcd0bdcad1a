/*
 * Moves and compares whole buffers as uninterpreted bytes, leaving kind checks and the field trace
 * out; only ReadStream depends on the read position, and it alone moves it.
 */
#include <algorithm>
#include <cstdint>

#include "KyrError.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxStreamError.h"

void KyrMathStreamImpl::ReserveBytes(uint64_t size) {
  // The cap is applied in 64 bits, before the cast, so a huge size cannot wrap where size_t is
  // narrower.
  buffer_.reserve(static_cast<std::size_t>(std::min<uint64_t>(size, kMaxReservedBytes)));
}

void KyrMathStreamImpl::WriteStream(const KyrMathStreamImpl& source) {
  if (!writing_) KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kMisuse, "write while reading"));
  if (&source == this) {
    // Appending can reallocate buffer_ and invalidate a pointer into it, hence the copy; 3 bytes
    // become 6.
    const std::vector<uint8_t> copy = buffer_;
    PutBytes(copy.data(), copy.size());
    return;
  }
  PutBytes(source.buffer_.data(), source.buffer_.size());
}

void KyrMathStreamImpl::ReadStream(KyrMathStreamImpl& destination, uint32_t length) {
  if (&destination == this) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kMisuse, "copy of a stream into itself"));
  }
  // Also fails if this stream is writing.
  Need(length, "raw bytes");
  destination.PutBytes(buffer_.data() + position_, length);
  position_ += length;
}

bool KyrMathStreamImpl::IsEqualTo(const KyrMathStreamImpl& other) const {
  return buffer_ == other.buffer_;
}

uint32_t KyrMathStreamImpl::GetNumberOfStartingEqualBytes(const KyrMathStreamImpl& other) const {
  // Stops at the shorter end: 1 2 3 against 1 2 4 5 gives 2.
  const auto mismatch =
      std::mismatch(buffer_.begin(), buffer_.end(), other.buffer_.begin(), other.buffer_.end());
  const auto count = static_cast<uint64_t>(mismatch.first - buffer_.begin());
  return count > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(count);
}

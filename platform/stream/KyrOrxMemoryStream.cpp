/*
 * Fills a memory stream from raw bytes and copies its bytes out.
 */
#include "KyrOrxMemoryStream.h"

#include <algorithm>
#include <cstring>

KyrOrxMemoryStream::KyrOrxMemoryStream(const uint8_t* data, std::size_t length) {
  if (data && length > 0) bytes_.assign(data, data + length);
}

std::size_t KyrOrxMemoryStream::GetMemoryCopy(uint8_t* buffer, std::size_t capacity) const {
  if (!buffer) return 0;
  const std::size_t count = std::min(capacity, bytes_.size());
  // With nothing to copy, data() may be null, which memcpy must not receive.
  if (count > 0) std::memcpy(buffer, bytes_.data(), count);
  return count;
}

#pragma once

#include <cstddef>
#include <cstdint>

/// Memory of the large buffers a stream writes once and reads once (the records of a block, the
/// bytes of a whole stream). Such a buffer is fresh memory at every write: taken in pages of the
/// system's smallest size, the first touch of each costs more than writing it. Buffers of a few
/// megabytes are asked to be backed by large pages where the system offers them.
namespace KyrOrxStreamMemory {

/// Below this, a buffer is left as it is.
constexpr std::size_t kLargeBuffer = std::size_t{4} << 20;

/// Asks that the whole large pages within [data, data + size) be backed by large pages once
/// touched (nothing for a buffer below kLargeBuffer, or where the system does not offer them).
/// Only a request: the buffer's contents and use do not change.
void AdviseLargePages(void* data, std::size_t size);

/// Room for `size` bytes (at least 1), aligned for large pages when `size` is kLargeBuffer or
/// more, and advised as such; std::bad_alloc when there is none. Given back by Free.
uint8_t* Allocate(std::size_t size);
void Free(uint8_t* data);

}  // namespace KyrOrxStreamMemory

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "KyrOrxStreamMemory.h"

namespace {

// Buffers of every size class: each byte of the room asked for can be written and read back, and
// large ones start on a large-page boundary (so that their advice covers them from the start).
TEST(KyrOrxStreamMemory, AllocatedRoom_WholeAndLargeOnesAlignedForLargePages) {
  constexpr std::size_t kLarge = KyrOrxStreamMemory::kLargeBuffer;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, kLarge - 1,
                                 kLarge, kLarge + 12345}) {
    SCOPED_TRACE(size);
    uint8_t* data = KyrOrxStreamMemory::Allocate(size);
    ASSERT_NE(data, nullptr);
    if (size >= kLarge) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % (std::size_t{2} << 20), 0u);
    }
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 7);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < size; ++i) wrong += data[i] != static_cast<uint8_t>(i * 7);
    EXPECT_EQ(wrong, 0u);
    KyrOrxStreamMemory::Free(data);
  }
  KyrOrxStreamMemory::Free(nullptr);
}

// The advice changes nothing a buffer holds, wherever the buffer starts and whatever its size
// (null and empty included).
TEST(KyrOrxStreamMemory, AdviceOnABuffer_KeepsItsBytes) {
  std::vector<uint8_t> bytes(KyrOrxStreamMemory::kLargeBuffer + 3 * 4096 + 5);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 1);
  const std::vector<uint8_t> before = bytes;
  KyrOrxStreamMemory::AdviseLargePages(bytes.data() + 3, bytes.size() - 3);
  KyrOrxStreamMemory::AdviseLargePages(bytes.data(), 100);
  KyrOrxStreamMemory::AdviseLargePages(nullptr, bytes.size());
  KyrOrxStreamMemory::AdviseLargePages(bytes.data(), 0);
  EXPECT_EQ(bytes, before);
}

}  // namespace

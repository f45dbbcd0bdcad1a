// The blocks the pools keep for the next objects of their size: a block taken again holds every
// byte asked, whatever size was given back before it, the byte count stays exact, and blocks
// given back in a thread that then ends, or in another thread than the one that made them, are
// let go without harm.

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstring>
#include <thread>
#include <vector>

#include "KyrOrxPool.h"
#include "KyrOrxPoolBytes.h"

namespace {

// The sizes of one size step and of its neighbours, from the smallest block to the largest kept
// one and past it.
const std::size_t kSizes[] = {0, 1, 8, 23, 24, 25, 40, 41, 56, 57, 100, 248, 249, 1000, 1016,
                              1017, 1024, 4096};

TEST(KyrOrxPoolKeptBlocksTest, BlocksTakenAgain_HoldEverySizeAskedAndCountExactly) {
  KyrOrxNewMetaBloc* handle = nullptr;
  const long before = KyrOrxPoolStats::LiveBytes();
  // Every size given back, in increasing then decreasing order, then every size asked again in
  // the other order: a kept block too small for a request would be written past its end.
  for (int round = 0; round < 2; ++round) {
    std::vector<void*> blocks;
    for (std::size_t size : kSizes) {
      void* p = kyrorxnew(handle, size, 1, "KeptBlocks", kyrorxPoolTEMP, nullptr);
      ASSERT_NE(p, nullptr) << size;
      EXPECT_GE(malloc_usable_size(p), size) << size;
      std::memset(p, 0xA5, size);
      blocks.push_back(p);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      void* p = round == 0 ? blocks[i] : blocks[blocks.size() - 1 - i];
      kyrorxdel(handle, "KeptBlocks", p);
    }
    EXPECT_EQ(KyrOrxPoolStats::LiveBytes(), before) << "round " << round;
  }
  std::vector<void*> again;
  for (auto it = std::rbegin(kSizes); it != std::rend(kSizes); ++it) {
    const long prior = KyrOrxPoolStats::LiveBytes();
    void* p = kyrorxnew(handle, *it, 1, "KeptBlocks", kyrorxPoolTEMP, nullptr);
    ASSERT_NE(p, nullptr) << *it;
    ASSERT_GE(malloc_usable_size(p), *it) << *it;
    std::memset(p, 0x5A, *it);
    EXPECT_EQ(KyrOrxPoolStats::LiveBytes() - prior, static_cast<long>(malloc_usable_size(p)))
        << *it;
    again.push_back(p);
  }
  for (void* p : again) kyrorxdel(handle, "KeptBlocks", p);
  EXPECT_EQ(KyrOrxPoolStats::LiveBytes(), before);
  EXPECT_EQ(KyrOrxPoolStats::Live("KeptBlocks"), 0);
}

TEST(KyrOrxPoolKeptBlocksTest, BlocksGivenBackInOtherThreads_AreLetGoAndCounted) {
  KyrOrxNewMetaBloc* handle = nullptr;
  const long before = KyrOrxPoolStats::LiveBytes();
  // Made here, given back in a thread that keeps them and ends (its kept blocks go back to the
  // heap then); made in a thread, given back here and taken again here.
  std::vector<void*> mine;
  for (int i = 0; i < 200; ++i)
    mine.push_back(kyrorxnew(handle, 48, 1, "KeptBlocksThreads", kyrorxPoolTEMP, nullptr));
  std::thread dropper([&] {
    for (void* p : mine) kyrorxdel(handle, "KeptBlocksThreads", p);
  });
  dropper.join();
  std::vector<void*> theirs;
  std::thread maker([&] {
    for (int i = 0; i < 200; ++i)
      theirs.push_back(kyrorxnew(handle, 48, 1, "KeptBlocksThreads", kyrorxPoolTEMP, nullptr));
  });
  maker.join();
  for (void* p : theirs) {
    ASSERT_NE(p, nullptr);
    kyrorxdel(handle, "KeptBlocksThreads", p);
  }
  for (int i = 0; i < 200; ++i) {
    void* p = kyrorxnew(handle, 48, 1, "KeptBlocksThreads", kyrorxPoolTEMP, nullptr);
    ASSERT_NE(p, nullptr);
    std::memset(p, 0, 48);
    kyrorxdel(handle, "KeptBlocksThreads", p);
  }
  EXPECT_EQ(KyrOrxPoolStats::LiveBytes(), before);
  EXPECT_EQ(KyrOrxPoolStats::Live("KeptBlocksThreads"), 0);
}

}  // namespace

// The platform's compact block allocator, scratch allocator and index error.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrOrxArrayPtrs.h"
#include "KyrOrxIndexOutOfRangeError.h"
#include "KyrOrxem.h"

namespace {

TEST(KyrOrxArrayPtrs, NewBlock_HasNullSlotsAndIsCountedUntilGivenBack) {
  // The counters cover the whole process, so the checks use differences from these starting
  // values.
  const long blocks = KyrOrxArrayPtrsHooks::LiveBlocks();
  const long slots = KyrOrxArrayPtrsHooks::LiveSlots();
  void** block = KyrOrxArrayPtrsNew(7);
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(block[i], nullptr);
  EXPECT_EQ(KyrOrxArrayPtrsHooks::LiveBlocks(), blocks + 1);
  EXPECT_EQ(KyrOrxArrayPtrsHooks::LiveSlots(), slots + 7);
  // The slot count is passed again when the block is given back, and the live slots fall by the
  // same seven.
  KyrOrxArrayPtrsDel(block, 7);
  EXPECT_EQ(KyrOrxArrayPtrsHooks::LiveBlocks(), blocks);
  EXPECT_EQ(KyrOrxArrayPtrsHooks::LiveSlots(), slots);
  // No slots means no block: the answer is null and nothing is counted. Giving back null changes
  // no counter either, even with a count of 3.
  EXPECT_EQ(KyrOrxArrayPtrsNew(0), nullptr);
  KyrOrxArrayPtrsDel(nullptr, 3);
  EXPECT_EQ(KyrOrxArrayPtrsHooks::LiveBlocks(), blocks);
}

TEST(KyrOrxem, BookedBlock_IsZeroedAndCountedUntilCleared) {
  const long blocks = KyrOrxemHooks::LiveBlocks();
  auto* block = static_cast<unsigned char*>(KyrOrxemBook(64, 3));
  ASSERT_NE(block, nullptr);
  const unsigned char zeros[64] = {};
  EXPECT_EQ(std::memcmp(block, zeros, sizeof zeros), 0);
  EXPECT_EQ(KyrOrxemHooks::LiveBlocks(), blocks + 1);
  KyrOrxemClear(block);
  KyrOrxemClear(nullptr);
  EXPECT_EQ(KyrOrxemHooks::LiveBlocks(), blocks);
  // Booking zero bytes still gives a non-null block, unlike the pointer arrays above, and it is
  // cleared like the others.
  void* empty = KyrOrxemBook(0, 3);
  EXPECT_NE(empty, nullptr);
  KyrOrxemClear(empty);
}

TEST(KyrOrxIndexOutOfRangeError, Thrown_CarriesTheIndexTheRangeAndTheSourcePosition) {
  try {
    // The arguments are index, low and high. The error only carries them: 4 lies within 1 to 4 and
    // is accepted.
    KYR_THROW(KyrOrxIndexOutOfRangeError(4, 1, 4));
  } catch (const KyrError& error) {
    ASSERT_TRUE(error.IsAKindOf("KyrOrxIndexOutOfRangeError"));
    EXPECT_TRUE(error.IsAKindOf("KyrInputError"));
    EXPECT_STREQ(error.ClassName(), "KyrOrxIndexOutOfRangeError");
    const auto& index = dynamic_cast<const KyrOrxIndexOutOfRangeError&>(error);
    EXPECT_EQ(index.GetIndex(), 4);
    EXPECT_EQ(index.GetLow(), 1);
    EXPECT_EQ(index.GetHigh(), 4);
    // The parameters are the same three numbers as text, in constructor order.
    EXPECT_EQ(error.GetParameters(), (std::vector<std::string>{"4", "1", "4"}));
    EXPECT_NE(std::string(error.GetSourceFile()).find("KyrOrxBlocksTest"), std::string::npos);
    EXPECT_GT(error.GetSourceLine(), 0);
    // The clone keeps the derived type, as the cast shows, and belongs to the caller, who deletes
    // it.
    KyrError* copy = error.Clone();
    EXPECT_EQ(dynamic_cast<KyrOrxIndexOutOfRangeError*>(copy)->GetHigh(), 4);
    delete copy;
    // Leaves before the FAIL below, which is reached only when nothing was thrown.
    return;
  }
  FAIL() << "not thrown";
}

}  // namespace

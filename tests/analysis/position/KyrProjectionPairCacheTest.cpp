// The pair-keyed cache: ordered pairs, the first value kept on a second insertion, null keys
// and a missing table refused, and the holder cleared.

#include <gtest/gtest.h>

#include "KyrOrxnull.h"
#include "KyrProjectionPairCache.h"

namespace {

TEST(KyrProjectionPairCacheTest, OrderedPairs_AreDistinctAndKeepTheirFirstValue) {
  KyrOrxnullHooks::Reset();
  int a = 0, b = 0, c = 0;
  int v1 = 0, v2 = 0, v3 = 0;
  KyrPairCacheHolder cache = nullptr;
  MakePairCache(cache, 4);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(InsertPair(cache, &a, &b, &v1), 1);
  EXPECT_EQ(KyrProjectionPairCacheInsert(cache, &b, &a, &v2), 2);
  EXPECT_EQ(InsertPair(cache, &a, &b, &v3), 1);  // known pair: the first value stays
  for (int i = 0; i < 40; ++i) InsertPair(cache, &c, &v1 + (i % 3), &v3);

  void* found = nullptr;
  EXPECT_TRUE(FindPair(cache, &a, &b, found));
  EXPECT_EQ(found, &v1);
  EXPECT_TRUE(KyrProjectionPairCacheLocate(cache, &b, &a, found));
  EXPECT_EQ(found, &v2);
  EXPECT_FALSE(FindPair(cache, &a, &c, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  ClearPairCache(cache);
  EXPECT_EQ(cache, nullptr);
}

TEST(KyrProjectionPairCacheTest, NullKeysOrNoTable_AreReportedAndRefused) {
  KyrOrxnullHooks::Reset();
  int a = 0, v = 0;
  KyrPairCacheHolder cache = nullptr;
  void* found = &v;
  EXPECT_EQ(InsertPair(cache, &a, &a, &v), 0);  // no table
  EXPECT_FALSE(FindPair(cache, &a, &a, found));
  MakePairCache(cache, 0);
  EXPECT_EQ(InsertPair(cache, nullptr, &a, &v), 0);
  EXPECT_EQ(InsertPair(cache, &a, nullptr, &v), 0);
  EXPECT_FALSE(FindPair(cache, nullptr, &a, found));
  EXPECT_FALSE(FindPair(cache, &a, nullptr, found));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 6);
  // Clearing with results of an empty cache touches no list.
  ClearPairCacheWithResults(cache);
  EXPECT_EQ(cache, nullptr);
}

}  // namespace

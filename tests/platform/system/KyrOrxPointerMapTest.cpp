#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrOrxPointerMap.h"

namespace {

// One run of operations on the map and on a standard map side by side: `keys` addresses taken
// `stride` bytes apart in one block, `operations` random inserts, sets and removals drawn with
// `seed` (a removal `removeShare` percent of the time), every key checked after each operation.
struct MapRun {
  const char* name;
  int keys;
  int stride;
  int operations;
  int removeShare;
  unsigned seed;
  int reserve;
};

void PrintTo(const MapRun& run, std::ostream* os) { *os << run.name; }

class KyrOrxPointerMapRunTest : public ::testing::TestWithParam<MapRun> {};

TEST_P(KyrOrxPointerMapRunTest, RandomOperations_AnswerAsAStandardMap) {
  const MapRun& run = GetParam();
  std::vector<char> block(static_cast<std::size_t>(run.keys) * run.stride + 1);
  std::vector<const void*> keys;
  for (int k = 0; k < run.keys; ++k)
    keys.push_back(&block[static_cast<std::size_t>(k) * run.stride]);

  KyrOrxPointerMap<int> map(run.reserve);
  std::unordered_map<const void*, int> reference;
  std::mt19937 random(run.seed);
  std::uniform_int_distribution<int> pick(0, run.keys - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  for (int step = 0; step < run.operations; ++step) {
    const void* key = keys[pick(random)];
    const int roll = percent(random);
    if (roll < run.removeShare) {
      EXPECT_EQ(map.Remove(key), reference.erase(key) == 1) << "step " << step;
    } else if (roll < run.removeShare + 10) {
      map.Set(key, step);
      reference[key] = step;
    } else {
      EXPECT_EQ(map.Insert(key, step), reference.emplace(key, step).second) << "step " << step;
    }
    ASSERT_EQ(map.Size(), static_cast<int>(reference.size())) << "step " << step;
    for (const void* probe : keys) {
      const int* found = map.Find(probe);
      const auto expected = reference.find(probe);
      ASSERT_EQ(found != nullptr, expected != reference.end()) << "step " << step;
      if (found) {
        ASSERT_EQ(*found, expected->second) << "step " << step;
      }
    }
  }
  // Emptied key by key in an order of its own, the map is empty and answers nothing.
  for (const void* key : keys) EXPECT_EQ(map.Remove(key), reference.erase(key) == 1);
  EXPECT_EQ(map.Size(), 0);
  for (const void* key : keys) EXPECT_FALSE(map.Contains(key));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, KyrOrxPointerMapRunTest,
    ::testing::Values(
        // Neighbouring objects: aligned addresses differing in their low bits only.
        MapRun{"AlignedNeighbours_GrowFromEmpty", 200, 16, 3000, 30, 1, 0},
        MapRun{"AlignedNeighbours_Reserved", 200, 16, 3000, 30, 2, 400},
        // Byte-apart keys, many removals: long runs of linear probing broken and closed again.
        MapRun{"ByteApart_RemovalsHeavy", 120, 1, 4000, 60, 3, 0},
        // Few keys in the smallest table: runs wrap around the end of the slot array.
        MapRun{"FewKeys_WrapAround", 9, 64, 3000, 45, 4, 0},
        // Far-apart keys, inserts mostly: the table grows several times.
        MapRun{"FarApart_Growth", 600, 4096, 2500, 10, 5, 0}),
    [](const ::testing::TestParamInfo<MapRun>& info) { return std::string(info.param.name); });

TEST(KyrOrxPointerMapTest, NullKey_NeverAnEntry) {
  KyrOrxPointerMap<int> map;
  EXPECT_FALSE(map.Insert(nullptr, 1));
  map.Set(nullptr, 2);
  EXPECT_EQ(map.Size(), 0);
  EXPECT_EQ(map.Find(nullptr), nullptr);
  EXPECT_FALSE(map.Remove(nullptr));
}

TEST(KyrOrxPointerMapTest, ClearAndSwap_KeepEachMapsEntries) {
  int objects[3] = {};
  KyrOrxPointerMap<int> first;
  KyrOrxPointerMap<int> second;
  first.Insert(&objects[0], 10);
  first.Insert(&objects[1], 11);
  second.Insert(&objects[2], 12);
  first.Swap(second);
  ASSERT_EQ(first.Size(), 1);
  ASSERT_EQ(second.Size(), 2);
  EXPECT_EQ(*first.Find(&objects[2]), 12);
  EXPECT_EQ(*second.Find(&objects[1]), 11);
  EXPECT_FALSE(first.Contains(&objects[0]));
  second.Clear();
  EXPECT_EQ(second.Size(), 0);
  EXPECT_FALSE(second.Contains(&objects[0]));
  EXPECT_TRUE(second.Insert(&objects[0], 20));
  EXPECT_EQ(*second.Find(&objects[0]), 20);
}

// A map moved from, by construction or by assignment over a map with entries of its own, is
// empty and takes entries again; the map moved to answers the moved entries only (a moved-from
// map that kept its count without its slots would lie about its size and index an empty slot
// array at its next insertion).
TEST(KyrOrxPointerMapTest, MovedFrom_EmptyAndTakesEntriesAgain) {
  int objects[40] = {};
  KyrOrxPointerMap<int> source;
  for (int k = 0; k < 30; ++k) source.Insert(&objects[k], k);

  KyrOrxPointerMap<int> built(std::move(source));
  EXPECT_EQ(source.Size(), 0);  // NOLINT(bugprone-use-after-move): moved-from is specified empty
  EXPECT_FALSE(source.Contains(&objects[3]));
  EXPECT_TRUE(source.Insert(&objects[3], 103));
  EXPECT_EQ(*source.Find(&objects[3]), 103);

  KyrOrxPointerMap<int> assigned;
  for (int k = 30; k < 40; ++k) assigned.Insert(&objects[k], k);
  assigned = std::move(built);
  EXPECT_EQ(built.Size(), 0);  // NOLINT(bugprone-use-after-move)
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(built.Insert(&objects[k], -k));
  EXPECT_EQ(built.Size(), 10);

  ASSERT_EQ(assigned.Size(), 30);
  for (int k = 0; k < 30; ++k) {
    ASSERT_NE(assigned.Find(&objects[k]), nullptr) << k;
    EXPECT_EQ(*assigned.Find(&objects[k]), k);
  }
  for (int k = 30; k < 40; ++k) EXPECT_FALSE(assigned.Contains(&objects[k])) << k;
}

}  // namespace

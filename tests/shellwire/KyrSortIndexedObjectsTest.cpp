// The sort of (index, object) pairs: decreasing persistent tags read as unsigned values, then
// decreasing indices.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSortIndexedObjects.h"

namespace {

// Drives an in-place sort of index/object pairs through a table of hand-written orders, then 300
// generated pairs, then calls with nothing to sort. The tag lives on the object, not in the pair,
// so the tests stamp it on new points before the call and read it back through the sorted pairs.
struct PairsCase {
  const char* name;
  std::vector<std::pair<int, int>> input;     // (index, tag)
  std::vector<std::pair<int, int>> expected;  // (index, tag) in sorted order
};

void PrintTo(const PairsCase& c, std::ostream* os) { *os << c.name; }

class KyrSortIndexedObjectsTest : public ::testing::TestWithParam<PairsCase> {};

// Tags compare unsigned but indices signed: tag -1 reads as 4294967295 and precedes 100, while
// index -4 comes after 3.
const PairsCase kPairsCases[] = {
    {"DistinctTags_DecreasingTags", {{0, 3}, {1, 9}, {2, 5}}, {{1, 9}, {2, 5}, {0, 3}}},
    {"EqualTags_DecreasingIndices", {{-4, 7}, {12, 7}, {3, 7}}, {{12, 7}, {3, 7}, {-4, 7}}},
    {"TagsThenIndices", {{1, 2}, {5, 8}, {9, 2}, {0, 8}}, {{5, 8}, {0, 8}, {9, 2}, {1, 2}}},
    {"NegativeTagReadUnsigned_ComesFirst",
     {{0, 5}, {1, -1}, {2, 100}},
     {{1, -1}, {2, 100}, {0, 5}}},
    {"AlreadySorted_Unchanged", {{3, 9}, {2, 9}, {1, 1}}, {{3, 9}, {2, 9}, {1, 1}}},
    {"EqualPairs_Kept", {{4, 6}, {4, 6}, {9, 1}}, {{4, 6}, {4, 6}, {9, 1}}},
    {"OnePair_Unchanged", {{7, 3}}, {{7, 3}}},
};

TEST_P(KyrSortIndexedObjectsTest, Sort_ByTagThenIndex) {
  const PairsCase& c = GetParam();
  KyrGeoFactory factory;
  std::vector<KyrIndexedObject> pairs;
  for (const auto& [index, tag] : c.input) {
    // One point per pair: a shared point would leave all pairs with the last tag set.
    KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
    point->SetPersistentTag(tag);
    pairs.push_back(KyrIndexedObject{index, point});
  }
  KyrSortIndexedObjects(static_cast<int>(pairs.size()), pairs.data());
  // Guards the indexing below against a row whose two lists differ in length.
  ASSERT_EQ(pairs.size(), c.expected.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i].index, c.expected[i].first) << "entry " << i;
    EXPECT_EQ(pairs[i].object->GetPersistentTag(), c.expected[i].second) << "entry " << i;
  }
}

// The row names become test name suffixes, so they must stay unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, KyrSortIndexedObjectsTest, ::testing::ValuesIn(kPairsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every pair keeps its object: the objects move with their indices.
TEST(KyrSortIndexedObjects, ManyPairs_SortedAndKeptTogether) {
  KyrGeoFactory factory;
  std::vector<KyrIndexedObject> pairs;
  for (int i = 0; i < 300; ++i) {
    // The x coordinate records the creation position, which the last loop uses to find the pair's
    // entry in the snapshot.
    KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(i, 0, 0));
    // Tags take 11 values and indices 17, so combinations repeat after 187 pairs: 0 and 187 both
    // get tag 0 and index 0. Hence the >= on indices below.
    point->SetPersistentTag((i * 37) % 11);
    pairs.push_back(KyrIndexedObject{(i * 53) % 17, point});
  }
  std::vector<std::pair<int, KyrOrxObject*>> before;
  for (const KyrIndexedObject& p : pairs) before.emplace_back(p.index, p.object);
  KyrSortIndexedObjects(static_cast<int>(pairs.size()), pairs.data());
  for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
    const int tag = pairs[i].object->GetPersistentTag();
    const int nextTag = pairs[i + 1].object->GetPersistentTag();
    EXPECT_TRUE(tag > nextTag || (tag == nextTag && pairs[i].index >= pairs[i + 1].index)) << i;
  }
  for (const KyrIndexedObject& p : pairs) {
    const auto x =
        static_cast<std::size_t>(static_cast<KyrCartesianPoint*>(p.object)->GetMathPoint().GetX());
    EXPECT_EQ(before[x].second, p.object);
    EXPECT_EQ(before[x].first, p.index);
  }
}

TEST(KyrSortIndexedObjects, NullArrayOrNoPair_Nothing) {
  // The count is positive here, so only the null array can stop the sort from reading entries.
  KyrSortIndexedObjects(5, nullptr);
  KyrIndexedObject pair{3, nullptr};
  KyrSortIndexedObjects(0, &pair);
  EXPECT_EQ(pair.index, 3);
}

}  // namespace

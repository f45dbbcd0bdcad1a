#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObjectHashTable.h"

namespace {

// Distinct addresses to use as keys. The key types are only declared here: the tables never
// look through their keys, so these pointers are compared and hashed only.
char gStorage[512];

template <class Key>
Key* KeyAt(int i) {
  return reinterpret_cast<Key*>(&gStorage[i]);
}

// ---------------------------------------------------------------------------------------------
// The three sets behave the same over their key types.

template <class Table>
struct KeyOf;
template <>
struct KeyOf<KyrOrxHashTable> {
  using Type = void;
};
template <>
struct KeyOf<KyrOrxObjectHashTable> {
  using Type = KyrOrxObject;
};
template <>
struct KeyOf<KyrCellHashTable> {
  using Type = KyrCell;
};

template <class Table>
class KyrHashSet : public ::testing::Test {
 protected:
  using Key = typename KeyOf<Table>::Type;
  static Key* K(int i) { return KeyAt<Key>(i); }

  // Checks that the table holds exactly `expected`, in that order, through every query.
  static void ExpectOrder(const Table& table, const std::vector<int>& expected) {
    ASSERT_EQ(table.Size(), static_cast<int>(expected.size()));
    for (int i = 0; i < table.Size(); ++i) {
      EXPECT_EQ(table.Get(i), K(expected[i])) << "index " << i;
      EXPECT_EQ(table.KeyLocate(K(expected[i])), i);
      EXPECT_EQ(table.Locate(K(expected[i])), K(expected[i]));
    }
    EXPECT_EQ(table.Get(-1), nullptr);
    EXPECT_EQ(table.Get(table.Size()), nullptr);
  }
};

using SetTables = ::testing::Types<KyrOrxHashTable, KyrOrxObjectHashTable, KyrCellHashTable>;
TYPED_TEST_SUITE(KyrHashSet, SetTables);

TYPED_TEST(KyrHashSet, Insert_AnswersOneOnceAndKeepsInsertionOrder) {
  TypeParam table(4);
  for (int i : {7, 3, 9, 1, 5}) EXPECT_EQ(table.Insert(this->K(i)), 1);
  EXPECT_EQ(table.Insert(this->K(3)), 0);
  EXPECT_EQ(table.Insert(nullptr), 0);
  this->ExpectOrder(table, {7, 3, 9, 1, 5});
  EXPECT_EQ(table.Locate(this->K(2)), nullptr);
  EXPECT_EQ(table.KeyLocate(this->K(2)), -1);
  EXPECT_EQ(table.Locate(nullptr), nullptr);
}

TYPED_TEST(KyrHashSet, Remove_KeepsOrderOfOthersAndReinsertGoesLast) {
  TypeParam table;
  for (int i : {7, 3, 9, 1, 5}) table.Insert(this->K(i));
  EXPECT_EQ(table.Remove(this->K(9)), 1);
  EXPECT_EQ(table.Remove(this->K(9)), 0);
  EXPECT_EQ(table.Remove(nullptr), 0);
  this->ExpectOrder(table, {7, 3, 1, 5});
  EXPECT_EQ(table.Remove(this->K(7)), 1);
  EXPECT_EQ(table.Remove(this->K(5)), 1);
  this->ExpectOrder(table, {3, 1});
  EXPECT_EQ(table.Insert(this->K(7)), 1);
  this->ExpectOrder(table, {3, 1, 7});
  table.RemoveAll();
  this->ExpectOrder(table, {});
  EXPECT_EQ(table.Insert(this->K(3)), 1);
  this->ExpectOrder(table, {3});
}

TYPED_TEST(KyrHashSet, ExpectedSize_IsOnlyAHint) {
  for (int expected : {-5, 0, 1, 1000}) {
    SCOPED_TRACE(expected);
    TypeParam table(expected);
    std::vector<int> keys;
    for (int i = 0; i < 300; ++i) {
      keys.push_back((i * 7) % 300);
      table.Insert(this->K(keys.back()));
    }
    this->ExpectOrder(table, keys);
  }
}

TYPED_TEST(KyrHashSet, CopyIsIndependent) {
  TypeParam table;
  for (int i : {1, 2, 3}) table.Insert(this->K(i));
  TypeParam copy(table);
  copy.Remove(this->K(1));
  this->ExpectOrder(table, {1, 2, 3});
  this->ExpectOrder(copy, {2, 3});
}

// Random inserts and removals checked against a plain vector after every step.
class KyrOrxHashTableRandom : public ::testing::TestWithParam<unsigned> {};

TEST_P(KyrOrxHashTableRandom, MatchesOrderedModel_AfterEveryStep) {
  const unsigned seed = GetParam();
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pick(0, 99), action(0, 2);
  KyrOrxHashTable table(8);
  std::vector<void*> model;
  for (int step = 0; step < 2000; ++step) {
    void* key = KeyAt<void>(pick(random));
    const auto at = std::find(model.begin(), model.end(), key);
    if (action(random) == 0) {
      ASSERT_EQ(table.Remove(key), at != model.end() ? 1 : 0) << "step " << step;
      if (at != model.end()) model.erase(at);
    } else {
      ASSERT_EQ(table.Insert(key), at == model.end() ? 1 : 0) << "step " << step;
      if (at == model.end()) model.push_back(key);
    }
    ASSERT_EQ(table.Size(), static_cast<int>(model.size())) << "step " << step;
    for (int i = 0; i < table.Size(); ++i) {
      ASSERT_EQ(table.Get(i), model[i]) << "step " << step;
      ASSERT_EQ(table.KeyLocate(model[i]), i) << "step " << step;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KyrOrxHashTableRandom, ::testing::Values(1u, 7u, 2024u));

// ---------------------------------------------------------------------------------------------
// Table with associated values.

class KyrOrxHashTableWithAssocTest : public ::testing::Test {
 protected:
  static void* K(int i) { return KeyAt<void>(i); }
  static void* V(int i) { return KeyAt<void>(256 + i); }

  static void ExpectEntries(const KyrOrxHashTableWithAssoc& table,
                            const std::vector<std::pair<int, int>>& expected) {
    ASSERT_EQ(table.Size(), static_cast<int>(expected.size()));
    for (int i = 0; i < table.Size(); ++i) {
      EXPECT_EQ(table.GetKey(i), K(expected[i].first)) << "index " << i;
      EXPECT_EQ(table.GetAssoc(i), V(expected[i].second)) << "index " << i;
      EXPECT_EQ(table.LocateAssoc(K(expected[i].first)), V(expected[i].second));
      EXPECT_EQ(table.Locate(K(expected[i].first)), 1);
    }
    EXPECT_EQ(table.GetKey(table.Size()), nullptr);
    EXPECT_EQ(table.GetAssoc(-1), nullptr);
  }
};

TEST_F(KyrOrxHashTableWithAssocTest, SecondInsertOfKey_KeepsFirstValue) {
  KyrOrxHashTableWithAssoc table(128);
  EXPECT_EQ(table.Insert(K(4), V(40)), 1);
  EXPECT_EQ(table.Insert(K(2), V(20)), 1);
  EXPECT_EQ(table.Insert(K(4), V(41)), 0);
  EXPECT_EQ(table.Insert(nullptr, V(1)), 0);
  ExpectEntries(table, {{4, 40}, {2, 20}});
  EXPECT_EQ(table.Remove(K(4)), 1);
  EXPECT_EQ(table.Insert(K(4), V(41)), 1);
  ExpectEntries(table, {{2, 20}, {4, 41}});
}

TEST_F(KyrOrxHashTableWithAssocTest, NullValue_IsToldApartFromAbsentKey) {
  KyrOrxHashTableWithAssoc table;
  EXPECT_EQ(table.Insert(K(1), nullptr), 1);
  EXPECT_EQ(table.LocateAssoc(K(1)), nullptr);
  EXPECT_EQ(table.Locate(K(1)), 1);
  EXPECT_EQ(table.LocateAssoc(K(2)), nullptr);
  EXPECT_EQ(table.Locate(K(2)), 0);
  EXPECT_EQ(table.Locate(nullptr), 0);
}

TEST_F(KyrOrxHashTableWithAssocTest, Remove_KeepsOrderAndPairsOfOthers) {
  KyrOrxHashTableWithAssoc table;
  for (int i = 0; i < 6; ++i) table.Insert(K(i), V(10 + i));
  EXPECT_EQ(table.Remove(K(0)), 1);
  EXPECT_EQ(table.Remove(K(3)), 1);
  EXPECT_EQ(table.Remove(K(3)), 0);
  ExpectEntries(table, {{1, 11}, {2, 12}, {4, 14}, {5, 15}});
  table.RemoveAll();
  ExpectEntries(table, {});
  EXPECT_EQ(table.LocateAssoc(K(1)), nullptr);
}

}  // namespace

// The table from keys to integer lists without repeats.

#include <gtest/gtest.h>

#include <vector>

#include "HashTableAssocIntList.h"
#include "KyrRawColl.h"

namespace {

// The tests fill a table through AddInt, AddInts or AppendTo and read it back as a vector, so that
// order and repeats can be compared in one step. IntsOf copies the values out of the collection,
// which counts from 1, and gives an empty vector for an absent key.
std::vector<int> IntsOf(const HashTableAssocIntList& table, void* key) {
  KyrRawCollint values;
  table.GetInts(key, values);
  std::vector<int> out;
  for (int i = 1; i <= values.Size(); ++i) out.push_back(values[i]);
  return out;
}

KyrRawCollint Coll(const std::vector<int>& values) {
  KyrRawCollint coll;
  for (int v : values) coll.Append(v);
  return coll;
}

// Only the addresses serve as keys; the values are never read.
int keyA = 0;
int keyB = 0;

TEST(HashTableAssocIntListTest, AddIntAndAddInts_KeepOrderWithoutRepeats) {
  struct Row {
    const char* name;
    std::vector<int> singles;
    std::vector<int> many;
    std::vector<int> expected;
  };
  const std::vector<Row> rows = {
      {"Singles", {3, 1, 3, 2}, {}, {3, 1, 2}},
      {"ManyOnNewKey", {}, {5, 5, 4}, {5, 4}},
      {"ManyAfterSingles", {1, 2}, {2, 3, 1}, {1, 2, 3}},
      {"EmptyManyMakesTheKey", {}, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HashTableAssocIntList table;
    for (int v : row.singles) table.AddInt(&keyA, v);
    // AddInts is skipped only when there are singles and nothing more to add. With both lists
    // empty it still runs, which shows that an empty collection creates the key.
    if (row.singles.empty() || !row.many.empty()) table.AddInts(&keyA, Coll(row.many));
    EXPECT_TRUE(table.IsInside(&keyA));
    EXPECT_FALSE(table.IsInside(&keyB));
    EXPECT_EQ(IntsOf(table, &keyA), row.expected);
  }
}

TEST(HashTableAssocIntListTest, AppendTo_MergesIntoTheOtherTable) {
  HashTableAssocIntList source;
  source.AddInt(&keyA, 1);
  source.AddInt(&keyA, 2);
  source.AddInt(&keyB, 7);
  HashTableAssocIntList target;
  target.AddInt(&keyA, 2);
  target.AddInt(&keyA, 9);
  source.AppendTo(target);
  // The target's own 2 and 9 stay in front; of the source's 1 and 2 only the 1 is new and goes
  // last.
  EXPECT_EQ(IntsOf(target, &keyA), (std::vector<int>{2, 9, 1}));
  EXPECT_EQ(IntsOf(target, &keyB), (std::vector<int>{7}));
  EXPECT_EQ(target.Size(), 2);
}

TEST(HashTableAssocIntListTest, NullAndAbsentKeys_NothingAddedNothingAnswered) {
  HashTableAssocIntList table;
  table.AddInt(nullptr, 1);
  table.AddInts(nullptr, Coll({1, 2}));
  EXPECT_EQ(table.Size(), 0);
  EXPECT_FALSE(table.IsInside(nullptr));
  EXPECT_TRUE(IntsOf(table, &keyA).empty());
}

}  // namespace

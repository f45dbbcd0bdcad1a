#include <gtest/gtest.h>

#include "HashTableAssocTable.h"
#include "KyrAdaptiveHashTable.h"

namespace {

int gObjects[6];
void* P(int i) { return &gObjects[i]; }

TEST(HashTableAssocTableTest, AddLink_KeysInOrderValuesOnceNullValueKeyOnly) {
  HashTableAssocTable table(4);
  table.AddLink(P(0), P(1), 2);
  table.AddLink(P(0), P(1), 2);
  table.AddLink(P(0), P(2), 2);
  table.AddLink(P(3), nullptr, 2);
  table.AddLink(nullptr, P(4), 2);

  ASSERT_EQ(table.Size(), 2);
  EXPECT_EQ(table.Get(0), P(0));
  EXPECT_EQ(table.Get(1), P(3));
  const KyrAdaptiveHashTable* set = table.GetTable(P(0));
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->Size(), 2);
  EXPECT_EQ(set->Get(0), P(1));
  EXPECT_EQ(set->Get(1), P(2));
  EXPECT_EQ(table.GetTable(P(3)), nullptr);
  EXPECT_EQ(table.GetTable(P(5)), nullptr);
  EXPECT_EQ(table.GetTable(nullptr), nullptr);

  // A value added later under a key present without set makes its set.
  table.AddLink(P(3), P(4), 0);
  ASSERT_NE(table.GetTable(P(3)), nullptr);
  EXPECT_EQ(table.GetTable(P(3))->Size(), 1);
}

TEST(HashTableAssocTableTest, RemovedKey_ComesBackWithoutItsOldValues) {
  HashTableAssocTable table;
  table.AddLink(P(0), P(1), 1);
  table.AddLink(P(2), P(3), 1);
  EXPECT_EQ(table.Remove(P(0)), 1);
  EXPECT_EQ(table.Remove(P(0)), 0);
  EXPECT_EQ(table.GetTable(P(0)), nullptr);
  ASSERT_EQ(table.Size(), 1);
  table.AddLink(P(0), P(4), 1);
  ASSERT_NE(table.GetTable(P(0)), nullptr);
  EXPECT_EQ(table.GetTable(P(0))->Size(), 1);
  EXPECT_EQ(table.GetTable(P(0))->Get(0), P(4));

  table.RemoveAll();
  EXPECT_EQ(table.Size(), 0);
  table.AddLink(P(2), nullptr, 1);
  EXPECT_EQ(table.GetTable(P(2)), nullptr);
}

}  // namespace

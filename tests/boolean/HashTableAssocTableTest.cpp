/*
 * Exercises tables that link a key to a set of values, then a table holding one group per ordered
 * pair, through their public calls. Keys and values are addresses of array elements, and the
 * contents of those elements are never read. Each test builds its own table, so no state passes
 * between tests, but within a test the calls build on one another and their order matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HashTableAssocHashTable.h"
#include "HashTableAssocTable.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrEdgeGroupTable.h"

namespace {

int gObjects[8];
void* P(int i) { return &gObjects[i]; }

TEST(HashTableAssocTableTest, AddLink_KeysInOrderValuesOnceNullValueKeyOnly) {
  HashTableAssocTable table(4);
  table.AddLink(P(0), P(1), 2);
  table.AddLink(P(0), P(1), 2);
  table.AddLink(P(0), P(2), 2);
  // A null value still enters the key, so P(3) counts in Size() while GetTable(P(3)) stays null. A
  // null key on the next call adds nothing, which leaves two keys.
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
  // Null comes back for an absent key as well as for a present key without values, so only the key
  // list tells the two apart.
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
  // Had the old set survived the removal, it would now hold P(1) and P(4) and its size would be 2.
  table.AddLink(P(0), P(4), 1);
  ASSERT_NE(table.GetTable(P(0)), nullptr);
  EXPECT_EQ(table.GetTable(P(0))->Size(), 1);
  EXPECT_EQ(table.GetTable(P(0))->Get(0), P(4));

  table.RemoveAll();
  EXPECT_EQ(table.Size(), 0);
  // P(2) had the value P(3) before RemoveAll, so entering it again without a value shows that the
  // sets went along with the keys.
  table.AddLink(P(2), nullptr, 1);
  EXPECT_EQ(table.GetTable(P(2)), nullptr);
}

// Positions follow the keys after a removal: the set of the moved key is found at its new
// position and the removed key's set is gone.
TEST(HashTableAssocTableTest, GetTableByPosition_FollowsKeysAfterRemoval) {
  HashTableAssocTable table;
  table.AddLink(P(0), P(5), 1);
  table.AddLink(P(1), P(6), 1);
  table.AddLink(P(2), P(7), 1);
  EXPECT_EQ(table.GetTable(-1), nullptr);
  EXPECT_EQ(table.GetTable(3), nullptr);
  table.Remove(P(0));
  // The loop does not assume which key fills the freed position; it only requires that lookup by
  // position and by key agree.
  for (int i = 0; i < table.Size(); ++i) {
    ASSERT_NE(table.GetTable(i), nullptr);
    EXPECT_EQ(table.GetTable(i), table.GetTable(table.Get(i)));
  }
  EXPECT_EQ(table.GetNbAssoc(P(0)), 0);
  EXPECT_EQ(table.GetNbAssoc(P(1)), 1);
}

TEST(HashTableAssocTableTest, CreateComplementary_ValuesToKeysStopsAtKeyWithoutValues) {
  HashTableAssocTable table;
  table.AddLink(P(0), P(5), 1);
  table.AddLink(P(0), P(6), 1);
  table.AddLink(P(1), P(5), 1);
  table.AddLink(P(2), nullptr, 1);  // the walk stops here
  table.AddLink(P(3), P(7), 1);
  // The caller owns the returned table. P(0) gives P(5) and P(6), and P(1) gives P(5), so the
  // inverse maps P(5) to P(0), P(1) and P(6) to P(0).
  std::unique_ptr<HashTableAssocTable> inverse(table.CreateComplementary());
  ASSERT_EQ(inverse->Size(), 2);
  EXPECT_EQ(inverse->Get(0), P(5));
  EXPECT_EQ(inverse->Get(1), P(6));
  ASSERT_EQ(inverse->GetNbAssoc(P(5)), 2);
  EXPECT_EQ(inverse->GetTable(P(5))->Get(0), P(0));
  EXPECT_EQ(inverse->GetTable(P(5))->Get(1), P(1));
  EXPECT_EQ(inverse->GetNbAssoc(P(6)), 1);
  EXPECT_EQ(inverse->GetNbAssoc(P(7)), 0);
}

TEST(HashTableAssocHashTableTest, Drawers_MadeOnRequestForPresentKeysOnly) {
  HashTableAssocHashTable table;
  table.AddLink(P(0), P(1), 2);
  table.AddLink(P(0), P(1), 2);
  table.AddLink(P(2), nullptr, 2);
  EXPECT_EQ(table.GetDrawer(-1), nullptr);
  EXPECT_EQ(table.GetDrawer(2), nullptr);
  EXPECT_EQ(table.GetDrawer(P(3)), nullptr);
  EXPECT_EQ(table.GetNbAssoc(P(3)), 0);
  // The lookups of absent P(3) above must not have entered it as a key.
  EXPECT_EQ(table.Size(), 2);
  EXPECT_EQ(table.GetNbAssoc(P(0)), 1);
  // Position 1 is P(2), entered without a value: the request makes an empty drawer, and asking by
  // key then returns that same one.
  KyrOrxHashTable* empty = table.GetDrawer(1);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->Size(), 0);
  EXPECT_EQ(table.GetDrawer(P(2)), empty);
  table.AddLink(P(2), P(4), 0);
  EXPECT_EQ(table.GetNbAssoc(P(2)), 1);
  EXPECT_EQ(table.Remove(P(0)), 1);
  EXPECT_EQ(table.GetDrawer(P(0)), nullptr);
  EXPECT_EQ(table.GetNbAssoc(P(2)), 1);
}

}  // namespace

namespace {

TEST(KyrEdgeGroupTableTest, OneGroupPerOrderedPairInOrderMade) {
  int objects[3] = {};
  KyrEdgeGroupTable table;
  KyrEdgeGroup* ab = table.FindOrAdd(&objects[0], &objects[1]);
  KyrEdgeGroup* ba = table.FindOrAdd(&objects[1], &objects[0]);
  EXPECT_NE(ab, ba);
  EXPECT_EQ(table.FindOrAdd(&objects[0], &objects[1]), ab);
  EXPECT_EQ(ab->edges.Size(), 0);
  ASSERT_EQ(table.Size(), 2);
  EXPECT_EQ(table.Get(0), ab);
  EXPECT_EQ(table.Get(1), ba);
  EXPECT_EQ(table.Get(2), nullptr);
  // Swapped pairs share a hash, so Compare has to keep them apart: 0 means the same pair, 1 a
  // different or null one.
  EXPECT_EQ(KyrEdgeGroupTable::Hash(ab), KyrEdgeGroupTable::Hash(ba));
  EXPECT_EQ(KyrEdgeGroupTable::Hash(nullptr), 0u);
  EXPECT_EQ(KyrEdgeGroupTable::Compare(ab, ab), 0);
  EXPECT_EQ(KyrEdgeGroupTable::Compare(ab, ba), 1);
  EXPECT_EQ(KyrEdgeGroupTable::Compare(ab, nullptr), 1);
}

}  // namespace

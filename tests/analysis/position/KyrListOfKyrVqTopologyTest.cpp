// The inline list of topologies: growth past the twelve inline slots, 1-based access and search,
// copies, emptying with or without giving the heap back, and refused positions.

#include <gtest/gtest.h>

#include <cstdint>

#include "KyrListOfKyrVqTopology.h"
#include "KyrTopObjInternalError.h"

namespace {

KyrVqTopology* Item(int i) {
  return reinterpret_cast<KyrVqTopology*>(static_cast<uintptr_t>(8 * (i + 1)));
}

TEST(KyrListOfKyrVqTopologyTest, GrowsPastInlineSlotsAndKeepsOrder) {
  KyrListOfKyrVqTopology list;
  for (int i = 0; i < 12; ++i) list.Append(Item(i));
  EXPECT_FALSE(list.IsOnHeap());
  EXPECT_EQ(list.Capacity(), 12);
  list.Append(Item(12));
  EXPECT_TRUE(list.IsOnHeap());
  EXPECT_EQ(list.Capacity(), 24);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(list[i + 1], Item(i));
  EXPECT_EQ(list.Locate(Item(5)), 6);
  EXPECT_EQ(list.Locate(Item(5), 7), 0);
  EXPECT_EQ(list.Locate(nullptr), 0);

  KyrListOfKyrVqTopology copy(list);
  list.Set(1, nullptr);
  EXPECT_EQ(copy[1], Item(0));
  EXPECT_EQ(copy.Size(), 13);

  list.RemoveAll(false);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_TRUE(list.IsOnHeap());
  list.RemoveAll(true);
  EXPECT_FALSE(list.IsOnHeap());
  EXPECT_EQ(list.Capacity(), 12);
}

TEST(KyrListOfKyrVqTopologyTest, PositionOutsideTheList_RaisesTheInternalError) {
  KyrListOfKyrVqTopology list;
  list.Append(Item(0));
  for (int position : {0, 2, -1}) {
    try {
      (void)list[position];
      ADD_FAILURE() << position;
    } catch (const KyrTopObjInternalError& error) {
      EXPECT_EQ(error.GetCode(), 0x2000f);
    }
  }
}

}  // namespace

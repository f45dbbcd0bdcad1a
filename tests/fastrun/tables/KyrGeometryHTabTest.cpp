/*
 * Exercises a set of geometry pointers that is filled and edited through lists, checking the
 * counts that bulk insertion and removal return, the order left afterwards, copying and pool
 * accounting. The fixture creates five points through its factory and turns ranks into pointer
 * lists, so expectations can be traced by rank.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrGeometryHTab.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"

namespace {

class KyrGeometryHTabTest : public ::testing::Test {
 protected:
  KyrGeometryHTabTest() {
    for (int i = 0; i < 5; ++i) points_.push_back(factory_.CreateCartesianPoint({1.0 * i, 0, 0}));
  }
  KyrListPtrKyrGeometry ListOf(const std::vector<int>& ranks) const {
    KyrListPtrKyrGeometry list;
    // A negative rank becomes a null entry, which the set has to skip without counting it.
    for (int r : ranks) list.Append(r < 0 ? nullptr : points_[r]);
    return list;
  }

  KyrGeoFactory factory_;
  std::vector<KyrGeometry*> points_;
};

TEST_F(KyrGeometryHTabTest, Lists_InsertCountsNewRemoveCountsPresentEmptyRemovesNothing) {
  KyrGeometryHTab set(ListOf({2, 0, 2, -1}));
  EXPECT_EQ(set.Size(), 2);
  EXPECT_EQ(set.Insert(ListOf({0, 1, 3})), 2);
  // Only one removal counts: rank 4 was not in the set and the second 1 is already gone. The order
  // 2, 0, 1, 3 closes up to 2, 0, 3.
  EXPECT_EQ(set.Remove(ListOf({1, 4, 1})), 1);
  ASSERT_EQ(set.Size(), 3);
  EXPECT_EQ(set.Get(0), points_[2]);
  EXPECT_EQ(set.Get(1), points_[0]);
  EXPECT_EQ(set.Get(2), points_[3]);
  KyrGeometryHTab empty;
  EXPECT_EQ(empty.Remove(ListOf({0})), 0);
}

TEST_F(KyrGeometryHTabTest, Kind_AnyObjectTypeItselfAsGeometrySetOwnPool) {
  const long live = KyrOrxPoolStats::Live("KyrGeometryHTab");
  auto* set = new KyrGeometryHTab(ListOf({1}));
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrGeometryHTab"), live + 1);
  EXPECT_EQ(set->GetType(), 1u);
  EXPECT_EQ(set->GetAsGeometryHT(), set);
  KyrGeometryHTab copy(*set);
  KyrGeometryHTab& alias = copy;
  copy = alias;
  EXPECT_EQ(copy.Size(), 1);
  EXPECT_EQ(copy.Get(0), points_[1]);
  delete set;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrGeometryHTab"), live);
}

}  // namespace

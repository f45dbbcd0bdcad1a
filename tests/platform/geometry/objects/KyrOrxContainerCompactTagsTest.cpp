// The compaction of a container's tags: the objects keep their order, the tags become dense, and
// the stored-tag limit still parts the objects read from a stream from those made afterwards.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"

namespace {

// Three points take back the tags 10, 20 and 30 of a stream and are marked stored, then two more
// are made (31 and 32) and the one of tag 20 is removed: the compaction gives 1 to 4 in that
// order, the limit 3 (two read objects below it), and the next point the tag 5.
TEST(KyrOrxContainerCompactTagsTest, ReadAndMadeObjects_KeepTheirOrderAndTheirSide) {
  KyrGeoFactory factory;
  EXPECT_EQ(factory.GetTagCount(), 1);
  factory.CompactTags();
  EXPECT_EQ(factory.GetStoredTagLimit(), 0);
  std::vector<KyrCartesianPoint*> read;
  for (int tag : {10, 20, 30}) {
    read.push_back(factory.CreateCartesianPoint(KyrMathPoint(tag, 0, 0)));
    ASSERT_TRUE(factory.RestoreTag(read.back(), tag));
  }
  factory.MarkTagsStored();
  ASSERT_EQ(factory.GetStoredTagLimit(), 31);
  KyrCartesianPoint* made1 = factory.CreateCartesianPoint(KyrMathPoint(0, 1, 0));
  KyrCartesianPoint* made2 = factory.CreateCartesianPoint(KyrMathPoint(0, 2, 0));
  ASSERT_EQ(made2->GetTag(), 32);
  ASSERT_TRUE(factory.Remove(read[1]));
  EXPECT_EQ(factory.GetTagCount(), 33);

  factory.CompactTags();
  const std::vector<KyrCartesianPoint*> order = {read[0], read[2], made1, made2};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(order[i]->GetTag(), static_cast<int>(i) + 1);
    EXPECT_EQ(factory.FindObjectFromTag(static_cast<int>(i) + 1), order[i]);
  }
  EXPECT_EQ(factory.FindObjectFromTag(30), nullptr);
  EXPECT_EQ(factory.GetStoredTagLimit(), 3);
  EXPECT_EQ(factory.GetTagCount(), 5);
  EXPECT_EQ(factory.CreateCartesianPoint(KyrMathPoint(0, 3, 0))->GetTag(), 5);
}

}  // namespace

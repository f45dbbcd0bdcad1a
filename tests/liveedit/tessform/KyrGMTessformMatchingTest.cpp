// Matching of vertex lists that is not one to one, and the two smallest values of a list with
// repeated values.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGMTessformUtilities.h"
#include "KyrRawColl.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrGMTessformMatchingTest : public KyrTessformCubeTest {};

// One vertex of the second list may match several of the first, not the other way round.
TEST_F(KyrGMTessformMatchingTest, ConfusedVertexLists_MatchingIsNotOneToOne) {
  KyrVertex* a = V(KyrMathPoint(0, 0, 0));
  KyrVertex* b = V(KyrMathPoint(1, 0, 0));
  KyrListPtrKyrVertex twiceA, aAndB;
  twiceA.Append(a);
  twiceA.Append(a);
  aAndB.Append(a);
  aAndB.Append(b);
  EXPECT_TRUE(KyrGMTessformUtilities::AreConfusedVertexList(twiceA, aAndB, 1e-6));
  EXPECT_FALSE(KyrGMTessformUtilities::AreConfusedVertexList(aAndB, twiceA, 1e-6));
  EXPECT_TRUE(KyrGMTessformUtilities::AreConfusedVertexList(KyrListPtrKyrVertex(),
                                                            KyrListPtrKyrVertex(), 1e-6));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrGMTessformMatchingValues, TwoMinIndices_EqualValuesKeepTheEarlierPosition) {
  struct Row {
    std::vector<double> values;
    int first, second;
  };
  const Row rows[] = {{{5.0, 3.0, 3.0, 1.0}, 4, 2}, {{2.0, 2.0}, 1, 2}, {{7.0}, 1, 1}};
  for (const Row& row : rows) {
    KyrRawColldouble list;
    for (double value : row.values) list.Append(value);
    int first = 0, second = 0;
    KyrGMTessformUtilities::GetTwoMinIndices(list, first, second);
    EXPECT_EQ(first, row.first) << row.values.size() << " values";
    EXPECT_EQ(second, row.second) << row.values.size() << " values";
  }
}

}  // namespace

// Features compared across the instances of a pattern: the lists of cell manifolds whose
// reference images are compared in any order, and the structure check's answer.

#include <gtest/gtest.h>

#include "KyrCellManifoldPatternNavigator.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrTestOwedMembers.h"

namespace {

TEST(KyrGMLivePatternReferencesTest, SimilarLists_NullNavigatorFailsAndEmptyListsAgree) {
  ForgetOwedMembersMet();
  KyrListPtrKyrCellManifold none, one;
  one.Append(nullptr);
  EXPECT_EQ(RunStopOf([&] {
              KyrGMLivePatternUtilities::AreSimilarCellManifoldLists(nullptr, 1, none, none);
            }),
            "TopOpInAllTopo_ERR_7505");
  KyrCellManifoldPatternNavigator navigator;
  EXPECT_TRUE(KyrGMLivePatternUtilities::AreSimilarCellManifoldLists(&navigator, 1, none, none));
  // B holds an entry that no image of A gives.
  EXPECT_FALSE(KyrGMLivePatternUtilities::AreSimilarCellManifoldLists(&navigator, 1, none, one));
  // A null cell manifold in A is refused.
  EXPECT_EQ(RunStopOf([&] {
              KyrGMLivePatternUtilities::AreSimilarCellManifoldLists(&navigator, 1, one, none);
            }),
            "TopOpInAllTopo_ERR_7505");
  int answer = 5;
  EXPECT_EQ(KyrGMLivePatternUtilities::CheckPatternGroupStructure(nullptr, answer, 3), 0);
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

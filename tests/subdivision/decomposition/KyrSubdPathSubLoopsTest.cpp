// Hanging cycles and sub-paths of a path: the cycles that another closed path makes at a
// connector are inserted as detours and reported, a connector passed once by the other path is
// refused, and the filtering of sub-paths keeps those made of the path's own bars.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdGraphWeb.h"
#include "KyrTestOwedMembers.h"

using KyrSubdGraphTest::Web;
using KyrSubdTest::CodeOf;

namespace {

class KyrSubdPathSubLoopsTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  // A kept open path through `corners`.
  KyrSubdPath* Chain(const std::vector<int>& corners) { return web_.Chain(corners, false); }
  KyrGeoFactory factory_;
  Web web_{factory_};
};

TEST_F(KyrSubdPathSubLoopsTest, HangingCycles_AreInsertedWhereThePathPassesTheConnector) {
  KyrSubdPath* own = Chain({0, 1, 2, 1, 0});  // the cycles 1 -> 2 -> 1 and 1 -> 0 -> 1 at 1
  KyrSubdPath* path = Chain({1, 5, 0});      // ends at 0, which the own path leaves once
  KyrSubdPath walk;
  KyrSubdArrayPathP cycles;
  KyrSubdArrayConnectorP branching;
  branching.Add(web_.C(1));
  path->MergeHangingCycles(own, &walk, cycles, branching);
  EXPECT_EQ(branching.GetCount(), 0);
  ASSERT_EQ(cycles.GetCount(), 2);
  EXPECT_EQ(cycles[0]->GetBarCount(), 2);
  EXPECT_EQ(cycles[1]->GetBarCount(), 2);
  ASSERT_EQ(path->GetBarCount(), 6);
  EXPECT_EQ(path->IsChained(), KyrSubdBooleanTrue);
  EXPECT_EQ(path->GetBar(0), own->GetBar(1));  // the last cycle found comes first: 1 -> 2
  EXPECT_EQ(path->GetBar(2), own->GetBar(3));  // then 1 -> 0
  EXPECT_EQ(path->GetBar(4)->_EndConnector, web_.C(5));
  EXPECT_EQ(own->GetBar(1)->_PathNumber, path->_Number);
  for (int i = 0; i < cycles.GetCount(); ++i) delete cycles[i];
}

TEST_F(KyrSubdPathSubLoopsTest, HangingCycles_RefuseAConnectorTheOtherPathPassesOnce) {
  KyrSubdPath* own = Chain({0, 1, 2, 0});
  KyrSubdPath* path = Chain({1, 5, 0});
  KyrSubdPath walk;
  KyrSubdArrayPathP cycles;
  KyrSubdArrayConnectorP branching;
  branching.Add(web_.C(1));
  EXPECT_EQ(CodeOf([&] { path->MergeHangingCycles(own, &walk, cycles, branching); }), 0x2000du);
  EXPECT_EQ(cycles.GetCount(), 0);
}

// The other path makes two cycles at 1: 1 -> 0 -> 1 and 1 -> 2 -> 1, whose first bar the path
// itself runs along (it carries the path's number): only the first cycle is inserted.
TEST_F(KyrSubdPathSubLoopsTest, HangingCycles_ACycleRunningAlongThePathIsNotInserted) {
  KyrSubdPath* own = Chain({0, 1, 2, 1, 0});
  KyrSubdBar* shared = own->GetBar(1);  // 1 -> 2
  KyrSubdPath* path = Chain({5, 1});
  path->AddBar(shared);
  KyrSubdPath walk;
  KyrSubdArrayPathP cycles;
  KyrSubdArrayConnectorP branching;
  branching.Add(web_.C(1));
  path->MergeHangingCycles(own, &walk, cycles, branching);
  ASSERT_EQ(cycles.GetCount(), 1);
  ASSERT_EQ(cycles[0]->GetBarCount(), 2);
  EXPECT_EQ(cycles[0]->GetBar(0), own->GetBar(3));  // 1 -> 0
  EXPECT_EQ(cycles[0]->GetBar(1), own->GetBar(0));  // 0 -> 1
  ASSERT_EQ(path->GetBarCount(), 4);
  EXPECT_EQ(path->GetBar(1), own->GetBar(3));
  EXPECT_EQ(path->GetBar(2), own->GetBar(0));
  EXPECT_EQ(path->GetBar(3), shared);
  EXPECT_EQ(path->IsChained(), KyrSubdBooleanTrue);
  EXPECT_EQ(own->GetBar(2)->_PathNumber, own->_Number);  // 2 -> 1 is left alone
  EXPECT_EQ(branching.GetCount(), 0);
  delete cycles[0];
}

TEST_F(KyrSubdPathSubLoopsTest, FilterSubPaths_KeepsThePathsOfOwnBarsAndGathersTheRest) {
  KyrSubdPath* path = Chain({0, 1, 2, 3, 0});
  auto* mine = new KyrSubdPath;
  mine->_Bars.Add(path->GetBar(1));
  mine->_Bars.Add(path->GetBar(2));
  auto* foreign = new KyrSubdPath;
  foreign->_Bars.Add(path->GetBar(0));
  foreign->_Bars.Add(Chain({7, 8})->GetBar(0));
  KyrSubdArrayPathP subPaths;
  subPaths.Add(mine);
  subPaths.Add(foreign);
  KyrSubdPath rest;
  path->FilterSubPaths(subPaths, &rest);
  ASSERT_EQ(subPaths.GetCount(), 1);
  EXPECT_EQ(subPaths[0], mine);
  ASSERT_EQ(rest.GetBarCount(), 2);
  EXPECT_EQ(rest.GetBar(0), path->GetBar(0));
  EXPECT_EQ(rest.GetBar(1), path->GetBar(3));
  EXPECT_EQ(rest._NbExt, 2);
  rest._Bars.Reset();
  delete mine;
}

}  // namespace

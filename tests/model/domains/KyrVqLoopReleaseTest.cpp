// A loop destroyed by its last reference going, outside the factory's close (the one removal of
// a loop from its factory, or from a face that held it last), gives back its edge curves.

#include <gtest/gtest.h>

#include <vector>

#include "KyrOrxPool.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqLoopSubdTest.h"

namespace {

long Live(const char* pool) { return KyrOrxPoolStats::Live(pool); }

TEST_F(KyrVqLoopSubdTest, LoopGoneWithoutItsClear_GivesBackItsEdgeCurvesAndTheirEnds) {
  const long curves = Live("KyrSubdEdgeCurve");
  const long vertices = Live("KyrSubdBoundingVertex");
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop =
      ScriptedLoop({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)}, edges);
  ASSERT_EQ(Live("KyrSubdEdgeCurve"), curves + 3);
  ASSERT_GT(Live("KyrSubdBoundingVertex"), vertices);
  ASSERT_NE(loop->GetContainer(), nullptr);
  loop->GetContainer()->Remove(loop);
  EXPECT_EQ(Live("KyrSubdEdgeCurve"), curves);
  EXPECT_EQ(Live("KyrSubdBoundingVertex"), vertices);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

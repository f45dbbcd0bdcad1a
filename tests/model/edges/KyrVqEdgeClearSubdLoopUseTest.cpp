// The end of an engine run on an edge of a cube: its uses in the loops of its faces belong to
// those loops, so ClearSubd takes them off the edge's list and leaves them alive in their loops,
// while an engine edge of the run beside them is deleted.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrSubdEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

namespace {
TEST(KyrVqEdgeClearSubdLoopUseTest, UsesInLoops_StayAliveInTheirLoopsUnlisted) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeUnitCube();
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  std::vector<KyrSubdEdge*> uses;
  std::vector<KyrVqEdgeDomain*> loops;
  for (int i = 0; i < edge->GetOccurences().GetCount(); ++i) {
    uses.push_back(edge->GetOccurences()[i]);
    loops.push_back(uses.back()->RetrieveEdgeDomain());
    ASSERT_NE(loops.back(), nullptr);
  }
  ASSERT_EQ(uses.size(), 2u);
  edge->LinkOccurence(new KyrSubdEdge());
  ASSERT_EQ(edge->GetOccurences().GetCount(), 3);

  edge->ClearSubd();

  EXPECT_EQ(edge->GetOccurences().GetCount(), 0);
  for (std::size_t i = 0; i < uses.size(); ++i) {
    EXPECT_TRUE(KyrSubdOccurence::IsLive(uses[i])) << i;
    EXPECT_FALSE(uses[i]->IsContainedInClassOccurences()) << i;
    EXPECT_EQ(uses[i]->RetrieveEdgeDomain(), loops[i]) << i;
    EXPECT_EQ(uses[i]->GetClass(), edge) << i;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
}  // namespace

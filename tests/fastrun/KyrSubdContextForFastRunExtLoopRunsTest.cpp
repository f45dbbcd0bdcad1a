// The runs of a loop for the border substitution of the boolean fast-run context, on a face with
// a seam: the slit edge, run out and back on one p-line, goes backwards the second time and so
// starts a new run on the same p-curve.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrString.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExtFixture.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

class KyrSubdContextForFastRunExtLoopRunsTest : public KyrSubdContextForFastRunExtFixture {
 protected:
  KyrTestBrep seamBrep_{factory_};
};

// The seam face's loop: the four sides of the square (one p-line each), then the slit out to
// (0.5, 0.5) and back on its one p-line. The way back goes against the run's orientation: six
// runs, the last two of one edge each on the slit's p-curve.
TEST_F(KyrSubdContextForFastRunExtLoopRunsTest, SameCurveGoingBack_StartsANewRun) {
  KyrVqFace* face = seamBrep_.MakeSeamFace();
  KyrVqLoop* loop = (*face->GetSubdFace()->GetDomains())[0]->CastToLoop();
  ASSERT_NE(loop, nullptr);
  const std::vector<KyrSubdBoundingEdge*> chain = KyrTestModel::ChainOf(loop);
  ASSERT_EQ(chain.size(), 6u);
  KyrFastRunLoopRuns runs;
  runs.Retrieve(*context_, loop, factory_.GetResolution());
  ASSERT_EQ(runs.edges.GetCount(), 6);
  ASSERT_EQ(runs.pcurves.GetCount(), 6);
  for (int k = 0; k < 6; ++k) {
    ASSERT_EQ(runs.edges[k]->GetCount(), 1) << k;
    EXPECT_EQ((*runs.edges[k])[0], chain[static_cast<size_t>(k)]) << k;
  }
  EXPECT_EQ(runs.pcurves[4], runs.pcurves[5]);
  EXPECT_EQ(runs.startEdges[4], seamBrep_.SeamEdge());
  EXPECT_EQ(runs.startEdges[5], seamBrep_.SeamEdge());
  for (int k = 0; k < 4; ++k) EXPECT_NE(runs.pcurves[k], runs.pcurves[4]) << k;
  for (int k = 0; k < runs.edges.GetCount(); ++k) delete runs.edges[k];
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

// The runs of a loop for the border substitution of the boolean fast-run context, on a face with
// a seam: the slit edge, run out and back on one p-line, goes backwards the second time and so
// starts a new run on the same p-curve.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPlane.h"
#include "KyrString.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExtFixture.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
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

namespace {

// A disc on the plane z = 2 bounded by three edges of the unit circle, each a third of it, all
// on the disc's one p-circle (parameters 0 to 2 pi). The walk starts at the edge after the first
// bounding edge and a run goes on while the parameters grow: when the first bounding edge is the
// last third (ending at 2 pi) the loop is one run, from the first third round to the last; when
// it is the first third, the parameters fall back to 0 before the walk ends and a second run of
// that edge alone closes the loop.
struct DiscRow {
  const char* name;
  int firstThird;                      // the third that is the loop's first bounding edge
  std::vector<std::vector<int>> runs;  // the thirds of each run, in order
};
void PrintTo(const DiscRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdContextForFastRunExtDiscRunsTest
    : public KyrSubdContextForFastRunExtLoopRunsTest,
      public ::testing::WithParamInterface<DiscRow> {};

TEST_P(KyrSubdContextForFastRunExtDiscRunsTest, LoopOnOneCurve_RunsWhileTheParametersGrow) {
  const DiscRow& row = GetParam();
  KyrTestBrep discBrep{factory_};
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 2), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPCircle* circle = factory_.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(1, 0),
                                              KyrMathVector2D(0, 1));
  const double third = 2 * 3.14159265358979323846 / 3;
  KyrVqFace* disc = KyrOrxTopologyImpl::GetImplementVqFace(discBrep.Body()->CreateFace());
  disc->SetSurface(plane, 1);
  KyrLoop* loopItf = discBrep.Body()->CreateLoop(1);
  disc->AddDomain(loopItf, 1);
  KyrVqEdge* arcs[3] = {};
  for (int k = 0; k < 3; ++k)
    arcs[k] = KyrTestEdgeOn(discBrep, factory_, circle, k * third, (k + 1) * third);
  for (int k = 0; k < 3; ++k) {
    KyrVqEdge* arc = arcs[(row.firstThird + k) % 3];
    disc->AddBoundingCell(static_cast<KyrCell*>(arc->GetInterface()), 1, loopItf, circle);
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loopItf)->Done();
  KyrVqLoop* loop = (*disc->GetSubdFace()->GetDomains())[0]->CastToLoop();
  ASSERT_NE(loop, nullptr);
  const std::vector<KyrSubdBoundingEdge*> chain = KyrTestModel::ChainOf(loop);
  ASSERT_EQ(chain.size(), 3u);
  ASSERT_EQ(chain[0]->GetVqEdge(), arcs[row.firstThird]);
  KyrFastRunLoopRuns runs;
  runs.Retrieve(*context_, loop, factory_.GetResolution());
  std::vector<std::vector<int>> thirds;
  for (int r = 0; r < runs.edges.GetCount(); ++r) {
    EXPECT_EQ(runs.pcurves[r], circle);
    thirds.emplace_back();
    for (int k = 0; k < runs.edges[r]->GetCount(); ++k) {
      KyrVqEdge* edge = (*runs.edges[r])[k]->GetVqEdge();
      thirds.back().push_back(static_cast<int>(std::find(arcs, arcs + 3, edge) - arcs));
    }
  }
  EXPECT_EQ(thirds, row.runs);
  for (int k = 0; k < runs.edges.GetCount(); ++k) delete runs.edges[k];
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdContextForFastRunExtDiscRunsTest,
                         ::testing::Values(DiscRow{"FirstEdgeTheLastThird", 2, {{0, 1, 2}}},
                                           DiscRow{"FirstEdgeTheFirstThird", 0, {{1, 2}, {0}}}),
                         [](const ::testing::TestParamInfo<DiscRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

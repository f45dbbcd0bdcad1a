// The position of an edge against a loop with a gap: the ten samples of the edge all in the gap
// and all nearest to one edge of the loop give the in-gap flag and that loop edge; a sample on
// the boundary outside the gap clears the flag.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestEdgeDomainChain.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

struct GapRow {
  const char* name;
  // The first edge of the other loop, from the first to the second corner (the third closes it).
  std::vector<std::pair<double, double>> corners;
  KyrSubdBoolean inGap;
  bool singleIsTheFirstEdge;  // else no single boundary edge
};
void PrintTo(const GapRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopPositionInGapTest : public ::testing::TestWithParam<GapRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  KyrVqLoop* LoopOf(const std::vector<std::pair<double, double>>& corners) {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {corners});
    return KyrTestBrep::Loops(face)[0];
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

// The unit square's second edge starts at (1, 0.1) instead of (1, 0): the loop has a gap from
// (1, 0) to (1, 0.1). Points of the gap are on the loop's frontier, hit on the edge whose end is
// nearer: the first edge below y = 0.05, the second above.
INSTANTIATE_TEST_SUITE_P(Edges, KyrVqLoopPositionInGapTest,
                         ::testing::Values(GapRow{"AllSamplesInTheGapNearTheFirstEdge",
                                                  {{1, 0.01}, {1, 0.04}, {0.5, 0.04}},
                                                  KyrSubdBooleanTrue,
                                                  true},
                                           GapRow{"LastSamplesOnTheSecondEdgeOutOfTheGap",
                                                  {{1, 0.01}, {1, 0.12}, {0.5, 0.12}},
                                                  KyrSubdBooleanFalse,
                                                  false},
                                           GapRow{"OnTheFirstEdgeOutOfTheGap",
                                                  {{0.2, 0}, {0.5, 0}, {0.5, 0.5}},
                                                  KyrSubdBooleanFalse,
                                                  true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqLoopPositionInGapTest, MathematicalCalculatePosition_OfAnEdgeAlongAGap) {
  const GapRow& row = GetParam();
  KyrVqLoop* square = LoopOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  const std::vector<KyrSubdBoundingEdge*> chain = KyrTestEdgeDomainChain::StoredChain(square);
  ASSERT_EQ(chain.size(), 4u);
  KyrSubdBoundingVertex* start = KyrTestEdgeDomainChain::StartLimit(chain[1]);
  KyrTestEdgeDomainChain::MoveLimit(factory_, start, -0.1);
  KyrVqLoop* other = LoopOf(row.corners);

  KyrSubdBoolean inGap = KyrSubdBooleanUnset;
  KyrSubdBoundingEdge* single = nullptr;
  KyrPCurve** pcurves = nullptr;
  KyrCrvParam* parameters = nullptr;
  EXPECT_EQ(square->MathematicalCalculatePosition(other->GetFirstEdge(), &inGap, &pcurves,
                                                  &parameters, &single),
            KyrSubdPositionBoundary);
  EXPECT_EQ(inGap, row.inGap);
  EXPECT_EQ(single, row.singleIsTheFirstEdge ? chain[0] : nullptr);
  delete[] pcurves;
  delete[] parameters;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

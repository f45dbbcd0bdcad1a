// The length of an edge, only as precise as a threshold needs.

#include <gtest/gtest.h>

#include <cmath>

#include "DataCheckerTopologicalUtilities.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

namespace {

KyrEdge* EdgeOf(KyrVqEdge* edge) { return dynamic_cast<KyrEdge*>(edge->GetInterface()); }

// A straight edge of length L: above the threshold the end-point distance answers; at or below
// it the two-segment estimate (also L on a line) answers while above the threshold; the curve's
// lengths answer the rest. On a line every estimate is the exact length.
TEST(DataCheckerTopologicalUtilitiesTest, StraightEdgeAgainstThresholds) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 4, 12));
  struct Case {
    KyrMathPoint from, to;
    double threshold;
    double length;
  };
  for (const Case& c : {Case{{0, 0, 0}, {3, 0, 0}, 1.0, 3.0},
                        Case{{0, 0, 0}, {3, 0, 0}, 3.0, 3.0},
                        Case{{0, 0, 0}, {3, 0, 0}, 10.0, 3.0},
                        Case{{0, 0, 0}, {0, 4, 0}, 0.0, 4.0},
                        Case{{0, 0, 0}, {0, 0, 12}, 12.5, 12.0}}) {
    const double length = DataCheckerTopologicalUtilities::CalculateTopologicalEdgeLength(
        EdgeOf(brep.Edge(c.from, c.to)), c.threshold);
    EXPECT_NEAR(length, c.length, 1e-9) << c.threshold;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(DataCheckerTopologicalUtilitiesTest, NullEdgeHasNoLength) {
  EXPECT_EQ(DataCheckerTopologicalUtilities::CalculateTopologicalEdgeLength(nullptr, 1.0), -1.0);
}

}  // namespace

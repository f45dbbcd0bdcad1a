// The widening of a loop's small edge boxes on a plane: only a box thinner across than along is
// widened, and only across; a small square box is never widened.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTolerance.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

// The loop (0, 0) (a, b) (1, b) (1, 1) (0, 1): its first edge has an a by b box, the second a
// flat one; a and b are in resolutions.
struct SmallEdgeRow {
  const char* name;
  double a, b;
  double lowU, lowV;  // the loop's expected low limits, in resolutions
};
void PrintTo(const SmallEdgeRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopBoxTest : public ::testing::TestWithParam<SmallEdgeRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Boxes, KyrVqLoopBoxTest,
                         ::testing::Values(SmallEdgeRow{"SquareIsKept", 2, 2, 0, 0},
                                           SmallEdgeRow{"ThinAcrossVIsWidenedInV", 2, 1, 0, -50},
                                           SmallEdgeRow{"ThinAcrossUIsWidenedInU", 1, 2, -50, 0},
                                           SmallEdgeRow{"LargeAcrossIsKept", 20, 6, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqLoopBoxTest, CalculateBoxOnSupportFromSubd_WidensASmallEdgeBoxOnlyAcross) {
  const SmallEdgeRow& row = GetParam();
  const double R = factory_.GetTolerance().GetResolution();
  KyrVqFace* face =
      brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{0, 0}, {row.a * R, row.b * R}, {1, row.b * R}, {1, 1}, {0, 1}}});
  double lowU = -7, highU = -7, lowV = -7, highV = -7;
  KyrTestBrep::Loops(face)[0]->CalculateBoxOnSupportFromSubd(lowU, highU, lowV, highV);
  EXPECT_NEAR(lowU, row.lowU * R, 1e-12);
  EXPECT_NEAR(lowV, row.lowV * R, 1e-12);
  EXPECT_NEAR(highU, 1.0, 1e-12);
  EXPECT_NEAR(highV, 1.0, 1e-12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The widening of a loop's small edge boxes on a plane: only a box thinner across than along is
// widened, and only across; a small square box is never widened.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathAdvancedBox.h"
#include "KyrMathBox.h"
#include "KyrMathOBBCloud.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestMeshBox.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedBox.h"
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

namespace {

// A loop's faces on curved and meshed surfaces: the round of a rounded box (a rolling-ball
// fillet on a cylinder), one of its flat supports, and a face of a box made of meshes.
struct CurvedLoopRow {
  const char* name;
  KyrVqFace* (*face)(KyrGeoFactory& factory);
};
void PrintTo(const CurvedLoopRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopCloudTest : public ::testing::TestWithParam<CurvedLoopRow> {
 protected:
  KyrGeoFactory factory_;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Surfaces, KyrVqLoopCloudTest,
    ::testing::Values(
        CurvedLoopRow{"Round",
                      [](KyrGeoFactory& f) { return KyrMakeTestRoundedBox(f, 10, 10, 10, 2).round; }},
        CurvedLoopRow{"RoundSupport",
                      [](KyrGeoFactory& f) { return KyrMakeTestRoundedBox(f, 10, 10, 10, 2).sideX; }},
        CurvedLoopRow{"Mesh", [](KyrGeoFactory& f) { return KyrMakeTestMeshBox(f, 2, 3, 4).faces[0]; }}),
    [](const ::testing::TestParamInfo<CurvedLoopRow>& info) { return std::string(info.param.name); });

// Every surface of the platform is one patch, so the patch walk refuses at once and the cloud of
// the loop is the surface's own over the loop's limits: it holds the loop's plain box, is kept on
// the loop, and no marker is met on the way.
TEST_P(KyrVqLoopCloudTest, CloudOfOnePatch_IsTheSurfacesOverTheLoop) {
  KyrVqFace* face = GetParam().face(factory_);
  ASSERT_NE(face, nullptr);
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  KyrSurface* surface = loop->RetrieveSurface();
  ASSERT_NE(surface, nullptr);
  int countU = 0, countV = 0;
  surface->GetNumberOfPatches(countU, countV);
  EXPECT_EQ(countU * countV, 1);
  ForgetOwedMembersMet();
  KyrMathAdvancedBox cloud = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBoxCloud);
  ASSERT_EQ(loop->GetAdvancedBoundingBox(cloud), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_TRUE(cloud.GetCloud().IsDefined());
  KyrMathBox plain;
  loop->_GetBoundingBox(plain);
  // The plain box is the loop's own widened by a margin of a tenth of the resolution: the cloud
  // lies inside it and reaches it within that margin.
  const KyrMathBox held = cloud.GetCloud().GetAxisAlignedBox();
  EXPECT_TRUE(plain.IsContaining(held.GetLow(), 0.0) && plain.IsContaining(held.GetHigh(), 0.0));
  KyrMathBox reach = held;
  reach.Enlarge(1.01e-4);
  EXPECT_TRUE(reach.IsContaining(plain.GetLow(), 0.0) && reach.IsContaining(plain.GetHigh(), 0.0));
  EXPECT_TRUE(loop->IsAdvancedBoundingBoxCache(2, 1));
}

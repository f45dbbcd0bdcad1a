// The UV box on surfaces other than a plane: its 3D box (exact on an elementary surface) and the
// UV tolerances of its corners, flagged where a parameter collapses.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrTestOwedMembers.h"

namespace {

const double kPi = std::acos(-1.0);

class KyrSubdBoundingBoxUVSurfacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override { SetFactory(nullptr); }
  KyrGeoFactory factory_;
};

void ExpectBox(const KyrMathBox& box, const KyrMathPoint& low, const KyrMathPoint& high) {
  EXPECT_NEAR(box.GetLow().GetX(), low.GetX(), 1e-12);
  EXPECT_NEAR(box.GetLow().GetY(), low.GetY(), 1e-12);
  EXPECT_NEAR(box.GetLow().GetZ(), low.GetZ(), 1e-12);
  EXPECT_NEAR(box.GetHigh().GetX(), high.GetX(), 1e-12);
  EXPECT_NEAR(box.GetHigh().GetY(), high.GetY(), 1e-12);
  EXPECT_NEAR(box.GetHigh().GetZ(), high.GetZ(), 1e-12);
}

}  // namespace

// A quarter of the sphere's northern half: the box reaches the pole and the equator's extreme
// points, which no corner of the limits gives.
TEST_F(KyrSubdBoundingBoxUVSurfacesTest, ComputeBoxXYZ_OfASphereIsItsExactBoxOverTheLimits) {
  KyrSphere* sphere = factory_.CreateSphere(KyrMathPoint(0, 0, 0), 2.0);
  KyrSubdBoundingBoxUV uv(KyrSurLimits(0, 0, kPi / 2, kPi / 2), sphere);
  KyrSubdBoundingBoxXYZ* box = uv.ComputeBoxXYZ();
  ASSERT_NE(box, nullptr);
  ExpectBox(box->GetBox(), KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  EXPECT_EQ(uv.ComputeBoxXYZ(), box) << "computed once";

  // Half a turn of longitude on the equator band: the box spans x from -2 to 2.
  KyrSubdBoundingBoxUV band(KyrSurLimits(0, -0.1, kPi, 0.1), sphere);
  const KyrMathBox& wide = band.ComputeBoxXYZ()->GetBox();
  EXPECT_NEAR(wide.GetLow().GetX(), -2.0, 1e-12);
  EXPECT_NEAR(wide.GetHigh().GetX(), 2.0, 1e-12);
  EXPECT_NEAR(wide.GetHigh().GetY(), 2.0, 1e-12);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdBoundingBoxUVSurfacesTest, GetCornerTolerances_ScaleByTheSurfaceAndFlagThePole) {
  const double r = GetFactoryResolution();
  double tolerances[4];
  int flagsA[4], flagsB[4];

  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrSubdBoundingBoxUV flat(KyrSurLimits(0, 0, 1, 1), plane);
  flat.GetCornerTolerances(tolerances, flagsA, flagsB);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(tolerances[i], r) << i;
    EXPECT_EQ(flagsA[i] + flagsB[i], 0) << i;
  }

  // Corners in the order low-low, high-low, low-high, high-high: the two high-v corners stand
  // at the north pole, where the longitude collapses.
  KyrSphere* sphere = factory_.CreateSphere(KyrMathPoint(0, 0, 0), 4.0);
  KyrSubdBoundingBoxUV cap(KyrSurLimits(0, 0, 1, kPi / 2), sphere);
  cap.GetCornerTolerances(tolerances, flagsA, flagsB);
  const int poleU[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(tolerances[i], r / 4.0, 1e-15) << i;
    EXPECT_EQ(flagsA[i], poleU[i]) << i;
    EXPECT_EQ(flagsB[i], 0) << i;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdBoundingBoxUVSurfacesTest, GetCornerTolerances_WithoutSurfaceIsANullReport) {
  KyrSubdBoundingBoxUV none(KyrSurLimits(0, 0, 1, 1), nullptr);
  const long before = KyrOrxnullHooks::Count();
  double tolerances[4] = {0, 0, 0, 0};
  int flagsA[4] = {0, 0, 0, 0}, flagsB[4] = {0, 0, 0, 0};
  none.GetCornerTolerances(tolerances, flagsA, flagsB);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(tolerances[i], GetFactoryResolution()) << i;
    EXPECT_EQ(flagsA[i], 1) << i;
    EXPECT_EQ(flagsB[i], 1) << i;
  }
}

// The advanced boxes of a surface over a rectangle of its parameters: the plain box, the oriented
// box and the cloud of oriented boxes, against boxes worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathAdvancedBox.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathOBB.h"
#include "KyrMathOBBCloud.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrSurfaceAdvancedBox.h"
#include "platform/geometry/KyrGeoTestSupport.h"

namespace {

constexpr double kHalfRoot2 = 0.70710678118654752440;

struct PlaneBoxRow {
  const char* name;
  KyrMathPoint origin;
  KyrMathVector first;
  KyrMathVector second;
  KyrSurLimits limits;
  /// The box expected, by its centre, its three axes and half-sizes.
  KyrMathPoint centre;
  KyrMathVector axes[3];
  double halves[3];
};
void PrintTo(const PlaneBoxRow& row, std::ostream* os) { *os << row.name; }

class KyrSurfaceAdvancedBoxPlaneTest : public ::testing::TestWithParam<PlaneBoxRow> {
 protected:
  KyrGeoFactory factory_;
};

// The box of a rectangle on a plane is the flat box of its image: no thickness across the plane,
// the half sides of the rectangle along it, its middle as centre. Its axis-aligned box is the
// plain box of the same rectangle, and the cloud holds that one box.
TEST_P(KyrSurfaceAdvancedBoxPlaneTest, Rectangle_TheFlatBoxOfItsImage) {
  const PlaneBoxRow& row = GetParam();
  KyrPlane* plane = factory_.CreatePlane(row.origin, row.first, row.second);
  ASSERT_NE(plane, nullptr);
  KyrMathAdvancedBox oriented = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBox);
  ASSERT_EQ(KyrSurfaceAdvancedBox(*plane, row.limits, oriented), 0);
  const KyrMathOBB& box = oriented.GetOrientedBox();
  ASSERT_TRUE(box.IsDefined());
  ExpectNear(box.GetCentre(), row.centre);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ExpectNear(box.GetAxis(k), row.axes[k]);
    EXPECT_NEAR(box.GetHalfSize(k), row.halves[k], 1e-12);
  }
  KyrMathAdvancedBox plain;
  ASSERT_EQ(KyrSurfaceAdvancedBox(*plane, row.limits, plain), 0);
  ExpectNear(box.GetAxisAlignedBox().GetLow(), plain.GetBox().GetLow());
  ExpectNear(box.GetAxisAlignedBox().GetHigh(), plain.GetBox().GetHigh());

  KyrMathAdvancedBox cloud = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBoxCloud);
  ASSERT_EQ(KyrSurfaceAdvancedBox(*plane, row.limits, cloud), 0);
  ASSERT_EQ(cloud.GetCloud().GetNbChildren(), 1);
  EXPECT_EQ(cloud.GetCloud().GetChildren()[0], box);
}

INSTANTIATE_TEST_SUITE_P(
    Planes, KyrSurfaceAdvancedBoxPlaneTest,
    ::testing::Values(
        PlaneBoxRow{"AlongTheAxes",
                    {0, 0, 0},
                    {1, 0, 0},
                    {0, 1, 0},
                    KyrSurLimits(0, 0, 2, 1),
                    {1, 0.5, 0},
                    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                    {1, 0.5, 0}},
        // Tilted by 45 degrees about x: the plain box is 0.71 thick in z, the oriented box flat.
        PlaneBoxRow{"TiltedAboutX",
                    {0, 0, 0},
                    {1, 0, 0},
                    {0, 1, 1},
                    KyrSurLimits(0, 0, 2, 1),
                    {1, 0.5 * kHalfRoot2, 0.5 * kHalfRoot2},
                    {{1, 0, 0}, {0, kHalfRoot2, kHalfRoot2}, {0, -kHalfRoot2, kHalfRoot2}},
                    {1, 0.5, 0}},
        // Away from the origin, with negative parameters: the middle of the rectangle.
        PlaneBoxRow{"ShiftedWithNegativeParameters",
                    {1, 2, 3},
                    {0, 1, 0},
                    {0, 0, 1},
                    KyrSurLimits(-3, -1, 1, 0),
                    {1, 1, 2.5},
                    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
                    {2, 0.5, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class KyrSurfaceAdvancedBoxTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
};

// A quarter of a cylinder of radius 2 about z, 3 high: the oriented box is that of its exact
// plain box [0, 2] x [0, 2] x [0, 3], and the cloud that one box.
TEST_F(KyrSurfaceAdvancedBoxTest, CylinderQuarter_TheBoxOfItsExactPlainBox) {
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  ASSERT_NE(cylinder, nullptr);
  const KyrSurLimits quarter(0, 0, M_PI / 2, 3);
  KyrMathAdvancedBox oriented = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBox);
  ASSERT_EQ(KyrSurfaceAdvancedBox(*cylinder, quarter, oriented), 0);
  const KyrMathOBB& box = oriented.GetOrientedBox();
  ExpectNear(box.GetCentre(), KyrMathPoint(1, 1, 1.5));
  EXPECT_NEAR(box.GetHalfSize(0), 1.0, 1e-12);
  EXPECT_NEAR(box.GetHalfSize(1), 1.0, 1e-12);
  EXPECT_NEAR(box.GetHalfSize(2), 1.5, 1e-12);
  KyrMathAdvancedBox cloud = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBoxCloud);
  ASSERT_EQ(KyrSurfaceAdvancedBox(*cylinder, quarter, cloud), 0);
  ASSERT_EQ(cloud.GetCloud().GetNbChildren(), 1);
  EXPECT_EQ(cloud.GetCloud().GetChildren()[0], box);
}

// Empty limits and a type the platform does not fill are refused, the box left as it was.
TEST_F(KyrSurfaceAdvancedBoxTest, EmptyLimitsOrUnknownType_RefusedBoxUnchanged) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  ASSERT_NE(plane, nullptr);
  KyrSurLimits empty;
  empty.SetToEmpty();
  for (int type : {0, 1, 2}) {
    SCOPED_TRACE(type);
    KyrMathAdvancedBox box = KyrMathAdvancedBox::OfType(type);
    EXPECT_EQ(KyrSurfaceAdvancedBox(*plane, empty, box), -1);
    EXPECT_EQ(box, KyrMathAdvancedBox::OfType(type));
  }
  KyrMathAdvancedBox other = KyrMathAdvancedBox::OfType(3);
  EXPECT_EQ(KyrSurfaceAdvancedBox(*plane, KyrSurLimits(0, 0, 1, 1), other), -1);
  EXPECT_EQ(other, KyrMathAdvancedBox::OfType(3));
}

}  // namespace

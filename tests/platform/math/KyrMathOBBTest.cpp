// Oriented boxes and clouds of them, and their images by transformations.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrMathDirection.h"
#include "KyrMathOBB.h"
#include "KyrMathOBBCloud.h"
#include "KyrMathTransformation.h"

namespace {
const double kPi = std::acos(-1.0);

// Compares with a margin because a quarter turn computed from a rounded pi leaves tiny residues
// where exact zeros are expected.
void ExpectNearVector(const KyrMathVector& a, const KyrMathVector& b) {
  EXPECT_NEAR(a.GetX(), b.GetX(), 1e-12);
  EXPECT_NEAR(a.GetY(), b.GetY(), 1e-12);
  EXPECT_NEAR(a.GetZ(), b.GetZ(), 1e-12);
}

// Covers x from 0 to 2, y from -2 to 2 and z from -0.5 to 0.5. The half sizes all differ, so a
// mix-up of axes shows in the results.
KyrMathOBB UnitishBox() {
  return KyrMathOBB(KyrMathPoint(1, 0, 0), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1.0, 2.0, 0.5);
}
}  // namespace

TEST(KyrMathOBBTest, Definition_FollowsTheSignOfTheSizes) {
  EXPECT_FALSE(KyrMathOBB().IsDefined());
  EXPECT_TRUE(UnitishBox().IsDefined());
  // Zero sizes are allowed and describe a single point. In the next check one negative size out of
  // three is enough to make the box undefined.
  EXPECT_TRUE(KyrMathOBB(KyrMathPoint(), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0, 0, 0).IsDefined());
  EXPECT_FALSE(KyrMathOBB(KyrMathPoint(), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1, -1, 1).IsDefined());
  EXPECT_FALSE(KyrMathOBB(KyrMathBox()).IsDefined());
  const KyrMathOBB fromBox(KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 4, 6)));
  EXPECT_EQ(fromBox.GetCentre(), KyrMathPoint(1, 2, 3));
  // Axes are numbered from 0, so 2 is z, where the side of 6 gives a half size of 3.
  EXPECT_EQ(fromBox.GetHalfSize(2), 3.0);
  EXPECT_EQ(fromBox.GetAxisAlignedBox(), KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 4, 6)));
}

TEST(KyrMathOBBTest, Similitude_MovesTheCentreTurnsTheAxesAndScalesTheSizes) {
  const KyrMathTransformation rotation =
      KyrMathTransformation::Rotation(KyrMathPoint(), KyrMathDirection(0, 0, 1), kPi / 2);
  const KyrMathTransformation scaling({3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {0, 0, 1});
  // The right-hand factor acts first: the centre (1, 0, 0) turns to (0, 1, 0), is scaled to (0, 3,
  // 0), then shifted by 1 along z to (0, 3, 1).
  const KyrMathOBB image = (scaling * rotation) * UnitishBox();
  ASSERT_TRUE(image.IsDefined());
  EXPECT_NEAR(image.GetCentre().GetX(), 0.0, 1e-12);
  EXPECT_NEAR(image.GetCentre().GetY(), 3.0, 1e-12);
  EXPECT_NEAR(image.GetCentre().GetZ(), 1.0, 1e-12);
  ExpectNearVector(image.GetAxis(0), {0, 1, 0});
  ExpectNearVector(image.GetAxis(1), {-1, 0, 0});
  // The axes stay unit vectors, so the factor 3 goes into the half sizes: 1, 2 and 0.5 become 3, 6
  // and 1.5.
  EXPECT_NEAR(image.GetHalfSize(0), 3.0, 1e-12);
  EXPECT_NEAR(image.GetHalfSize(1), 6.0, 1e-12);
  EXPECT_NEAR(image.GetHalfSize(2), 1.5, 1e-12);
  // The turned box covers 12 along x and 6 along y.
  const KyrMathBox box = image.GetAxisAlignedBox();
  EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(), 12.0, 1e-12);
  EXPECT_NEAR(box.GetHigh().GetY() - box.GetLow().GetY(), 6.0, 1e-12);
}

TEST(KyrMathOBBTest, NonSimilitude_GivesAnUndefinedBox) {
  // Only x is stretched. This box lies along the axes, so its image would still be a box, but the
  // result depends on the transformation alone being a similitude.
  const KyrMathTransformation stretch({2, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});
  EXPECT_FALSE((stretch * UnitishBox()).IsDefined());
  EXPECT_FALSE((KyrMathTransformation() * KyrMathOBB()).IsDefined());
}

TEST(KyrMathOBBCloudTest, Definition_AndImages) {
  KyrMathOBBCloud cloud;
  EXPECT_FALSE(cloud.IsDefined());
  // A single box converts to a cloud with one child, which replaces the former content.
  cloud = UnitishBox();
  EXPECT_TRUE(cloud.IsDefined());
  cloud.AddChild(KyrMathOBB(KyrMathPoint(5, 5, 5), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1, 1, 1));
  ASSERT_EQ(cloud.GetNbChildren(), 2);
  const KyrMathTransformation shift = KyrMathTransformation::Translation({1, 1, 1});
  const KyrMathOBBCloud moved = shift * cloud;
  EXPECT_TRUE(moved.IsDefined());
  EXPECT_EQ(moved.GetChildren()[1].GetCentre(), KyrMathPoint(6, 6, 6));
  // Before the shift the children cover (0, -2, -0.5) to (2, 2, 0.5) and (4, 4, 4) to (6, 6, 6).
  // Their common box, moved by 1 on each axis, gives these corners.
  EXPECT_EQ(moved.GetAxisAlignedBox(), KyrMathBox(KyrMathPoint(1, -1, 0.5), KyrMathPoint(7, 7, 7)));
  const KyrMathTransformation stretch({1, 0, 0}, {0, 1, 0}, {0, 0, 4}, {0, 0, 0});
  EXPECT_FALSE((stretch * cloud).IsDefined());
  // One undefined child makes the whole cloud undefined. The image in moved was made earlier and
  // keeps its own children.
  cloud.AddChild(KyrMathOBB());
  EXPECT_FALSE(cloud.IsDefined());
  // The caller owns the duplicate and has to delete it.
  KyrMathOBBCloud* copy = moved.Duplicate();
  EXPECT_EQ(*copy, moved);
  delete copy;
}

// Two unit boxes along the axes, the second moved along x or turned an eighth of a turn about z
// around its centre: they meet while their gap stays within the tolerance.
TEST(KyrMathOBBTest, Intersects_BySeparatingAxes) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const KyrMathOBB unit(KyrMathPoint(0, 0, 0), x, y, z, 0.5, 0.5, 0.5);
  const double s = std::sqrt(0.5);
  // Unit axes at 45 degrees; with half sizes of 0.5 the box reaches 0.5 * (s + s) = 0.707 along x
  // from its centre.
  const KyrMathVector u(s, s, 0), v(-s, s, 0);
  struct Row {
    const char* label;
    KyrMathOBB other;
    double tolerance;
    bool meet;
  };
  // The first box ends at x = 0.5. Turned at 1.15 the other starts at 0.443 and meets it; at 1.25
  // it starts at 0.543 and does not. Unlike the plain boxes, a gap of 0.1 is closed here by a
  // tolerance of 0.06, so the tolerance is not simply compared once with the gap; counted for both
  // boxes it gives 0.12.
  for (const Row& row : {
           Row{"overlapping", KyrMathOBB(KyrMathPoint(0.5, 0, 0), x, y, z, 0.5, 0.5, 0.5), 0, true},
           Row{"touching", KyrMathOBB(KyrMathPoint(1, 0, 0), x, y, z, 0.5, 0.5, 0.5), 0, true},
           Row{"apart", KyrMathOBB(KyrMathPoint(1.1, 0, 0), x, y, z, 0.5, 0.5, 0.5), 0, false},
           Row{"apart within the tolerance",
               KyrMathOBB(KyrMathPoint(1.1, 0, 0), x, y, z, 0.5, 0.5, 0.5), 0.06, true},
           // Turned, its corner reaches 0.707 towards the first box.
           Row{"turned, corner inside",
               KyrMathOBB(KyrMathPoint(1.15, 0, 0), u, v, z, 0.5, 0.5, 0.5), 0, true},
           Row{"turned, apart", KyrMathOBB(KyrMathPoint(1.25, 0, 0), u, v, z, 0.5, 0.5, 0.5), 0,
               false},
           Row{"undefined", KyrMathOBB(), 1.0, false}}) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(unit.Intersects(row.other, row.tolerance), row.meet);
    EXPECT_EQ(row.other.Intersects(unit, row.tolerance), row.meet) << "symmetric";
    // Clouds of one child must answer as the boxes themselves do, including the undefined box,
    // which meets nothing.
    EXPECT_EQ(KyrMathOBBCloud(unit).Intersects(KyrMathOBBCloud(row.other), row.tolerance),
              row.meet);
  }
  EXPECT_FALSE(KyrMathOBBCloud().Intersects(KyrMathOBBCloud(unit)))
      << "an empty cloud meets nothing";
}

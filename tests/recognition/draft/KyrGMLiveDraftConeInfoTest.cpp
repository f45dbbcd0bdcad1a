// The draft data of cylinders and cones: the pulling direction and the draft angle their
// canonical form gives.

#include <gtest/gtest.h>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"

namespace {

TEST(KyrGMLiveDraftConeInfo, CylinderAlongItsAxisConeAgainstIt) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrGMLiveDraftUtilities utilities(&configuration);
  const KyrMathDirection axis(0, 0.6, 0.8);
  KyrSurface* cylinder = factory.CreateCylinder(KyrMathPoint(1, 2, 3), axis, 2.0);
  KyrSurface* cone = factory.CreateCone(KyrMathPoint(1, 2, 3), axis, 2.0, 0.3);
  ASSERT_NE(cylinder, nullptr);
  ASSERT_NE(cone, nullptr);
  // A cone's wall is drafted by its half angle, its generatrix's angle from the axis.
  struct Row {
    const char* name;
    KyrSurface* surface;
    double sign;
    double angle;
  } const rows[] = {{"cylinder", cylinder, 1.0, 0.0}, {"cone", cone, -1.0, 0.3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrMathDirection direction;
    double angle = -1.0;
    ASSERT_TRUE(utilities.GetConeInfo(row.surface, direction, angle));
    EXPECT_NEAR(direction.Dot(axis.GetVector()), row.sign, 1e-12);
    EXPECT_NEAR(angle, row.angle, 1e-12);
  }
  // A plane and no surface give no draft data and leave the outputs.
  KyrSurface* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  for (KyrSurface* surface : {plane, static_cast<KyrSurface*>(nullptr)}) {
    KyrMathDirection direction(1, 0, 0);
    double angle = -1.0;
    EXPECT_FALSE(utilities.GetConeInfo(surface, direction, angle));
    EXPECT_EQ(direction, KyrMathDirection(1, 0, 0));
    EXPECT_EQ(angle, -1.0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

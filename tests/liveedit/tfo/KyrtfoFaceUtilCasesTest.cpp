// Surface comparisons at the borders of their kind tests: the signed offset of cylinders along
// their axis, spheres whose radii differ by the resolution, cones of near angles apart, and a
// point on a plane at the tolerance; a tolerance set with refused settings reported.

#include <gtest/gtest.h>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrtfoFaceUtil.h"
#include "KyrtfoTestComparedSurfaces.h"

namespace {

using kyr_test_compared_surfaces::Row;
using kyr_test_compared_surfaces::Surfaces;

TEST(KyrtfoFaceUtilCases, Compare2Surfaces_AtTheBordersOfTheKindTests) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  const double r = factory.GetResolution();
  const Surfaces surfaces(factory);
  KyrSurface* cone = factory.CreateCone(KyrMathPoint(0, 0, 0), surfaces.z, 1.0, 0.3);
  const Row rows[] = {
      // The offset along the first axis is signed: from below it always passes, from above by
      // more than the resolution it fails, the same surface though it is.
      {"a cylinder from 2 r below", surfaces.cylinder,
       factory.CreateCylinder(KyrMathPoint(0, 0, -2 * r), surfaces.z, 2.0), surfaces.around, false},
      {"a cylinder from above", surfaces.cylinder,
       factory.CreateCylinder(KyrMathPoint(0, 0, 0.5), surfaces.z, 2.0), surfaces.around, true},
      {"a sphere whose radius is larger by the resolution", surfaces.sphere,
       factory.CreateSphere(KyrMathPoint(1, 1, 1), 1.0 + 0.999 * r), surfaces.whole, false},
      {"a cone of a near angle, its point moved", cone,
       factory.CreateCone(KyrMathPoint(0, 0, 0.5), surfaces.z, 1.0, 0.3 + 0.001), surfaces.around,
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.second, nullptr);
    EXPECT_EQ(KyrtfoFaceUtil::Compare2Surfaces(row.first, row.limits, surfaces.identity, row.second,
                                               row.limits, &factory, &configuration),
              row.differ);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The tolerance set's pending errors are reported before its resolution and its angle are read
// (once for each), and the values it kept still decide; a sound set reports nothing.
TEST(KyrtfoFaceUtilCases, Compare2Surfaces_ReportsAToleranceSetWithRefusedSettings) {
  ForgetOwedMembersMet();
  KyrTolerance flaggedTolerance;
  flaggedTolerance.SetResolution(-1.0);
  KyrGeoFactory flagged(flaggedTolerance), sound;
  KyrSoftwareConfiguration configuration;
  for (KyrGeoFactory* factory : {&sound, &flagged}) {
    SCOPED_TRACE(factory == &flagged ? "flagged" : "sound");
    const Surfaces surfaces(*factory);
    KyrSurface* moved = factory->CreateCylinder(KyrMathPoint(0, 0, -0.5), surfaces.z, 2.0);
    KyrOrxnullHooks::Reset();
    EXPECT_FALSE(KyrtfoFaceUtil::Compare2Surfaces(surfaces.cylinder, surfaces.around,
                                                  surfaces.identity, moved, surfaces.around,
                                                  factory, &configuration));
    EXPECT_EQ(KyrOrxnullHooks::Count(), factory == &flagged ? 2 : 0);
  }
  KyrOrxnullHooks::Reset();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A point above a plane at the tolerance is on it; a little farther it is not.
TEST(KyrtfoFaceUtilCases, IsPointOnSurface_AtTheTolerance) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  const KyrSurLimits limits(0, 0, 1, 1);
  const double tolerance = 0.25;
  EXPECT_TRUE(KyrtfoFaceUtil::IsPointOnSurface(
      &factory, &configuration, KyrMathPoint(0.5, 0.5, tolerance), plane, limits, tolerance));
  EXPECT_FALSE(KyrtfoFaceUtil::IsPointOnSurface(&factory, &configuration,
                                                KyrMathPoint(0.5, 0.5, tolerance * 1.001), plane,
                                                limits, tolerance));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

// The UV tolerance of a surface at a point: the 3D tolerance over the larger first derivative,
// and the flags of the parameters that collapse there (a sphere's pole).

#include <gtest/gtest.h>

#include <cmath>

#include "KyrComputeUVTolerance.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"

TEST(KyrComputeUVTolerance, KyrGetUVTolerance_ScalesByTheDerivativesAndFlagsAPole) {
  KyrGeoFactory factory;
  const double t = 1e-3;
  double uv = 0.0;
  int flagU = -1, flagV = -1;

  // A plane of unit derivatives: the UV tolerance is the 3D one, nothing collapses.
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrComputeUVTolerance::KyrGetUVTolerance(nullptr, plane, KyrSurParam(3, -2), t, uv, flagU, flagV);
  EXPECT_DOUBLE_EQ(uv, t);
  EXPECT_EQ(flagU, 0);
  EXPECT_EQ(flagV, 0);

  // A sphere of radius 10: on the equator both derivatives are 10 long.
  KyrSphere* sphere = factory.CreateSphere(KyrMathPoint(0, 0, 0), 10.0);
  KyrComputeUVTolerance::KyrGetUVTolerance(nullptr, sphere, KyrSurParam(1, 0), t, uv, flagU, flagV);
  EXPECT_NEAR(uv, t / 10.0, 1e-15);
  EXPECT_EQ(flagU, 0);
  EXPECT_EQ(flagV, 0);

  // At the pole the longitude collapses: only the latitude's derivative counts.
  KyrComputeUVTolerance::KyrGetUVTolerance(nullptr, sphere, KyrSurParam(1, std::acos(-1.0) / 2), t,
                                           uv, flagU, flagV);
  EXPECT_EQ(flagU, 1);
  EXPECT_EQ(flagV, 0);
  EXPECT_NEAR(uv, t / 10.0, 1e-15);
}

TEST(KyrComputeUVTolerance, KyrGetUVTolerance_ANullSurfaceIsANullReportFlaggedUnreliable) {
  const long before = KyrOrxnullHooks::Count();
  double uv = 0.0;
  int flagU = 0, flagV = 0;
  KyrComputeUVTolerance::KyrGetUVTolerance(nullptr, nullptr, KyrSurParam(0, 0), 0.5, uv, flagU,
                                           flagV);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  EXPECT_DOUBLE_EQ(uv, 0.5);
  EXPECT_EQ(flagU, 1);
  EXPECT_EQ(flagV, 1);
}

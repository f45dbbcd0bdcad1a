// The platform's curve length: exact on straight curves, converged on circles, between given
// limits or the curve's own.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCircle.h"
#include "KyrCrvLength.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"

namespace {

// Each expected length is known in closed form, so the test needs no second integrator to compare
// against.
TEST(KyrCrvLengthTest, Curves_LengthBetweenLimits) {
  KyrGeoFactory factory;
  const KyrCrvLimits unit(KyrCrvParam(0.0), KyrCrvParam(1.0));
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 4, 0));
  ASSERT_NE(line, nullptr);
  // The limits 0 and 1 span the whole segment, so the 3-4-5 triangle gives 5 exactly.
  EXPECT_NEAR(KyrCrvLength(line, &unit, nullptr, 1e-9), 5.0, 1e-12);

  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  ASSERT_NE(plane, nullptr);
  KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(1, 1), KyrSurParam(1, 3));
  ASSERT_NE(pline, nullptr);
  // The plane's axes are perpendicular unit vectors, so distance in its parameters is distance in
  // space: from (1, 1) to (1, 3) is 2.
  EXPECT_NEAR(KyrCrvLength(pline, &unit, nullptr, 1e-9), 2.0, 1e-12);

  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  ASSERT_NE(circle, nullptr);
  // Null limits select the circle's own range, a full turn: 2 * pi * 2. The bound is looser than
  // for the straight curves because this length is converged, not exact.
  EXPECT_NEAR(KyrCrvLength(circle, nullptr, nullptr, 1e-9), 4.0 * M_PI, 1e-8);
  const KyrCrvLimits quarter(KyrCrvParam(0.0), KyrCrvParam(M_PI / 2));
  EXPECT_NEAR(KyrCrvLength(circle, &quarter, nullptr, 1e-9), M_PI, 1e-8);
}

TEST(KyrCrvLengthTest, NullCurve_NullReportAndZero) {
  // The hook count is shared by the whole process: clearing it first keeps earlier reports out,
  // clearing it last keeps this one from later tests.
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrCrvLength(nullptr, nullptr, nullptr, 1e-6), 0.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxnullHooks::Reset();
}

}  // namespace

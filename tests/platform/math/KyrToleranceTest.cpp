#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "KyrMathConstants.h"
#include "KyrOrxnull.h"
#include "KyrTolerance.h"

namespace {

TEST(KyrTolerance, Default_HoldsTheDocumentedValues) {
  const KyrTolerance& tolerance = KyrTolerance::Default();
  EXPECT_EQ(tolerance.GetResolution(), 0.001);
  EXPECT_EQ(tolerance.GetModelSize(), 1.0e6);
  EXPECT_EQ(tolerance.GetInfiniteLength(), 1.0e7);
  EXPECT_EQ(tolerance.GetAngleTolerance(), 0.0087266463);
  EXPECT_NEAR(tolerance.GetAngleTolerance(), KyrPI / 360, 1e-10);
  EXPECT_DOUBLE_EQ(tolerance.GetSquareResolution(), 1e-6);
  EXPECT_EQ(KyrTolerance(), tolerance);
  EXPECT_EQ(&KyrTolerance::Default(), &tolerance);
}

TEST(KyrTolerance, Setters_ChangeACopyAndNotTheDefault) {
  KyrTolerance tolerance = KyrTolerance::Default();
  tolerance.SetResolution(1e-5);
  tolerance.SetModelSize(10.0);
  tolerance.SetInfiniteLength(100.0);
  tolerance.SetAngleTolerance(0.01);
  EXPECT_EQ(tolerance.GetResolution(), 1e-5);
  EXPECT_EQ(tolerance.GetModelSize(), 10.0);
  EXPECT_EQ(tolerance.GetInfiniteLength(), 100.0);
  EXPECT_EQ(tolerance.GetAngleTolerance(), 0.01);
  EXPECT_EQ(KyrTolerance::Default().GetResolution(), 0.001);
  EXPECT_NE(tolerance, KyrTolerance::Default());
}

TEST(KyrTolerance, NonPositiveValue_IsRefusedWithReport) {
  const double refused[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()};
  KyrOrxnullHooks::Reset();
  KyrTolerance tolerance;
  for (double value : refused) {
    SCOPED_TRACE(value);
    tolerance.SetResolution(value);
    tolerance.SetModelSize(value);
    tolerance.SetInfiniteLength(value);
    tolerance.SetAngleTolerance(value);
  }
  EXPECT_EQ(tolerance, KyrTolerance::Default());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 12);
  KyrOrxnullHooks::Reset();
}

}  // namespace

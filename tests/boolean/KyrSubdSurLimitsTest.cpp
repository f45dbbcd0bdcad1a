// Surface limits rounded outward on a grid fitted to the resolution, never inward and never up
// to the surface's maximal limits; the discretisation tolerance behind it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathTools.h"
#include "KyrPlane.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSurLimits.h"

namespace {

struct LimitsRow {
  const char* name;
  double lowU, lowV, highU, highV;
  unsigned char flag;
  bool lowUKept;  // the low U value must stay as it is (rounding would reach the maximal limit)
};
void PrintTo(const LimitsRow& row, std::ostream* os) { *os << row.name; }

class SurLimitsTest : public ::testing::TestWithParam<LimitsRow> {};

TEST_P(SurLimitsTest, OutwardOnlyInsideMaximalLimits) {
  const LimitsRow& row = GetParam();
  KyrGeoFactory factory;
  KyrPlane* plane =
      factory.CreatePlane({0, 0, 0}, KyrMathDirection(0, 0, 1), KyrSurLimits(-10, -10, 10, 10));
  ASSERT_NE(plane, nullptr);
  KyrSurLimits limits(row.lowU, row.lowV, row.highU, row.highV);
  KyrSubdBooleanOperators::DiscretizeSurLimitsRespectingMaxLimits(*plane, limits, row.flag);
  double lowU, lowV, highU, highV;
  limits.GetExtremities(lowU, lowV, highU, highV);
  EXPECT_LE(lowU, row.lowU);
  EXPECT_LE(lowV, row.lowV);
  EXPECT_GE(highU, row.highU);
  EXPECT_GE(highV, row.highV);
  EXPECT_GT(lowU, -10.0);
  EXPECT_LT(highU, 10.0);
  for (double moved : {row.lowV - lowV, highU - row.highU, highV - row.highV}) {
    EXPECT_LT(moved, 1e-7);
  }
  if (row.lowUKept) {
    EXPECT_EQ(lowU, row.lowU);
  } else {
    EXPECT_LT(lowU, row.lowU);
    EXPECT_LT(row.lowU - lowU, 1e-7);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SurLimitsTest,
    ::testing::Values(
        LimitsRow{"MarginsOffGrid", 0.12345678912, 0.2, 0.34567891234, 0.5, 0, false},
        LimitsRow{"MarginsNegativeValues", -3.333333333, -2.2, -1.111111111, 4.0, 0, false},
        LimitsRow{"MarginsAtMaximalLow", -10.0 + 1e-12, 0.2, 0.3, 0.5, 0, true},
        // On the even grid the parametric margin moves the low values inward before rounding;
        // here the rounded value lies inside the old limit, which therefore stays.
        LimitsRow{"EvenGridOffGrid", 0.12345678912, 0.2, 0.34567891234, 0.5, 1, true},
        LimitsRow{"EvenGridAtMaximalLow", -10.0 + 1e-12, 0.2, 0.3, 0.5, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiscretizationToleranceTest, FromResolution) {
  KyrGeoFactory factory;  // resolution 1e-3: 1.1e-3 has the power 1e-3, exponent -3
  double tolerance = 0;
  EXPECT_EQ(KyrSubdBooleanOperators::GetDiscretizationTolerance(&factory, tolerance, 0), -9);
  EXPECT_DOUBLE_EQ(tolerance, 5e-10);
  EXPECT_EQ(KyrSubdBooleanOperators::GetDiscretizationTolerance(&factory, tolerance, 1), -8);
  EXPECT_DOUBLE_EQ(tolerance, 5e-9);
}

TEST(ExponentOfTenTest, Rows) {
  struct Case {
    double value;
    int exponent;
    double power;
  };
  for (const Case& c : {Case{1.1e-3, -3, 1e-3}, Case{1.0, 0, 1.0}, Case{999.0, 2, 100.0},
                        Case{1000.0, 3, 1000.0}, Case{-0.05, -2, 0.01}, Case{0.0, 0, 1.0}}) {
    SCOPED_TRACE(c.value);
    double power = -1;
    EXPECT_EQ(KyrMathTools::GetExponentOfTen(c.value, power), c.exponent);
    EXPECT_DOUBLE_EQ(power, c.power);
  }
}

}  // namespace

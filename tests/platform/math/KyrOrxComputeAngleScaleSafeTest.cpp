// The move of a parameter by whole periods to the side of a reference.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "KyrMathConstants.h"
#include "KyrOrxComputeAngleScaleSafe.h"
#include "KyrTolerance.h"

namespace {

struct AngleScaleRow {
  const char* name;
  double value, reference, period, expected;
};

void PrintTo(const AngleScaleRow& row, std::ostream* out) { *out << row.name; }

class KyrOrxComputeAngleScaleSafeTest : public ::testing::TestWithParam<AngleScaleRow> {};

TEST_P(KyrOrxComputeAngleScaleSafeTest, Row_GivesTheValueOnTheReferenceSide) {
  const AngleScaleRow& row = GetParam();
  const double got =
      KyrOrxComputeAngleScaleSafe(KyrTolerance::Default(), row.value, row.reference, row.period);
  if (std::isnan(row.expected))
    EXPECT_TRUE(std::isnan(got));
  else
    EXPECT_NEAR(got, row.expected, 1e-12);
}

const double kTwoPi = 2 * KyrPI;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrOrxComputeAngleScaleSafeTest,
    ::testing::Values(
        // Above the reference: down to the first value at or below it.
        AngleScaleRow{"AboveByHalfATurn", 3 * KyrPI, kTwoPi, kTwoPi, KyrPI},
        AngleScaleRow{"AboveBySeveralTurns", 0.5 + 3 * kTwoPi, 1.0, kTwoPi, 0.5},
        // Below the reference: up to the first value at or above it.
        AngleScaleRow{"BelowByALittle", -0.25, 0.0, kTwoPi, kTwoPi - 0.25},
        AngleScaleRow{"BelowBySeveralTurns", 1.5 - 2 * kTwoPi, 2.0, kTwoPi, 1.5 + kTwoPi},
        // A whole number of turns away comes onto the reference; at it, it stays.
        AngleScaleRow{"OneTurnAbove", 1.0 + kTwoPi, 1.0, kTwoPi, 1.0},
        AngleScaleRow{"OneTurnBelow", 1.0 - kTwoPi, 1.0, kTwoPi, 1.0},
        AngleScaleRow{"AtTheReference", 4.0, 4.0, kTwoPi, 4.0},
        AngleScaleRow{"WithinTheMarginAbove", 4.0 + 1e-10, 4.0, kTwoPi, 4.0 + 1e-10},
        // No period, or a value that is not finite: unchanged.
        AngleScaleRow{"NoPeriod", 9.0, 1.0, 0.0, 9.0},
        AngleScaleRow{"NegativePeriod", 9.0, 1.0, -kTwoPi, 9.0},
        AngleScaleRow{"NotANumber", kNaN, 1.0, kTwoPi, kNaN},
        AngleScaleRow{"InfinitePeriod", 9.0, 1.0, std::numeric_limits<double>::infinity(), 9.0}),
    [](const ::testing::TestParamInfo<AngleScaleRow>& info) { return info.param.name; });

}  // namespace

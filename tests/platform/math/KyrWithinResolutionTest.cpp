// The shared "within the resolution" test: distances that differ only by the rounding of the
// coordinates they were measured from read alike, and a length the model tells apart from the
// resolution reads beyond it.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrTolerance.h"
#include "KyrWithinResolution.h"

namespace {

const double kResolution = KyrTolerance::kDefaultResolution;

struct WithinCase {
  const char* name;
  double distance;
  double resolution;
  bool within;
};

void PrintTo(const WithinCase& c, std::ostream* os) { *os << c.name; }

class KyrWithinResolutionTest : public ::testing::TestWithParam<WithinCase> {};

TEST_P(KyrWithinResolutionTest, Distance_ReadsAsTheRow) {
  const WithinCase& c = GetParam();
  EXPECT_EQ(KyrWithinResolution::IsWithin(c.distance, c.resolution), c.within);
  EXPECT_EQ(KyrWithinResolution::IsBeyond(c.distance, c.resolution), !c.within);
  EXPECT_EQ(KyrWithinResolution::IsSquareWithin(c.distance * c.distance, c.resolution), c.within);
}

// 1 - 0.999 and 1 - (2 + (0.999 - 2)) are one corner's distance from the plane z = 1, read from
// two edges run in opposite senses: the first lies a rounding above the resolution, the second
// a rounding below it. The same pair ten thousand times larger stands for a model in other units.
INSTANTIATE_TEST_SUITE_P(
    Distances, KyrWithinResolutionTest,
    ::testing::Values(
        WithinCase{"RoundedAbove", 1.0 - 0.999, kResolution, true},
        WithinCase{"RoundedBelow", 1.0 - (2.0 + (0.999 - 2.0)), kResolution, true},
        WithinCase{"RoundedAboveAtLargeCoordinates", 10000.0 - 9999.99, 0.01, true},
        WithinCase{"ExactlyTheResolution", kResolution, kResolution, true},
        WithinCase{"AMillionthBeyond", kResolution * (1.0 + 1e-6), kResolution, false},
        WithinCase{"TwiceTheResolution", 2 * kResolution, kResolution, false},
        WithinCase{"Nothing", 0.0, kResolution, true}),
    [](const ::testing::TestParamInfo<WithinCase>& info) { return info.param.name; });

}  // namespace

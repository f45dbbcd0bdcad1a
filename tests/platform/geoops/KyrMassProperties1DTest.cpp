// Lengths along curves: signed lengths between parameters on lines, p-lines and circles, the
// rough length never above the true one, and the parameter at a length as its inverse.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoInterFixture.h"
#include "KyrLine.h"
#include "KyrMassProperties1D.h"
#include "KyrMathDirection.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrReadRangeSpline.h"

namespace {

// Measures lengths along curves between two parameters and checks that the parameter at a length
// undoes the measurement. The table's rows, each with its own factory and curve, are measured both
// ways, roughly, and inverted from either end. A separate test uses a spline that records which
// parameters are read, to show that a search given a bound stays within it.
constexpr double kPi = 3.14159265358979323846;

struct LengthRow {
  const char* name;
  // Builds the curve in the factory of the running test, so the table holds recipes and no
  // pointers that could outlive their factory.
  std::function<KyrCurve*(KyrGeoFactory&)> make;
  // May run downwards, as in LineBackwards, or leave the curve's parameters 0 to 1; the length
  // then takes the sign of to - from.
  double from, to;
  double length;
};
void PrintTo(const LengthRow& row, std::ostream* os) { *os << row.name; }

class KyrMassProperties1DTest : public ::testing::TestWithParam<LengthRow> {};

TEST_P(KyrMassProperties1DTest, Length_SignedAndInvertedByParamFromLength) {
  const LengthRow& row = GetParam();
  KyrGeoFactory factory;
  KyrCurve* curve = row.make(factory);
  ASSERT_NE(curve, nullptr);
  KyrMassProperties1D properties(nullptr, curve);
  const KyrCrvParam from(row.from), to(row.to);
  EXPECT_NEAR(properties.GetLengthFromParams(from, to), row.length, 1e-10);
  EXPECT_NEAR(properties.GetLengthFromParams(to, from), -row.length, 1e-10);
  const double rough = properties.GetRoughLengthFromParams(from, to);
  // The rough length may fall short but must not exceed the true one beyond rounding; the next
  // line keeps it above nine tenths, so that an answer of 0 would fail.
  EXPECT_LE(std::fabs(rough), std::fabs(row.length) + 1e-12);
  EXPECT_GT(std::fabs(rough), 0.9 * std::fabs(row.length));
  EXPECT_NEAR(properties.GetParamFromLength(from, row.length).GetParam(), row.to, 1e-9);
  // Walks back from the far end with the negated length, so that the search is tried in both
  // directions on every row.
  EXPECT_NEAR(properties.GetParamFromLength(to, -row.length).GetParam(), row.from, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, KyrMassProperties1DTest,
    ::testing::Values(LengthRow{"LineFromTwoPoints",
                                [](KyrGeoFactory& f) {
                                  // The step (3, 4, 0) has the length 5 over one unit of
                                  // parameter.
                                  return f.CreateLine(KyrMathPoint(1, 1, 1), KyrMathPoint(4, 5, 1));
                                },
                                0.0, 1.0, 5.0},
                      LengthRow{"LineBackwards",
                                [](KyrGeoFactory& f) {
                                  // The line has the speed 2, and going from 1.5 to -0.5 is -2 in
                                  // parameter, hence -4.
                                  return f.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 2));
                                },
                                1.5, -0.5, -4.0},
                      LengthRow{"PLineOnAPlane",
                                [](KyrGeoFactory& f) -> KyrCurve* {
                                  KyrPlane* plane =
                                      MakePlane(f, KyrMathPoint(0, 0, 0), KyrMathVector(1, 1, 0));
                                  KyrSurParam a, b;
                                  plane->InvertPoint(KyrMathPoint(0, 0, 0), a);
                                  // (1, -1, 3) lies in the plane, as its product with the normal
                                  // (1, 1, 0) is 0, and is sqrt(11) from the origin. The row
                                  // measures to the parameter 2, one whole p-line length past its
                                  // end, so it expects twice that.
                                  plane->InvertPoint(KyrMathPoint(1, -1, 3), b);
                                  return f.CreatePLine(plane, a, b);
                                },
                                0.0, 2.0, 2.0 * std::sqrt(11.0)},
                      LengthRow{"HalfCircle",
                                [](KyrGeoFactory& f) {
                                  return f.CreateCircle(KyrMathPoint(1, 2, 3),
                                                        KyrMathDirection(0, 1, 1), 2.0);
                                },
                                0.0, kPi, 2.0 * kPi},
                      LengthRow{"MoreThanATurn",
                                [](KyrGeoFactory& f) {
                                  // From -1 to 8 is 9 radians, more than the 6.28 of a turn; with
                                  // the radius 0.5 that gives 4.5. Reducing the angles to one
                                  // period would lose a turn.
                                  return f.CreateCircle(KyrMathPoint(0, 0, 0),
                                                        KyrMathDirection(0, 0, 1), 0.5);
                                },
                                -1.0, 8.0, 4.5}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter at a length sought up to a bound: on a straight cubic whose speed falls along
// it (the guess from the start's speed falls short, so the search steps out), each way along
// the curve, the parameter of the point at that length from the start, the unbounded search's
// one; the curve never read beyond the bound; a length beyond the bound answers the bound.
TEST(KyrMassProperties1D, ParamFromLengthUpToABound_ReadsTheCurveOnlyUpToIt) {
  KyrGeoFactory factory;
  auto* cubic = new KyrReadRangeSpline(factory, SlowingStraightCubic());
  KyrMassProperties1D properties(nullptr, cubic);
  // The cubic is 2 long, so 1.9 and 1.99 lie close to the bound, where a step outwards could most
  // easily pass it.
  for (const double length : {0.5, 1.5, 1.9, 1.99}) {
    for (const bool forwards : {true, false}) {
      SCOPED_TRACE(::testing::Message() << length << (forwards ? " forwards" : " backwards"));
      const KyrCrvParam from(forwards ? 0.0 : 1.0), bound(forwards ? 1.0 : 0.0);
      const double signedLength = forwards ? length : -length;
      // Clears the recorded range before each bounded search, so that the reads of the previous
      // round do not count.
      cubic->Forget();
      const double t = properties.GetParamFromLength(from, signedLength, bound).GetParam();
      // The recorded range has to be checked before the calls below: the unbounded search may read
      // outside 0 to 1, and would spoil the record.
      EXPECT_GE(cubic->LowestRead(), 0.0);
      EXPECT_LE(cubic->HighestRead(), 1.0);
      // The cubic runs along x from 0 to 2, so a length taken backwards from its end lands at 2 -
      // length: 0.5 gives x = 1.5.
      EXPECT_NEAR(cubic->EvalPoint(KyrCrvParam(t)).GetX(), forwards ? length : 2.0 - length,
                  1e-9);
      EXPECT_NEAR(properties.GetParamFromLength(from, signedLength).GetParam(), t, 1e-9);
    }
  }
  // The length 2.5 exceeds the curve's 2. The answer must be the bound itself, not a value near
  // it, hence the exact comparison.
  EXPECT_EQ(properties.GetParamFromLength(KyrCrvParam(0.0), 2.5, KyrCrvParam(1.0)).GetParam(),
            1.0);
  EXPECT_EQ(properties.GetParamFromLength(KyrCrvParam(1.0), -2.5, KyrCrvParam(0.0)).GetParam(),
            0.0);
}

TEST(KyrMassProperties1D, NullCurve_BadArgument) {
  EXPECT_EQ(GeoOpsErrorOf([] { KyrMassProperties1D(nullptr, nullptr); }),
            KyrGeoOperatorsError::kBadArgument);
}

}  // namespace

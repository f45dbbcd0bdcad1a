// The inflection search and the one-dimensional minimiser it runs.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrGetDiscretizeBoxUVTolerance.h"
#include "KyrInflectionPointsCurve.h"
#include "KyrLine.h"
#include "KyrMathBasisFunctionX.h"
#include "KyrMathDirection.h"
#include "KyrMathMinimizeFunctionX.h"
#include "KyrMathPoint.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// Adapts a lambda to the function interface the minimiser takes. Duplicate gives a new heap object
// holding its own copy of the callable, so the copy does not depend on the lifetime of the
// original.
class Function : public KyrMathBasisFunctionX {
 public:
  explicit Function(std::function<double(double)> f) : f_(std::move(f)) {}
  const char* ClassName() const override { return "Function"; }
  double Eval(double t) const override { return f_(t); }
  KyrMathBasisFunctionX* Duplicate() const override { return new Function(f_); }

 private:
  std::function<double(double)> f_;
};

// A derivative, an interval and the minima and diagnostic the minimiser must give.
struct MinimiserCase {
  // Also becomes the test's name suffix, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::function<double(double)> derivative;
  double a, b;
  // Listed in the order the minimiser returns them, since the test compares position by position.
  std::vector<double> minima;
  int diagnostic;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const MinimiserCase& c, std::ostream* os) { *os << c.name; }

class KyrMathMinimizeFunctionXTest : public ::testing::TestWithParam<MinimiserCase> {};

TEST_P(KyrMathMinimizeFunctionXTest, MinimaAndDiagnostic) {
  const MinimiserCase& c = GetParam();
  Function derivative(c.derivative);
  KyrMathSetOfPointsND results(1);
  const int diagnostic = MinimizeFunctionX(&derivative, c.a, c.b, results,
                                           {KyrMathAttrString("BrentMethod", 1)}, nullptr);
  EXPECT_EQ(diagnostic, c.diagnostic);
  // Must stop the test on a mismatch, because the loop below reads one result for each expected
  // minimum. Points and coordinates count from 1, hence the i + 1.
  ASSERT_EQ(results.GetNumberOfPoints(), static_cast<int>(c.minima.size()));
  for (size_t i = 0; i < c.minima.size(); ++i)
    EXPECT_NEAR(results.GetCoord(static_cast<int>(i) + 1, 1), c.minima[i], 1e-9);
}

// The kink's derivative jumps from -1 to 1 without ever being zero, so 0.55 is found by the sign
// change alone. For sin(t) on [-1, 7] the derivative rises through zero at 0 and 2 pi, while pi,
// where it falls, is a maximum and is left out. A derivative of one sign puts the minimum at an
// end of the interval: no point, only the limit diagnostic. The noise changes sign many times at
// an amplitude of 1e-12 and must give no point, yet diagnostic 0, so 0 does not promise a minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrMathMinimizeFunctionXTest,
    ::testing::Values(
        MinimiserCase{"parabola", [](double t) { return t - 0.3; }, 0.0, 1.0, {0.3}, 0},
        MinimiserCase{"kink", [](double t) { return t < 0.55 ? -1.0 : 1.0; }, 0.0, 1.0, {0.55}, 0},
        MinimiserCase{"two_minima_of_minus_cosine",
                      [](double t) { return std::sin(t); },
                      -1.0,
                      7.0,
                      {0.0, 2 * kPi},
                      0},
        MinimiserCase{"rising_minimum_at_start",
                      [](double) { return 1.0; },
                      0.0,
                      1.0,
                      {},
                      kKyrMathMinimizeAtLimit},
        MinimiserCase{"falling_minimum_at_end",
                      [](double) { return -1.0; },
                      0.0,
                      1.0,
                      {},
                      kKyrMathMinimizeAtLimit},
        MinimiserCase{
            "flat_noise", [](double t) { return 1e-12 * std::sin(50 * t); }, 0.0, 1.0, {}, 0},
        MinimiserCase{
            "empty_interval", [](double t) { return t; }, 1.0, 1.0, {}, kKyrMathMinimizeBadInput}),
    [](const ::testing::TestParamInfo<MinimiserCase>& info) { return info.param.name; });

TEST(KyrMathMinimizeFunctionXTest, UnknownMethod_Refused) {
  Function derivative([](double t) { return t - 0.5; });
  KyrMathSetOfPointsND results(1);
  EXPECT_EQ(
      MinimizeFunctionX(&derivative, 0, 1, results, {KyrMathAttrString("Newton", 1)}, nullptr),
      kKyrMathMinimizeBadInput);
  EXPECT_EQ(MinimizeFunctionX(nullptr, 0, 1, results, {}, nullptr), kKyrMathMinimizeBadInput);
  // Covers both refused calls, which share the same result set.
  EXPECT_EQ(results.GetNumberOfPoints(), 0);
}

TEST(KyrMathSetOfPointsNDTest, RemoveMultiplePoints_KeepsFirstOfEachCluster) {
  KyrMathSetOfPointsND set(1);
  for (double t : {0.5, 0.2, 0.5000001, 0.9, 0.2000002}) set.AddPoint(&t);
  // The duplicates are not neighbours: 0.5000001 is dropped against 0.5 and 0.2000002 against 0.2.
  // With false the survivors stay in order of insertion, and the exact comparisons show that they
  // are the first points themselves, not averages.
  set.RemoveMultiplePoints(1e-3, false);
  ASSERT_EQ(set.GetNumberOfPoints(), 3);
  EXPECT_EQ(set.GetCoord(1, 1), 0.5);
  EXPECT_EQ(set.GetCoord(2, 1), 0.2);
  EXPECT_EQ(set.GetCoord(3, 1), 0.9);
  // Nothing is left to merge here; true sorts the points, which brings 0.2 to the front.
  set.RemoveMultiplePoints(1e-3, true);
  EXPECT_EQ(set.GetCoord(1, 1), 0.2);
  set.RemovePoint(1);
  EXPECT_EQ(set.GetNumberOfPoints(), 2);
}

// Lines and circles have no inflection: a space curve keeps whatever candidate the minimiser
// gives, and it gives none; a p-line on a plane loses every candidate to the side test.
TEST(KyrInflectionPointsSearchTest, CurvesWithoutInflection) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  struct Row {
    const char* name;
    KyrCurve* curve;
    double low, high;
  };
  const Row rows[] = {
      {"line", factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 2, 3)), 0.0, 1.0},
      {"circle", factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0), 0.0,
       2 * kPi - 0.1},
      {"pline", factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 1)), 0.0, 1.0},
  };
  // Expectations that do not stop the test let each pass reach Remove, which disposes of the
  // operator.
  for (const Row& row : rows) {
    KyrInflectionPointsLimits limits{KyrCrvLimits(KyrCrvParam(row.low), KyrCrvParam(row.high)), 0};
    KyrInflectionPointsCurve* op =
        KyrCreateInflectionPointsCurve(&factory, nullptr, row.curve, limits);
    EXPECT_EQ(op->RunOperator(), 0) << row.name;
    EXPECT_EQ(op->GetNumberOfInflectionPoints(), 0) << row.name;
    op->Remove();
  }
  // Creation succeeds even without a curve; the error comes only from RunOperator, and the
  // operator must still be removed.
  KyrInflectionPointsLimits limits{KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)), 0};
  KyrInflectionPointsCurve* none =
      KyrCreateInflectionPointsCurve(&factory, nullptr, nullptr, limits);
  EXPECT_EQ(none->RunOperator(), 1) << "no curve";
  none->Remove();
  EXPECT_TRUE(NoOwedMemberMet());
}

// 1.1 times the resolution as mantissa and exponent: the default resolution 1e-3 gives
// 1.1e-3, so m = 1.1 and e = -3.
TEST(KyrGetDiscretizeBoxUVToleranceTest, FromTheResolution) {
  KyrGeoFactory factory;
  double tolerance = 0.0;
  EXPECT_EQ(GetDiscretizeBoxUVTolerance(&factory, tolerance, 1), -8);
  EXPECT_NEAR(tolerance, 1.1 * 5e-6, 1e-18);
  // Passing 0 instead of 1 makes the tolerance ten times smaller, 5.5e-7 after 5.5e-6, and the
  // returned integer one lower.
  EXPECT_EQ(GetDiscretizeBoxUVTolerance(&factory, tolerance, 0), -9);
  EXPECT_NEAR(tolerance, 1.1 * 5e-7, 1e-18);
}
}  // namespace
